// <windows.h> first, corvix.h after it.
#include <windows.h>

#include <corvix.h>

int SetTitleWindowsFirst(uint32_t window) {
  static const char title[] = "set through corvix::SendMessage";
  // The pointer travels as 32 bits, so this relies on addresses fitting in uint32_t.
  return corvix::SendMessage(window, WM_SETTEXT, 0,
                             static_cast<uint32_t>(reinterpret_cast<uintptr_t>(title)));
}
