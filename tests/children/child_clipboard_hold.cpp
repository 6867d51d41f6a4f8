// Holds the clipboard open from another program: opens it for a window of its
// own, then waits until the named event given on the command line is set (at
// most 30 seconds), closes it and ends.
#include <string>

#include "core/platform.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  std::string event = commandLine ? commandLine : "";
  HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, event.c_str());
  if (!release) return 2;
  HWND window = CreateWindowExA(0, "STATIC", "clipboard holder", WS_POPUP, 0, 0, 10, 10, nullptr,
                                nullptr, nullptr, nullptr);
  if (!OpenClipboard(window)) return 3;
  WaitForSingleObject(release, 30000);
  CloseClipboard();
  DestroyWindow(window);
  return 0;
}
