// The gadget's routines run inside this test process against real windows:
// its set-up, the frames it draws for chosen pointer positions, the pop-up
// menu and the window frame, and a long run of frames without leaks.
//
// The pointer is fed through the gadget's own GetCursorPos binding, and
// TrackPopupMenu (a modal loop) through a recording function; everything
// else is the real platform.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/bindings.h"
#include "core/platform.h"
#include "corvix.h"
#include "cursor_binding.h"
#include "eye_pictures.h"
#include "fixtures.h"
#include "gadget.h"
#include "gdi_counter.h"

using namespace pravel;
using eyetest::Picture;
using testsupport::ToHwnd;
using testsupport::ToPointer;

namespace {

constexpr uint32_t kOutline = 1;  // colour 1: looks black, is not the key

// The pointer position that the fake GetCursorPos reports.
int32_t fake_x = 0, fake_y = 0, fake_ok = 1;
int32_t __stdcall FakeCursorPos(uint32_t point) {
  if (fake_ok) {
    int32_t* p = ToPointer<int32_t*>(point);
    p[0] = fake_x;
    p[1] = fake_y;
  }
  return fake_ok;
}

struct TrackCall {
  uint32_t menu, flags, x, y, reserved, owner, rect;
};
std::vector<TrackCall> track_calls;
uint32_t __stdcall RecordTrackPopupMenu(uint32_t menu, uint32_t flags, uint32_t x, uint32_t y,
                                        uint32_t reserved, uint32_t owner, uint32_t rect) {
  track_calls.push_back({menu, flags, x, y, reserved, owner, rect});
  return 1;
}

// Feeds the pointer through the gadget's binding for one test.
class FakePointer {
 public:
  FakePointer() : saved_(cursor_pos_binding.fn) { cursor_pos_binding.fn = &FakeCursorPos; }
  ~FakePointer() { cursor_pos_binding.fn = saved_; }
  void At(int32_t x, int32_t y) {
    fake_x = x;
    fake_y = y;
    fake_ok = 1;
  }

 private:
  decltype(cursor_pos_binding)::Fn saved_;
};

class FakeTrackPopupMenu {
 public:
  FakeTrackPopupMenu() : saved_(corvix::Win32Bindings.TrackPopupMenu.fn) {
    corvix::Win32Bindings.TrackPopupMenu.fn = &RecordTrackPopupMenu;
    track_calls.clear();
  }
  ~FakeTrackPopupMenu() { corvix::Win32Bindings.TrackPopupMenu.fn = saved_; }

