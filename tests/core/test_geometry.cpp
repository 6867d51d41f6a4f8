#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"
#include "corvix.h"
#include "fixtures.h"
#include "state_guard.h"

using namespace corvix;
using testsupport::ToHwnd;
using testsupport::ToNumber;

namespace {

ControlEntry Row(uint32_t handle, int32_t type, uint32_t parent, int32_t x = 0, int32_t y = 0,
                 int32_t cx = 0, int32_t cy = 0) {
  ControlEntry e;
  e.Handle = handle;
  e.ControlType = type;
  e.Parent = parent;
  e.X = x;
  e.Y = y;
  e.Width = cx;
  e.Height = cy;
  return e;
}

// A frame of its own: 5 pixels left, 12 right, 30 on top and 8 at the bottom,
// so the outer size exceeds the client area by 17 by 38.
LRESULT CALLBACK OddFrameProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCALCSIZE) {
    RECT* r = reinterpret_cast<RECT*>(lp);
    r->left += 5;
    r->right -= 12;
    r->top += 30;
    r->bottom -= 8;
    return 0;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

const char* OddFrameClass() {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = OddFrameProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "GeometryTestOddFrame";
    RegisterClassA(&wc);
    registered = true;
  }
  return "GeometryTestOddFrame";
}

int g_timer_proc_calls = 0;
VOID CALLBACK CountingTimerProc(HWND, UINT, UINT_PTR, DWORD) { ++g_timer_proc_calls; }

// Takes this window's WM_TIMER messages of one id until one comes or the
// time runs out; other messages are dispatched.
bool TimerArrives(HWND w, UINT_PTR id, DWORD within_ms) {
  const DWORD start = GetTickCount();
  do {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_TIMER && m.hwnd == w && m.wParam == id && m.lParam == 0) return true;
      DispatchMessageA(&m);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  } while (GetTickCount() - start < within_ms);
  return false;
}

// SetTimer as the toolkit called it: {window, id, period, procedure}. Each
// call goes on to the real SetTimer.
std::vector<std::vector<uint32_t>> g_set_timer_calls;
decltype(Win32Bindings.SetTimer)::Fn g_real_set_timer = nullptr;
int32_t __stdcall RecordSetTimer(uint32_t w, uint32_t id, uint32_t ms, uint32_t proc) {
  g_set_timer_calls.push_back({w, id, ms, proc});
  return g_real_set_timer(w, id, ms, proc);
}
class SetTimerCalls {
 public:
  SetTimerCalls() : swap_(Win32Bindings.SetTimer, &RecordSetTimer) {
    g_real_set_timer = swap_.saved();
    g_set_timer_calls.clear();
  }
  const std::vector<std::vector<uint32_t>>& calls() const { return g_set_timer_calls; }

 private:
  testsupport::SlotSwap<decltype(Win32Bindings.SetTimer)> swap_;
};

void DrainTimers(HWND w) {
  MSG m;
  while (PeekMessageA(&m, w, WM_TIMER, WM_TIMER, PM_REMOVE)) {
  }
}

