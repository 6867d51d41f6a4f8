// Mouse positions that Windows itself reports while the main window holds the
// mouse capture: the real pointer is moved, so this program runs alone.
#include "events_fixture.h"

using namespace evtest;

namespace {

TEST(CapturedMouse, PositionsLeftOfOrAboveTheClientAreaWrapAround) {
  uint32_t main = MainWin();
  StateGuard guard;
  POINT origin{0, 0};
  ClientToScreen(ToHwnd(main), &origin);
  SetForegroundWindow(ToHwnd(main));
  SetCursorPos(origin.x + 50, origin.y + 50);
  PumpMessages();
  SetCapture(ToHwnd(main));
  ASSERT_EQ(GetCapture(), ToHwnd(main));

  struct Case {
    int32_t dx, dy;
    uint32_t x, y;
  } cases[] = {
      {16, -1, 16, 65535},
      {-1, 3, 65535, 3},
      {-20, -30, 65516, 65506},
      {10, 10, 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    SetCursorPos(origin.x + c.dx, origin.y + c.dy);
    // The move reaches the queue as WM_MOUSEMOVE; the loop dispatches it.
    MSG m;
    bool moved = false;
    for (int i = 0; i < 200 && !moved; ++i) {
      if (PeekMessageA(&m, ToHwnd(main), WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE)) {
        moved = true;
      } else {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_MOUSEMOVE);
      }
    }
    ASSERT_TRUE(moved);
    // Only the newest move is kept by Windows; dispatch every waiting one.
    while (PeekMessageA(&m, ToHwnd(main), WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE)) WaitEvent();
    EXPECT_EQ(EventType, Move);
    EXPECT_EQ(EventSource, main);
    EXPECT_EQ(EventMouseX, c.x);
    EXPECT_EQ(EventMouseY, c.y);
  }
  ReleaseCapture();
  PumpMessages();
}

}  // namespace