 private:
  decltype(corvix::Win32Bindings.TrackPopupMenu)::Fn saved_;
};

// Takes messages until one of `message` has been dispatched and its
// handlers have run (the toolkit's own loop, one event at a time).
bool RunEventsUntil(int32_t event, int limit = 50) {
  for (int i = 0; i < limit; ++i) {
    corvix::WaitEvent();
    int32_t got = corvix::EventType;
    corvix::ProcessHandlers();
    if (got == event) return true;
  }
  return false;
}

// The frame is changed between a minimise and a restore, and the toolkit
// reports the restore for the next message dispatched; the gadget has no
// Restore handler, so that message's own event goes unhandled.
void ExpectRestoreReported() {
  EXPECT_EQ(corvix::PendingRestoreSource, corvix::MainWindow);
  ::PostMessageA(reinterpret_cast<HWND>(static_cast<uintptr_t>(corvix::MainWindow)), WM_NULL, 0, 0);
  corvix::WaitEvent();
  EXPECT_EQ(corvix::EventType, corvix::Restore);
  EXPECT_EQ(corvix::EventSource, corvix::MainWindow);
  corvix::ProcessHandlers();
}

std::string MenuText(uint32_t menu, uint32_t id) {
  char text[64] = {};
  ::GetMenuStringA(ToPointer<HMENU>(menu), id, text, sizeof text, MF_BYCOMMAND);
  return text;
}

bool ItemGreyed(uint32_t menu, uint32_t id) {
  return (::GetMenuState(ToPointer<HMENU>(menu), id, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

RECT WindowRectOf(uint32_t h) {
  RECT r{};
  ::GetWindowRect(ToHwnd(h), &r);
  return r;
}

RECT ClientRectOf(uint32_t h) {
  RECT r{};
  ::GetClientRect(ToHwnd(h), &r);
  return r;
}

// Expected pupil centres in bitmap units for one pointer position.
struct FrameCase {
  const char* what;
  int32_t mx, my;
  uint32_t client_x, client_y;  // the last mouse message's client position
  int32_t left_x, left_y, right_x, right_y;
};

// The centre of the colour-1 pixels inside an eyeball's outline.
eyetest::Centroid PupilIn(const Picture& p, double ball_x, double ball_y, double scale) {
  return eyetest::CentreOfColour(p, kOutline, ball_x * scale, ball_y * scale, 140 * scale);
}

}  // namespace

class Gadget : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    static bool done = false;
    if (done) return;
    done = true;
    gadget_setup();
  }
  // The handlers and the drawing procedure of the gadget's run, registered
  // once: twice would run each handler twice.
  static void Connected() {
    static bool done = false;
    if (done) return;
    done = true;
    ConnectGadget();
  }
};

// Runs first, before any frame has been drawn.
TEST_F(Gadget, SetUpGivesTheStateItsValues) {
  EXPECT_EQ(left_ball_y, 200);
  EXPECT_EQ(right_ball_y, 200);
  EXPECT_EQ(pupil_orbit, 96);
  EXPECT_EQ(left_eye_x, 200);
  EXPECT_EQ(left_eye_y, 200);
  EXPECT_EQ(right_eye_x, 600);
  EXPECT_EQ(right_eye_y, 200);
  EXPECT_EQ(left_angle, 0);
  EXPECT_EQ(right_angle, 0);
  EXPECT_EQ(framed_style, 0x10CF0000u);
  EXPECT_EQ(frameless_style, 0x90000000u);

  ASSERT_EQ(sin_table.size(), 361u);
  ASSERT_EQ(cos_table.size(), 361u);
  EXPECT_EQ(TableEntry(sin_table, 1), 0);
  EXPECT_EQ(TableEntry(cos_table, 1), 1);
  EXPECT_EQ(TableEntry(sin_table, 91), 1);
  EXPECT_EQ(TableEntry(cos_table, 361), 1);
  EXPECT_NEAR(TableEntry(sin_table, 31), 0.5, 1e-15);
  EXPECT_NEAR(TableEntry(cos_table, 181), -1, 1e-15);
  EXPECT_NEAR(TableEntry(sin_table, 271), -1, 1e-15);

  // The gadget's own binding of GetCursorPos.
  FARPROC real = ::GetProcAddress(::GetModuleHandleA("user32.dll"), "GetCursorPos");
  EXPECT_EQ(reinterpret_cast<uintptr_t>(cursor_pos_binding.fn), reinterpret_cast<uintptr_t>(real));
  EXPECT_TRUE(cursor_pos_binding.bound());

  EXPECT_EQ(corvix::WindowType, 3005);
  EXPECT_EQ(corvix::WindowTopMost, 1);
  EXPECT_EQ(corvix::CloseAsEvent, 1);
}

TEST_F(Gadget, BitmapIsMadeBeforeTheWindowAndIsListed) {
  ASSERT_NE(eye_bitmap, 0u);
  ASSERT_GE(corvix::MemoryBitmapTable.size(), 2u);
  EXPECT_EQ(corvix::MemoryBitmapTable[1].bitmap, eye_bitmap);  // row 2
  BITMAP bm{};
  ASSERT_NE(::GetObjectA(ToPointer<HGDIOBJ>(eye_bitmap), sizeof bm, &bm), 0);
  EXPECT_EQ(bm.bmWidth, 800);
  EXPECT_EQ(bm.bmHeight, 400);
  // Compatible with the screen, not a monochrome memory-DC bitmap.
  EXPECT_EQ(bm.bmBitsPixel, ::GetDeviceCaps(::GetDC(nullptr), BITSPIXEL));
}

TEST_F(Gadget, WindowSitsAtTheTopRightWithColourKeyAndIcon) {
  ASSERT_NE(corvix::MainWindow, 0u);
  HWND h = ToHwnd(corvix::MainWindow);
  int screen_width = ::GetSystemMetrics(SM_CXSCREEN);
  RECT w = WindowRectOf(corvix::MainWindow);
  EXPECT_EQ(w.left, screen_width - 400);
  EXPECT_EQ(w.top, 0);
  RECT c = ClientRectOf(corvix::MainWindow);
  EXPECT_EQ(c.right, 400);
  EXPECT_EQ(c.bottom, 200);
  if (screen_width == 1920) {
    EXPECT_EQ(w.left, 1520);
  }

  EXPECT_EQ(static_cast<uint32_t>(::GetWindowLongA(h, GWL_STYLE)) & ~0x0C000000u,
            0x90000000u);  // WS_POPUP | WS_VISIBLE (clipping bits aside)
  uint32_t ex = static_cast<uint32_t>(::GetWindowLongA(h, GWL_EXSTYLE));
  EXPECT_TRUE(ex & WS_EX_TOPMOST);
  EXPECT_TRUE(ex & WS_EX_LAYERED);
  COLORREF key = 0xFFFFFF;
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(::GetLayeredWindowAttributes(h, &key, &alpha, &flags));
  EXPECT_EQ(key, 0u);
  EXPECT_EQ(flags & LWA_COLORKEY, static_cast<DWORD>(LWA_COLORKEY));
  EXPECT_EQ(flags & LWA_ALPHA, 0u);

  char title[32] = {};
  ::GetWindowTextA(h, title, sizeof title);
  EXPECT_STREQ(title, "Pravel");
  char cls[32] = {};
  ::GetClassNameA(h, cls, sizeof cls);
  EXPECT_STREQ(cls, "CorvixApp");

  // The big icon is ICONA: 200 x 200 with a mask; drawn on a grey ground it
  // leaves the corners grey and shows the white of the eye and a blue iris
  // on the right.
  HICON icon = reinterpret_cast<HICON>(::SendMessageA(h, WM_GETICON, ICON_BIG, 0));
  ASSERT_NE(icon, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(::GetIconInfo(icon, &info));
  BITMAP colour{};
  ::GetObjectA(info.hbmColor, sizeof colour, &colour);
  EXPECT_EQ(colour.bmWidth, 200);
  EXPECT_EQ(colour.bmHeight, 200);
  EXPECT_NE(info.hbmMask, nullptr);
  HDC screen = ::GetDC(nullptr);
  HDC mem = ::CreateCompatibleDC(screen);
  HBITMAP canvas = ::CreateCompatibleBitmap(screen, 200, 200);
  HGDIOBJ old = ::SelectObject(mem, canvas);
  RECT all{0, 0, 200, 200};
  HBRUSH grey = ::CreateSolidBrush(RGB(128, 128, 128));
  ::FillRect(mem, &all, grey);
  ::DrawIconEx(mem, 0, 0, icon, 200, 200, 0, nullptr, DI_NORMAL);
  Picture drawn = eyetest::ReadDC(mem, 0, 0, 200, 200);
  ::SelectObject(mem, old);
  ::DeleteObject(canvas);
  ::DeleteObject(grey);
  ::DeleteDC(mem);
  ::ReleaseDC(nullptr, screen);
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  if (info.hbmMask) ::DeleteObject(info.hbmMask);
  EXPECT_EQ(drawn.at(0, 0), RGB(128, 128, 128));
  EXPECT_EQ(drawn.at(199, 199), RGB(128, 128, 128));
  uint32_t sclera = drawn.at(50, 100);
  EXPECT_GT(GetRValue(sclera), 200);
  EXPECT_GT(GetGValue(sclera), 200);
  uint32_t iris = drawn.at(164, 100);
  EXPECT_GT(GetBValue(iris), GetRValue(iris) + 60);
  uint32_t pupil = drawn.at(140, 108);
  EXPECT_LT(GetRValue(pupil) + GetGValue(pupil) + GetBValue(pupil), 60);
}

TEST_F(Gadget, MenuHasItsItemsAndStartsWithHideGreyed) {
  ASSERT_NE(popup_menu, 0u);
  HMENU m = ToPointer<HMENU>(popup_menu);
  ASSERT_EQ(::GetMenuItemCount(m), 5);
  const struct {
    int position;
    uint32_t id;
    const char* text;
    bool greyed;
  } items[] = {{0, 100, "Show Windowframe", false},
               {1, 101, "Hide Windowframe", true},
               {2, 102, "Minimize", false},
               {4, 103, "Exit", false}};
  for (const auto& item : items) {
    EXPECT_EQ(::GetMenuItemID(m, item.position), item.id);
    EXPECT_EQ(MenuText(popup_menu, item.id), item.text);
    EXPECT_EQ(ItemGreyed(popup_menu, item.id), item.greyed) << item.text;
  }
  MENUITEMINFOA sep{};
  sep.cbSize = sizeof sep;
  sep.fMask = MIIM_FTYPE;
  ASSERT_TRUE(::GetMenuItemInfoA(m, 3, TRUE, &sep));
  EXPECT_TRUE(sep.fType & MFT_SEPARATOR);
}

TEST_F(Gadget, FramesPutThePupilsWhereThePointerIs) {
  FakePointer pointer;
  // Left eye centre on the screen (1620, 100), right eye (1820, 100).
  const FrameCase cases[] = {
      {"right", 1915, 100, 0, 0, 295, 201, 695, 201},
      {"left", 1000, 100, 0, 0, 104, 198, 504, 198},
      {"above the left eye", 1620, 0, 0, 0, 201, 104, 515, 154},
      {"below the left eye", 1620, 700, 0, 0, 198, 295, 567, 290},
      {"45 degrees up and right", 1720, 0, 0, 0, 269, 133, 533, 130},
      {"0.29 degrees, clamped to 1", 1621, 300, 0, 0, 200, 296, 530, 266},
      {"359.71 degrees", 1619, 300, 0, 0, 196, 295, 529, 265},
      {"monitor on the left", -200, 100, 0, 0, 104, 198, 504, 198},
      {"on the left centre", 1620, 100, 100, 100, 200, 200, 504, 198},
      {"over the left eye", 1630, 100, 110, 100, 220, 200, 504, 198},
      {"over the right eye", 1830, 90, 310, 90, 295, 198, 620, 180},
      {"bottom right corner", 1919, 1079, 0, 0, 224, 292, 606, 295},
  };
  ASSERT_EQ(WindowRectOf(corvix::MainWindow).left, 1520) << "needs a 1920-pixel screen";
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.what);
    pointer.At(c.mx, c.my);
    corvix::EventMouseX = c.client_x;
    corvix::EventMouseY = c.client_y;
    ontime();
    EXPECT_EQ(mouse_info.ok, 1);
    EXPECT_EQ(mouse_info.x, c.mx);
    EXPECT_EQ(mouse_info.y, c.my);
    EXPECT_EQ(left_eye_x, 1620);
    EXPECT_EQ(left_eye_y, 100);
    EXPECT_EQ(right_eye_x, 1820);
    EXPECT_EQ(right_eye_y, 100);
    EXPECT_GE(left_angle, 1);
    EXPECT_LE(left_angle, 361);

    Picture bm = eyetest::ReadBitmap(eye_bitmap, 800, 400);
    // Transparent outside the eyeballs, white inside, outlines in colour 1.
    EXPECT_EQ(bm.at(0, 0), 0u);
    EXPECT_EQ(bm.at(400, 200), 0u);
    EXPECT_EQ(bm.at(799, 399), 0u);
    EXPECT_EQ(bm.at(200, 40), kOutline);
    EXPECT_EQ(bm.at(760, 200), kOutline);
    // 144 units from a centre lies between the outline and any pupil.
    for (int k = 0; k < 2; ++k) {
      int bx = k ? 600 : 200;
      EXPECT_EQ(bm.at(bx, 56), 0xFFFFFFu);
      EXPECT_EQ(bm.at(bx, 344), 0xFFFFFFu);
      EXPECT_EQ(bm.at(bx - 144, 200), 0xFFFFFFu);
      EXPECT_EQ(bm.at(bx + 144, 200), 0xFFFFFFu);
    }
    eyetest::Centroid l = PupilIn(bm, 200, 200, 1);
    eyetest::Centroid r = PupilIn(bm, 600, 200, 1);
    ASSERT_GT(l.count, 3000);
    ASSERT_GT(r.count, 3000);
    EXPECT_NEAR(l.x, c.left_x, 1.0);
    EXPECT_NEAR(l.y, c.left_y, 1.0);
    EXPECT_NEAR(r.x, c.right_x, 1.0);
    EXPECT_NEAR(r.y, c.right_y, 1.0);

    // The same frame, halved, on the client area.
    HDC dc = ::GetDC(ToHwnd(corvix::MainWindow));
    Picture client = eyetest::ReadDC(dc, 0, 0, 400, 200);
    ::ReleaseDC(ToHwnd(corvix::MainWindow), dc);
    EXPECT_EQ(client.at(2, 2), 0u);
    EXPECT_EQ(client.at(200, 100), 0u);
    eyetest::Centroid cl = PupilIn(client, 200, 200, 0.5);
    eyetest::Centroid cr = PupilIn(client, 600, 200, 0.5);
    EXPECT_NEAR(cl.x, c.left_x / 2.0, 1.5);
    EXPECT_NEAR(cl.y, c.left_y / 2.0, 1.5);
    EXPECT_NEAR(cr.x, c.right_x / 2.0, 1.5);
    EXPECT_NEAR(cr.y, c.right_y / 2.0, 1.5);
  }
  // The frame leaves the drawing state for the next one, and timer 1 running.
  EXPECT_EQ(corvix::DrawingTarget, eye_bitmap);
  EXPECT_EQ(corvix::PenSize, 20);
  EXPECT_EQ(corvix::PenColor, 1u);
  EXPECT_EQ(corvix::TimerTicks, 0u);
  EXPECT_TRUE(::KillTimer(ToHwnd(corvix::MainWindow), 1));
}

