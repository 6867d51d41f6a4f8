// Starts the toolkit as any program built on it does, makes its window and
// checks that the toolkit's names reach the same functions whatever the order
// in which a file included <windows.h> and corvix.h. Exit code 0 when all is
// well; the reason on standard output otherwise.
#include <cstdio>
#include <string>

#include <corvix.h>

// Defined in windows_first.cpp and corvix_first.cpp.
int SetTitleWindowsFirst(uint32_t window);
int ReadTitleCorvixFirst(uint32_t window, std::string& title);

int main() {
  corvix::ToolkitStartup();
  const uint32_t window = corvix::Window("outside", 10, 10, 200, 100);
  if (window == 0 || window != corvix::MainWindow) {
    std::printf("no main window\n");
    return 1;
  }
  if (SetTitleWindowsFirst(window) == 0) {
    std::printf("SendMessage after <windows.h> failed\n");
    return 1;
  }
  std::string title;
  ReadTitleCorvixFirst(window, title);
  if (title != "set through corvix::SendMessage" || corvix::GetText(window) != title) {
    std::printf("title read back as \"%s\"\n", title.c_str());
    return 1;
  }
  std::printf("ok\n");
  return 0;
}