struct Layered {
  bool layered = false;
  bool read = false;
  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
};
Layered ReadLayered(HWND w) {
  Layered l;
  l.layered = (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
  l.read = GetLayeredWindowAttributes(w, &l.key, &l.alpha, &l.flags) != 0;
  return l;
}

class GeometryTest : public testing::Test {
 protected:
  HWND Make(const char* cls, DWORD style, int x, int y, int cx, int cy, HWND parent = nullptr,
            DWORD ex = 0) {
    return windows_.Make(cls, "", style, x, y, cx, cy, parent, ex);
  }
  // The timers' owner for the test.
  HWND MakeMain() {
    HWND w = Make("STATIC", WS_POPUP, 0, 0, 20, 20);
    MainWindow = ToNumber(w);
    return w;
  }

 private:
  testsupport::TestWindows windows_;
  testsupport::StateGuard guard_;  // goes first: the state is back before the windows go
};

RECT ClientPlace(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace

TEST_F(GeometryTest, WinTimerTicksUntilStopped) {
  HWND w = MakeMain();
  SetTimerCalls set;
  SetWinTimer(10, 7);
  // The main window's timer, with the period asked for and no procedure.
  EXPECT_EQ(set.calls(), (std::vector<std::vector<uint32_t>>{{ToNumber(w), 7, 10, 0}}));
  EXPECT_TRUE(TimerArrives(w, 7, 5000));
  EXPECT_TRUE(TimerArrives(w, 7, 5000));  // and again: it repeats

  SetWinTimer(0, 7);
  DrainTimers(w);
  EXPECT_FALSE(TimerArrives(w, 7, 300));
}

TEST_F(GeometryTest, RestartingATimerKeepsOneTimer) {
  HWND w = MakeMain();
  SetTimerCalls set;
  SetWinTimer(10, 1);
  SetWinTimer(20, 1);  // a new period for the same timer, not a second one
  EXPECT_TRUE(TimerArrives(w, 1, 5000));
  SetWinTimer(0, 1);  // stopping starts nothing
  EXPECT_EQ(set.calls(),
            (std::vector<std::vector<uint32_t>>{{ToNumber(w), 1, 10, 0}, {ToNumber(w), 1, 20, 0}}));
  DrainTimers(w);
  EXPECT_FALSE(TimerArrives(w, 1, 300));
}

// Before there is a window the system names the timer itself; the program's
// id still restarts it (one timer, not two) and stops it.
TEST_F(GeometryTest, AWinTimerStartedBeforeAnyWindowStopsByTheProgramsId) {
  MainWindow = 0;
  DrainTimers(nullptr);
  SetWinTimer(10, 7);
  SetWinTimer(10, 7);
  std::set<UINT_PTR> ids;
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < 300) {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_TIMER && m.hwnd == nullptr)
        ids.insert(m.wParam);
      else
        DispatchMessageA(&m);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
  EXPECT_EQ(ids.size(), 1u);
  SetWinTimer(0, 7);
  DrainTimers(nullptr);
  for (UINT_PTR id : ids) {
    EXPECT_FALSE(TimerArrives(nullptr, id, 300)) << id;
    KillTimer(nullptr, id);
  }
}

TEST_F(GeometryTest, WinTimerResetsTheTickCountOfTimerOneOnly) {
  MakeMain();
  struct Case {
    uint32_t ms, id, ticks_after;
  } cases[] = {{40, 1, 0}, {0, 1, 0}, {40, 2, 5}, {0, 2, 5}, {0, 1, 0}};
  for (const Case& c : cases) {
    TimerTicks = 5;
    SetWinTimer(c.ms, c.id);
    EXPECT_EQ(TimerTicks, c.ticks_after) << c.ms << " " << c.id;
  }
}

TEST_F(GeometryTest, SetTimerAndKillTimerReturnTheirResults) {
  HWND w = MakeMain();
  EXPECT_EQ(SetTimer(9, 10, 0), 9);
  EXPECT_TRUE(TimerArrives(w, 9, 5000));
  EXPECT_NE(KillTimer(9), 0);
  DrainTimers(w);
  EXPECT_FALSE(TimerArrives(w, 9, 300));
  EXPECT_EQ(KillTimer(9), 0);  // no longer running

  // A timer procedure is passed on: the ticks call it.
  g_timer_proc_calls = 0;
  EXPECT_EQ(SetTimer(11, 10, word(&CountingTimerProc)), 11);
  const DWORD start = GetTickCount();
  while (g_timer_proc_calls == 0 && GetTickCount() - start < 5000) {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
  EXPECT_GT(g_timer_proc_calls, 0);
  EXPECT_NE(KillTimer(11), 0);

  // Without an owner window there is nothing to run a timer on.
  MainWindow = 0xDEAD0000u;
  EXPECT_EQ(KillTimer(9), 0);
}

TEST_F(GeometryTest, RectanglesOfAWindow) {
  HWND w = Make("STATIC", WS_POPUP, -300, -200, 120, 80);
  Rect r = GetWindowRect(ToNumber(w));
  EXPECT_EQ(r.left, -300);
  EXPECT_EQ(r.top, -200);
  EXPECT_EQ(r.right, -180);
  EXPECT_EQ(r.bottom, -120);
  Rect c = GetClientRect(ToNumber(w));
  EXPECT_EQ(c.left, 0);
  EXPECT_EQ(c.top, 0);
  EXPECT_EQ(c.right, 120);
  EXPECT_EQ(c.bottom, 80);
}

TEST_F(GeometryTest, SetClientRectGivesTheAskedClientSize) {
  struct Case {
    const char* cls;
    DWORD style;
  } cases[] = {{"STATIC", WS_OVERLAPPEDWINDOW},
               {"STATIC", WS_POPUP},
               {"STATIC", WS_POPUP | WS_DLGFRAME},
               {"STATIC", WS_CAPTION | WS_SYSMENU}};
  for (const Case& c : cases) {
    HWND w = Make(c.cls, c.style, 100, 120, 300, 300);
    RECT outer, client;
    GetWindowRect(w, &outer);
    GetClientRect(w, &client);
    // Standard frames are symmetric, so the client size comes out exact.
    ASSERT_EQ((outer.right - outer.left - client.right) % 2, 0) << c.style;

    SetClientRect(ToNumber(w), 400, 200);
    RECT after;
    GetClientRect(w, &client);
    GetWindowRect(w, &after);
    EXPECT_EQ(client.right, 400) << std::hex << c.style;
    EXPECT_EQ(client.bottom, 200) << std::hex << c.style;
    EXPECT_EQ(after.left, 100);
    EXPECT_EQ(after.top, 120);
  }
}

TEST_F(GeometryTest, SetClientRectWithAnOddFrameLosesOnePixelOfWidth) {
  HWND w = Make(OddFrameClass(), WS_POPUP, 40, 50, 300, 300);
  RECT outer, client;
  GetWindowRect(w, &outer);
  GetClientRect(w, &client);
  ASSERT_EQ(outer.right - outer.left - client.right, 17);
  ASSERT_EQ(outer.bottom - outer.top - client.bottom, 38);

  SetClientRect(ToNumber(w), 400, 200);
  GetWindowRect(w, &outer);
  GetClientRect(w, &client);
  EXPECT_EQ(outer.right - outer.left, 416);
  EXPECT_EQ(outer.bottom - outer.top, 238);
  EXPECT_EQ(client.right, 399);
  EXPECT_EQ(client.bottom, 200);
  EXPECT_EQ(outer.left, 40);
  EXPECT_EQ(outer.top, 50);
}

TEST_F(GeometryTest, ChildFromPointMeasuresFromAStandardClientOrigin) {
  // A frameless window: its client origin is its outer corner, and the
  // point is still measured from 8 right of and 34 below that corner.
  HWND w = Make("STATIC", WS_POPUP, 100, 100, 300, 300);
  HWND other = Make("STATIC", WS_POPUP, 0, 0, 10, 10);
  HWND cover = Make("STATIC", WS_CHILD | WS_VISIBLE, 0, 0, 300, 300, w);
  HWND a = Make("STATIC", WS_CHILD | WS_VISIBLE, 50, 60, 40, 30, w);
  HWND b = Make("STATIC", WS_CHILD | WS_VISIBLE, 70, 70, 40, 30, w);
  HWND hidden = Make("STATIC", WS_CHILD, 200, 200, 30, 30, w);
  // A row whose parent is another window is not looked at, wherever it lies.
  ControlTable.push_back(Row(ToNumber(cover), Label, ToNumber(other)));
  ControlTable.push_back(Row(ToNumber(a), Label, ToNumber(w)));
  ControlTable.push_back(Row(ToNumber(b), Label, ToNumber(w)));
  ControlTable.push_back(Row(ToNumber(hidden), Label, ToNumber(w)));

  // a spans x 42..82 and y 26..56 in those coordinates; b spans 62..102 and 36..66.
  struct Case {
    int32_t x, y;
    HWND expected;
  } cases[] = {
      {43, 27, a}, {81, 55, a}, {42, 30, w},  {60, 26, w},   {60, 56, w},        {82, 40, b},
      {70, 45, a}, {95, 60, b}, {102, 60, w}, {250, 250, w}, {200, 180, hidden}, {-5, -5, w},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetChildFromPoint(ToNumber(w), c.x, c.y), ToNumber(c.expected)) << c.x << "," << c.y;

  // The parent column decides, not the window's real parent; a window
  // without rows answers itself.
  EXPECT_EQ(GetChildFromPoint(ToNumber(other), 150, 150), ToNumber(cover));
  EXPECT_EQ(GetChildFromPoint(ToNumber(other), 1, 1), ToNumber(other));
  EXPECT_EQ(GetChildFromPoint(ToNumber(a), 1, 1), ToNumber(a));
}

TEST_F(GeometryTest, SetDimAndSetPosOnAControlUseAndUpdateItsRow) {
  HWND parent = Make("STATIC", WS_POPUP, 100, 100, 300, 300);
  HWND c = Make("STATIC", WS_CHILD, 50, 60, 40, 30, parent);
  // The row's position differs from the control's real one.
  ControlTable.push_back(Row(ToNumber(c), Label, ToNumber(parent), 5, 6, 40, 30));

  SetDim(ToNumber(c), 70, 20);
  RECT r = ClientPlace(c);
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.top, 6);
  EXPECT_EQ(r.right - r.left, 70);
  EXPECT_EQ(r.bottom - r.top, 20);
  const ControlEntry& row = ControlTable.back();
  EXPECT_EQ(row.X, 5);
  EXPECT_EQ(row.Y, 6);
  EXPECT_EQ(row.Width, 70);
  EXPECT_EQ(row.Height, 20);

  SetPos(ToNumber(c), 15, 16);
  r = ClientPlace(c);
  EXPECT_EQ(r.left, 15);
  EXPECT_EQ(r.top, 16);
  EXPECT_EQ(r.right - r.left, 70);
  EXPECT_EQ(r.bottom - r.top, 20);
  EXPECT_EQ(ControlTable.back().X, 15);
  EXPECT_EQ(ControlTable.back().Y, 16);
}

TEST_F(GeometryTest, SetDimAndSetPosOnAWindowReadItsPlaceFromTheSystem) {
  for (int32_t type : {MainWindowEntry, DialogWindow}) {
    HWND w = Make("STATIC", WS_POPUP, 100, 110, 300, 200);
    // A row that is out of date in every column.
    ControlEntry row = Row(ToNumber(w), type, 0, 1, 2, 3, 4);
    if (type == MainWindowEntry) {
      ControlTable[0] = row;
    } else {
      ControlTable.push_back(row);
    }
    const size_t i = static_cast<size_t>(GetControlIndex(ToNumber(w)) - 1);

    SetPos(ToNumber(w), 200, 210);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 200);
    EXPECT_EQ(r.top, 210);
    EXPECT_EQ(r.right - r.left, 300) << type;
    EXPECT_EQ(r.bottom - r.top, 200) << type;
    EXPECT_EQ(ControlTable[i].Width, 300);
    EXPECT_EQ(ControlTable[i].Height, 200);
    EXPECT_EQ(ControlTable[i].X, 200);
    EXPECT_EQ(ControlTable[i].Y, 210);

    ControlTable[i].X = 7;  // out of date again
    ControlTable[i].Y = 8;
    SetDim(ToNumber(w), 320, 240);
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 200) << type;
    EXPECT_EQ(r.top, 210) << type;
    EXPECT_EQ(r.right - r.left, 320);
    EXPECT_EQ(r.bottom - r.top, 240);
    EXPECT_EQ(ControlTable[i].X, 200);
    EXPECT_EQ(ControlTable[i].Y, 210);
    EXPECT_EQ(ControlTable[i].Width, 320);
    EXPECT_EQ(ControlTable[i].Height, 240);
  }
}

