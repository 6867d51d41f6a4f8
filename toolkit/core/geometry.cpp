// Timers, window geometry and opacity.
#include <cstring>

#include "core/bindings.h"
#include "core/internal.h"

namespace corvix {

namespace {

Rect ReadRect(const int32_t (&r)[4]) { return Rect{r[0], r[1], r[2], r[3]}; }

}  // namespace

Rect GetClientRect(uint32_t window) {
  int32_t r[4] = {};
  Win32Bindings.GetClientRect(window, r);
  return ReadRect(r);
}

Rect GetWindowRect(uint32_t window) {
  int32_t r[4] = {};
  Win32Bindings.GetWindowRect(window, r);
  return ReadRect(r);
}

void MoveWindow(uint32_t window, int32_t x, int32_t y, int32_t width, int32_t height,
                int32_t repaint) {
  Win32Bindings.MoveWindow(window, x, y, width, height, repaint);
}

}  // namespace corvix
