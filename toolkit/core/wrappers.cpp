// Thin wrappers of single Win32 calls.
#include "core/bindings.h"
#include "core/internal.h"

namespace corvix {

int32_t CallWindowProc(uint32_t previousProc, uint32_t window, uint32_t message, uint32_t wParam,
                       uint32_t lParam) {
  if (static_cast<int64_t>(previousProc) <= 0) return 666;
  return Win32Bindings.CallWindowProcA(previousProc, window, message, wParam, lParam);
}

int32_t SendMessage(uint32_t window, uint32_t message, uint32_t wParam, uint32_t lParam) {
  return Win32Bindings.SendMessageA(window, message, wParam, lParam);
}

int32_t PostMessage(uint32_t window, uint32_t message, uint32_t wParam, uint32_t lParam) {
  return Win32Bindings.PostMessageA(window, message, wParam, lParam);
}

uint32_t GetWindowLong(uint32_t window, int32_t index) {
  return Win32Bindings.GetWindowLongA(window, index);
}

uint32_t SetWindowLong(uint32_t window, int32_t index, uint32_t value) {
  return Win32Bindings.SetWindowLongA(window, index, value);
}

void ShowWindow(uint32_t window, int32_t command) {
  Win32Bindings.ShowWindow(window, command);
  Win32Bindings.UpdateWindow(window);
}

}  // namespace corvix