TEST_F(Gadget, AFailedPointerReadingLooksFromTheScreenOrigin) {
  FakePointer pointer;
  fake_ok = 0;
  ontime();
  EXPECT_EQ(mouse_info.ok, 0);
  EXPECT_EQ(mouse_info.x, 0);
  EXPECT_EQ(mouse_info.y, 0);
  // (0, 0) is up and to the left of both eyes.
  EXPECT_NEAR(left_angle,
              270 - std::asin(100 / std::hypot(1620.0, 100.0)) * 180 / 3.14159265358979323846,
              1e-9);
}

TEST_F(Gadget, RightClickOpensTheMenuAtTheClickPoint) {
  Connected();
  FakeTrackPopupMenu track;
  // A real right-button press through the toolkit's event loop.
  ::PostMessageA(ToHwnd(corvix::MainWindow), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 20));
  ASSERT_TRUE(RunEventsUntil(corvix::RClick));
  ASSERT_EQ(track_calls.size(), 1u);
  const TrackCall& t = track_calls[0];
  EXPECT_EQ(t.menu, popup_menu);
  EXPECT_EQ(t.x, 1530u);
  EXPECT_EQ(t.y, 20u);
  EXPECT_EQ(t.owner, corvix::MainWindow);
  EXPECT_EQ(t.flags, 2u);  // TPM_RIGHTBUTTON, the choice comes as WM_COMMAND
  EXPECT_EQ(t.reserved, 0u);
}

