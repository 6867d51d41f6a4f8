// The control table: one row per window or control the toolkit made.
#include "core/internal.h"

namespace corvix {

int32_t GetControlIndex(uint32_t handle) {
  for (size_t i = 0; i < ControlTable.size(); ++i) {
    if (ControlTable[i].Handle == handle) return static_cast<int32_t>(i) + 1;
  }
  return 0;
}

int32_t GetControlType(uint32_t handle) {
  int32_t i = GetControlIndex(handle);
  return i > 0 ? ControlTable[i - 1].ControlType : 0;
}

}  // namespace corvix
