// The window procedure of the toolkit's window classes.
#include "core/bindings.h"
#include "core/internal.h"

namespace corvix {

int32_t WndProc(uint32_t hwnd, uint32_t msg, uint32_t wParam, uint32_t lParam) {
  return static_cast<int32_t>(Win32Bindings.DefWindowProcA(hwnd, msg, wParam, lParam));
}

int32_t DummyWndProc(uint32_t hwnd, uint32_t msg, uint32_t wParam, uint32_t lParam) {
  return static_cast<int32_t>(Win32Bindings.DefWindowProcA(hwnd, msg, wParam, lParam));
}

}  // namespace corvix