TEST_F(Gadget, ARepaintDrawsAWholeFrame) {
  Connected();
  FakePointer pointer;
  pointer.At(1000, 100);  // left of both eyes
  HWND h = ToHwnd(corvix::MainWindow);
  // Red on the client area, then a repaint that does not erase it.
  HDC dc = ::GetDC(h);
  RECT all{0, 0, 400, 200};
  HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0));
  ::FillRect(dc, &all, red);
  ::DeleteObject(red);
  ASSERT_EQ(::GetPixel(dc, 100, 28), RGB(255, 0, 0));
  ::ReleaseDC(h, dc);
  ::InvalidateRect(h, nullptr, FALSE);
  ::UpdateWindow(h);

  dc = ::GetDC(h);
  Picture client = eyetest::ReadDC(dc, 0, 0, 400, 200);
  ::ReleaseDC(h, dc);
  EXPECT_EQ(client.at(2, 2), 0u);
  EXPECT_EQ(client.at(100, 28), 0xFFFFFFu);  // the white of the left eye
  EXPECT_EQ(client.at(300, 172), 0xFFFFFFu);  // and of the right one
  eyetest::Centroid l = PupilIn(client, 200, 200, 0.5);
  eyetest::Centroid r = PupilIn(client, 600, 200, 0.5);
  EXPECT_NEAR(l.x, 52, 1.5);
  EXPECT_NEAR(l.y, 99, 1.5);
  EXPECT_NEAR(r.x, 252, 1.5);
  EXPECT_NEAR(r.y, 99, 1.5);
}

