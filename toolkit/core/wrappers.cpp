// Thin wrappers of single Win32 calls.
#include "core/bindings.h"
#include "core/internal.h"

namespace corvix {

int32_t CallWindowProc(uint32_t previousProc, uint32_t window, uint32_t message, uint32_t wParam,
                       uint32_t lParam) {
  if (static_cast<int64_t>(previousProc) <= 0) return 666;
  return Win32Bindings.CallWindowProcA(previousProc, window, message, wParam, lParam);
}

}  // namespace corvix