TEST_F(GeometryTest, SetDimAndSetPosIgnoreAHandleWithoutARow) {
  HWND w = Make("STATIC", WS_POPUP, 100, 110, 300, 200);
  const std::vector<ControlEntry> before = ControlTable;
  SetDim(ToNumber(w), 10, 10);
  SetPos(ToNumber(w), 0, 0);
  SetDim(0xDEAD0000u, 10, 10);
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 110);
  EXPECT_EQ(r.right - r.left, 300);
  EXPECT_EQ(r.bottom - r.top, 200);
  EXPECT_EQ(ControlTable.size(), before.size());
}

TEST_F(GeometryTest, OpacityMakesAWindowTranslucentOrOpaqueAgain) {
  HWND w = Make("STATIC", WS_POPUP, 500, 500, 50, 50);
  struct Case {
    double percent;
    bool layered;
    BYTE alpha;
  } cases[] = {
      {50, true, 127}, {100, false, 0}, {99, true, 252},   {99.7, false, 0}, {1, true, 2},
      {150, false, 0}, {0, true, 0},    {99.6, true, 253}, {-1, true, 253},
      // Each product is exactly whole in double arithmetic.
      {20, true, 51},  {40, true, 102}, {60, true, 153},   {80, true, 204},
  };
  for (const Case& c : cases) {
    SetOpacity(ToNumber(w), c.percent);
    Layered l = ReadLayered(w);
    EXPECT_EQ(l.layered, c.layered) << c.percent;
    if (c.layered) {
      ASSERT_TRUE(l.read) << c.percent;
      EXPECT_EQ(l.alpha, c.alpha) << c.percent;
      EXPECT_EQ(l.flags, static_cast<DWORD>(LWA_ALPHA)) << c.percent;
    }
  }
}