TEST_F(Gadget, ShowAndHideWindowframeKeepTheClientArea) {
  FakeTrackPopupMenu track;
  uint32_t main = corvix::MainWindow;
  HWND h = ToHwnd(main);

  // "Show Windowframe", chosen from the menu: WM_COMMAND 100.
  ::PostMessageA(h, WM_COMMAND, 100, 0);
  ASSERT_TRUE(RunEventsUntil(corvix::Menu));
  ExpectRestoreReported();
  EXPECT_FALSE(::IsIconic(h));
  EXPECT_TRUE(::IsWindowVisible(h));
  EXPECT_EQ(static_cast<uint32_t>(::GetWindowLongA(h, GWL_STYLE)) & 0xFFFF0000u & ~0x0C000000u,
            framed_style);
  RECT c = ClientRectOf(main);
  EXPECT_EQ(c.right, 400);
  EXPECT_EQ(c.bottom, 200);
  RECT w = WindowRectOf(main);
  EXPECT_EQ(w.left, 1520);
  EXPECT_EQ(w.top, 0);
  EXPECT_GT(w.right - w.left, 400);
  EXPECT_GT(w.bottom - w.top, 200);
  EXPECT_TRUE(ItemGreyed(popup_menu, 100));
  EXPECT_FALSE(ItemGreyed(popup_menu, 101));
  // The extended style is not touched: still on top and colour-keyed.
  uint32_t ex = static_cast<uint32_t>(::GetWindowLongA(h, GWL_EXSTYLE));
  EXPECT_TRUE(ex & WS_EX_TOPMOST);
  EXPECT_TRUE(ex & WS_EX_LAYERED);

  // With the frame, the eye centres follow the client area, and a click
  // point maps to the screen under the pointer.
  {
    FakePointer pointer;
    pointer.At(1000, 100);
    ontime();
    POINT left{100, 100}, right{300, 100};
    ::ClientToScreen(h, &left);
    ::ClientToScreen(h, &right);
    EXPECT_EQ(left_eye_x, left.x);
    EXPECT_EQ(left_eye_y, left.y);
    EXPECT_EQ(right_eye_x, right.x);
    EXPECT_EQ(right_eye_y, right.y);
    corvix::EventMouseX = 10;
    corvix::EventMouseY = 20;
    showmenue();
    ASSERT_EQ(track_calls.size(), 1u);
    POINT click{10, 20};
    ::ClientToScreen(h, &click);
    EXPECT_EQ(static_cast<int32_t>(track_calls[0].x), click.x);
    EXPECT_EQ(static_cast<int32_t>(track_calls[0].y), click.y);
  }

  // "Hide Windowframe": back to the frameless window of the same client size.
  ::PostMessageA(h, WM_COMMAND, 101, 0);
  ASSERT_TRUE(RunEventsUntil(corvix::Menu));
  ExpectRestoreReported();
  EXPECT_EQ(static_cast<uint32_t>(::GetWindowLongA(h, GWL_STYLE)) & 0xFFFF0000u & ~0x0C000000u,
            frameless_style);
  c = ClientRectOf(main);
  EXPECT_EQ(c.right, 400);
  EXPECT_EQ(c.bottom, 200);
  w = WindowRectOf(main);
  EXPECT_EQ(w.left, 1520);
  EXPECT_EQ(w.top, 0);
  EXPECT_EQ(w.right, 1920);
  EXPECT_EQ(w.bottom, 200);
  EXPECT_FALSE(ItemGreyed(popup_menu, 100));
  EXPECT_TRUE(ItemGreyed(popup_menu, 101));
}

