// Timers, window geometry and opacity.
#include <cmath>
#include <cstring>
#include <map>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

namespace {

Rect ReadRect(const RECT& r) { return Rect{r.left, r.top, r.right, r.bottom}; }

// What SetDim and SetPos write into a row after the move.
enum class Recorded { Size, Position };

// Moves a control or window and records the new size or position in its row.
// The move ran window procedures; the row is found again rather than trusted
// to be where it was.
void MoveAndRecord(uint32_t control, int32_t x, int32_t y, int32_t width, int32_t height,
                   Recorded what) {
  MoveWindow(control, x, y, width, height, 1);
  const int32_t j = GetControlIndex(control);
  if (j == 0) return;
  ControlEntry& row = ControlTable[j - 1];
  if (what == Recorded::Size) {
    row.Width = width;
    row.Height = height;
  } else {
    row.X = x;
    row.Y = y;
  }
}

// A timer started while there is no main window belongs to the thread, and the
// system gives it an id of its own: the program's id maps to it, so that the
// program's id restarts and stops that timer.
std::map<uint32_t, uint32_t> ThreadTimers;

}  // namespace

void SetWinTimer(uint32_t milliseconds, uint32_t id) {
  const auto thread_timer = ThreadTimers.find(id);
  if (milliseconds != 0 && MainWindow == 0) {
    const uint32_t current = thread_timer != ThreadTimers.end() ? thread_timer->second : id;
    const uint32_t given = static_cast<uint32_t>(Win32Bindings.SetTimer(0, current, milliseconds, 0));
    if (given != 0) ThreadTimers[id] = given;
  } else if (milliseconds != 0) {
    Win32Bindings.SetTimer(MainWindow, id, milliseconds, 0);
  } else if (thread_timer != ThreadTimers.end()) {
    Win32Bindings.KillTimer(0, thread_timer->second);
    ThreadTimers.erase(thread_timer);
    if (MainWindow != 0) Win32Bindings.KillTimer(MainWindow, id);
  } else {
    Win32Bindings.KillTimer(MainWindow, id);
  }
  if (id == 1) TimerTicks = 0;
}

int32_t SetTimer(uint32_t id, uint32_t milliseconds, uint32_t timerProc) {
  return Win32Bindings.SetTimer(MainWindow, id, milliseconds, timerProc);
}

int32_t KillTimer(uint32_t id) { return Win32Bindings.KillTimer(MainWindow, id); }

Rect GetClientRect(uint32_t window) {
  RECT r = {};
  Win32Bindings.GetClientRect(window, &r);
  return ReadRect(r);
}

Rect GetWindowRect(uint32_t window) {
  RECT r = {};
  Win32Bindings.GetWindowRect(window, &r);
  return ReadRect(r);
}

void SetClientRect(uint32_t window, int32_t width, int32_t height) {
  const Rect w = GetWindowRect(window);
  const Rect c = GetClientRect(window);
  // Worked out in 64 bits: a size near the end of the 32-bit range plus the
  // frame is held at that end rather than wrapped round to a tiny window.
  const int64_t frameX = (int64_t{w.right} - w.left) - c.right;
  const int64_t frameY = (int64_t{w.bottom} - w.top) - c.bottom;
  // The frame is taken as equal borders left, right and bottom, and a caption
  // on top; an odd horizontal excess therefore loses one pixel.
  const int64_t border = FloorDiv(frameX, 2);
  const int64_t caption = frameY - border;
  MoveWindow(window, w.left, w.top, Saturate32(width + 2 * border),
             Saturate32(height + border + caption), 1);
}

uint32_t GetChildFromPoint(uint32_t window, int32_t x, int32_t y) {
  // The point is measured from where the client area of a standard frame
  // (8 pixels at the left, 34 at the top) begins.
  const Rect w = GetWindowRect(window);
  for (size_t i = 1; i < ControlTable.size(); ++i) {
    if (ControlTable[i].Parent != window) continue;
    const uint32_t handle = ControlTable[i].Handle;
    const Rect r = GetWindowRect(handle);
    const int32_t left = r.left - w.left - 8;
    const int32_t right = r.right - w.left - 8;
    const int32_t top = r.top - w.top - 34;
    const int32_t bottom = r.bottom - w.top - 34;
    if (left < x && x < right && top < y && y < bottom) return handle;
  }
  return window;
}

void MoveWindow(uint32_t window, int32_t x, int32_t y, int32_t width, int32_t height,
                int32_t repaint) {
  Win32Bindings.MoveWindow(window, x, y, width, height, repaint);
}

void SetDim(uint32_t control, int32_t width, int32_t height) {
  const int32_t i = GetControlIndex(control);
  if (i == 0) return;
  ControlEntry& row = ControlTable[i - 1];
  if (IsTopLevelRow(row.ControlType)) {
    // A window keeps the place it has on the screen now.
    const Rect r = GetWindowRect(control);
    row.X = r.left;
    row.Y = r.top;
  }
  MoveAndRecord(control, row.X, row.Y, width, height, Recorded::Size);
}

void SetPos(uint32_t control, int32_t x, int32_t y) {
  const int32_t i = GetControlIndex(control);
  if (i == 0) return;
  ControlEntry& row = ControlTable[i - 1];
  if (IsTopLevelRow(row.ControlType)) {
    // A window keeps the size it has on the screen now.
    const Rect r = GetWindowRect(control);
    row.Width = r.right - r.left;
    row.Height = r.bottom - r.top;
  }
  MoveAndRecord(control, x, y, row.Width, row.Height, Recorded::Position);
}

void SetOpacity(uint32_t window, double percent) {
  const double alpha = std::floor(percent * 2.55);
  const uint32_t ex = GetWindowLong(window, GWL_EXSTYLE);
  // 254 and above (and a percent that is no number) count as fully opaque.
  if (!(alpha <= 253)) {
    SetWindowLong(window, GWL_EXSTYLE, ex & ~WS_EX_LAYERED);
    return;
  }
  SetWindowLong(window, GWL_EXSTYLE, ex | WS_EX_LAYERED);
  // Only the low 8 bits of a negative alpha reach the call.
  const int64_t whole = alpha < -1e18 ? 0 : static_cast<int64_t>(alpha);
  Win32Bindings.SetLayeredWindowAttributes(window, 0, static_cast<uint8_t>(whole & 0xFF),
                                           LWA_ALPHA);
}

void SetOpacityRGB(uint32_t window, uint32_t colour) {
  SetWindowLong(window, GWL_EXSTYLE, GetWindowLong(window, GWL_EXSTYLE) | WS_EX_LAYERED);
  Win32Bindings.SetLayeredWindowAttributes(window, colour, 0, LWA_COLORKEY);
}

}  // namespace corvix