TEST_F(GeometryTest, ColourKeyMakesAWindowLayered) {
  HWND w = Make("STATIC", WS_POPUP, 500, 500, 50, 50, nullptr, WS_EX_TOPMOST);
  SetOpacityRGB(ToNumber(w), 0);
  Layered l = ReadLayered(w);
  EXPECT_TRUE(l.layered);
  ASSERT_TRUE(l.read);
  EXPECT_EQ(l.key, 0u);
  EXPECT_EQ(l.flags, static_cast<DWORD>(LWA_COLORKEY));
  // The other extended styles stay.
  EXPECT_TRUE(GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST);

  // Twice: the same style and the same key.
  const LONG ex = GetWindowLongA(w, GWL_EXSTYLE);
  SetOpacityRGB(ToNumber(w), 0);
  EXPECT_EQ(GetWindowLongA(w, GWL_EXSTYLE), ex);
  l = ReadLayered(w);
  EXPECT_EQ(l.key, 0u);
  EXPECT_EQ(l.flags, static_cast<DWORD>(LWA_COLORKEY));

  SetOpacityRGB(ToNumber(w), 0x00FF00FF);
  EXPECT_EQ(ReadLayered(w).key, 0x00FF00FFu);

  // An alpha replaces the key; full opacity removes the layered style.
  SetOpacity(ToNumber(w), 50);
  l = ReadLayered(w);
  EXPECT_TRUE(l.layered);
  EXPECT_EQ(l.flags, static_cast<DWORD>(LWA_ALPHA));
  EXPECT_EQ(l.alpha, 127);
  SetOpacity(ToNumber(w), 100);
  EXPECT_FALSE(ReadLayered(w).layered);
  EXPECT_TRUE(GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

// With the toolkit's own windows: the gadget's way of sizing and keying its
// window, and timer 1 counted by the main window procedure.
TEST(GeometryWithToolkitWindows, ClientSizeColourKeyAndTimerOne) {
  const int32_t savedType = WindowType;
  WindowType = WindowPopup;
  const uint32_t main = Window("geometry", 150, 160, 300, 300);
  WindowType = savedType;
  ASSERT_NE(main, 0u);
  const uint32_t dialog = Window("framed", 500, 160, 300, 300);  // WindowType 3001
  ASSERT_NE(dialog, 0u);

  for (uint32_t w : {main, dialog}) {
    const Rect before = GetWindowRect(w);
    SetClientRect(w, 400, 200);
    const Rect c = GetClientRect(w);
    const Rect after = GetWindowRect(w);
    EXPECT_EQ(c.right, 400) << w;
    EXPECT_EQ(c.bottom, 200) << w;
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
  }

  SetOpacityRGB(main, 0);
  Layered l = ReadLayered(ToHwnd(main));
  EXPECT_TRUE(l.layered);
  ASSERT_TRUE(l.read);
  EXPECT_EQ(l.key, 0u);
  EXPECT_EQ(l.flags, static_cast<DWORD>(LWA_COLORKEY));

  SetOpacity(dialog, 40);
  l = ReadLayered(ToHwnd(dialog));
  EXPECT_TRUE(l.layered);
  EXPECT_EQ(l.alpha, 102);  // 40 x 2.55 is exactly 102 in double arithmetic

  // The main window's procedure counts the ticks of timer 1.
  SetWinTimer(10, 1);
  EXPECT_EQ(TimerTicks, 0u);
  const DWORD start = GetTickCount();
  while (TimerTicks < 2 && GetTickCount() - start < 5000) {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
  EXPECT_GE(TimerTicks, 2u);
  SetWinTimer(0, 1);
  EXPECT_EQ(TimerTicks, 0u);
  DrainTimers(ToHwnd(main));
  EXPECT_FALSE(TimerArrives(ToHwnd(main), 1, 300));
}