TEST_F(Gadget, MinimizeAndUnknownItems) {
  HWND h = ToHwnd(corvix::MainWindow);
  RECT before = WindowRectOf(corvix::MainWindow);
  // An id that is none of the four does nothing.
  corvix::EventParam = 104;
  menuehandler();
  corvix::EventParam = 0;
  menuehandler();
  EXPECT_FALSE(::IsIconic(h));
  RECT after = WindowRectOf(corvix::MainWindow);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.right, before.right);
  EXPECT_FALSE(ItemGreyed(popup_menu, 100));
  EXPECT_TRUE(ItemGreyed(popup_menu, 101));

  corvix::EventParam = 102;
  menuehandler();
  EXPECT_TRUE(::IsIconic(h));
  // Minimised, the client area is empty: both eye centres fall on its
  // corner, and even a pointer right there is not over an eye (whose size is
  // nothing), so the pupils are drawn from the tables and no position is
  // divided by the zero scale.
  {
    FakePointer pointer;
    pointer.At(1620, 100);
    ontime();
    EXPECT_EQ(right_eye_x, left_eye_x);
    EXPECT_EQ(right_eye_y, left_eye_y);
    pointer.At(left_eye_x, left_eye_y);
    corvix::EventMouseX = corvix::EventMouseY = 0;
    ontime();
    EXPECT_EQ(left_angle, 270);  // no distance: looking left
    EXPECT_EQ(right_angle, 270);
    Picture bm = eyetest::ReadBitmap(eye_bitmap, 800, 400);
    eyetest::Centroid l = PupilIn(bm, 200, 200, 1);
    eyetest::Centroid r = PupilIn(bm, 600, 200, 1);
    ASSERT_GT(l.count, 3000);
    ASSERT_GT(r.count, 3000);
    EXPECT_NEAR(l.x, 104, 1.0);
    EXPECT_NEAR(l.y, 198, 1.0);
    EXPECT_NEAR(r.x, 504, 1.0);
    EXPECT_NEAR(r.y, 198, 1.0);
  }
  ::ShowWindow(h, SW_RESTORE);
  EXPECT_FALSE(::IsIconic(h));
  EXPECT_EQ(static_cast<uint32_t>(::GetWindowLongA(h, GWL_STYLE)) & 0xFFFF0000u & ~0x0C000000u,
            frameless_style);
}

