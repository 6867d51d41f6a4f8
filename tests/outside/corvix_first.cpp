// corvix.h first, <windows.h> after it: the toolkit's names still call the
// toolkit, and the file can use the platform's names too.
#include <corvix.h>

#include <windows.h>

#include <string>

int ReadTitleCorvixFirst(uint32_t window, std::string& title) {
  char buffer[64] = {};
  const int32_t n = corvix::SendMessage(window, WM_GETTEXT, sizeof buffer,
                                        static_cast<uint32_t>(reinterpret_cast<uintptr_t>(buffer)));
  if (corvix::PostMessage(window, WM_NULL, 0, 0) == 0) return 0;
  if (corvix::GetWindowLong(window, GWL_STYLE) == 0) return 0;
  title.assign(buffer, n > 0 ? static_cast<size_t>(n) : 0);
  return n;
}