namespace {

// Bytes in use in every heap of the process, summed over its busy blocks.
long long HeapBytesInUse() {
  HANDLE heaps[64];
  DWORD n = ::GetProcessHeaps(64, heaps);
  long long total = 0;
  for (DWORD i = 0; i < n && i < 64; ++i) {
    if (!::HeapLock(heaps[i])) continue;
    PROCESS_HEAP_ENTRY e{};
    while (::HeapWalk(heaps[i], &e)) {
      if (e.wFlags & PROCESS_HEAP_ENTRY_BUSY) total += e.cbData;
    }
    ::HeapUnlock(heaps[i]);
  }
  return total;
}

}  // namespace

// A frame draws the same way every time, so a leak would show as a steady
// growth per frame. Ten minutes of frames at 40 ms would be 15,000 frames,
// about four minutes of drawing under Wine; 3,000 frames driven back to back
// keep the run short, and the counts below are exact per frame, so any
// object or heap block that a frame kept would show thousands of times over.
TEST_F(Gadget, ThousandsOfFramesLeakNoObjectsAndNoMemory) {
  constexpr int kFrames = 3000;
  ontime();  // a first frame: the pen and brush of start-up stay selected in
             // the bitmap's memory DC for good and cannot be deleted
  const testsupport::GdiCounts& counts = testsupport::GdiCounter::counts();
  auto counter = std::make_unique<testsupport::GdiCounter>();

  size_t live_after_warm_up = 0;
  long long heap_after_warm_up = 0;
  for (int i = 0; i < kFrames; ++i) {
    ontime();
    if (i == 99) {
      live_after_warm_up = counts.live.size();
      heap_after_warm_up = HeapBytesInUse();
    }
  }
  long long heap_at_end = HeapBytesInUse();

  counter.reset();

  // Every frame replaces its pens and brushes by delete-then-create: 4 pens
  // and 3 brushes made, as many deleted.
  EXPECT_EQ(counts.objects_made, 7L * kFrames);
  EXPECT_EQ(counts.objects_deleted, counts.objects_made);
  EXPECT_EQ(counts.delete_failures, 0);
  // Only the newest pen and brush are alive between frames.
  EXPECT_LE(counts.live.size(), 2u);
  EXPECT_EQ(counts.live.size(), live_after_warm_up);
  EXPECT_EQ(counts.dcs_taken, counts.dcs_given);
  EXPECT_EQ(counts.dcs_made, counts.dcs_deleted);
  // The frames keep no memory: 2,900 frames that each kept even the 8-byte
  // pointer block would add more than 23,000 bytes.
  EXPECT_GT(heap_after_warm_up, 0);
  EXPECT_LT(heap_at_end - heap_after_warm_up, 2048);
}
