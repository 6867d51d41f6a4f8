// ommo.exe end to end, as a user sees it: the program runs as its own
// process on the Xvfb screen; the test moves the real pointer, clicks, and
// reads the screen back (the X server's grab and GDI's view of it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "child.h"
#include "core/platform.h"
#include "eye_pictures.h"

using eyetest::Picture;

namespace {

constexpr uint32_t kRoot = RGB(0x33, 0x66, 0xCC);  // the desktop behind the gadget
constexpr uint32_t kOutline = RGB(1, 0, 0);
constexpr uint32_t kWhite = RGB(255, 255, 255);

struct Ommo {
  PROCESS_INFORMATION pi{};
  HWND window = nullptr;

  bool Start() {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    std::string cmd = "\"" + testsupport::ExeDirectory() + "\\ommo.exe\"";
    if (!::CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          testsupport::ExeDirectory().c_str(), &si, &pi))
      return false;
    for (int i = 0; i < 200 && !window; ++i) {
      ::Sleep(50);
      HWND h = nullptr;
      while ((h = ::FindWindowExA(nullptr, h, "CorvixApp", "Pravel")) != nullptr) {
        DWORD pid = 0;
        ::GetWindowThreadProcessId(h, &pid);
        if (pid == pi.dwProcessId && ::IsWindowVisible(h)) window = h;
      }
    }
    ::Sleep(300);  // a few frames
    return window != nullptr;
  }
  // The exit code once the process has ended within the time, else -1.
  long WaitForExit(DWORD ms) {
    if (::WaitForSingleObject(pi.hProcess, ms) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    ::GetExitCodeProcess(pi.hProcess, &code);
    return static_cast<long>(code);
  }
  void Stop() {
    if (pi.hProcess) {
      if (WaitForExit(0) < 0) ::TerminateProcess(pi.hProcess, 99);
      ::WaitForSingleObject(pi.hProcess, 5000);
      ::CloseHandle(pi.hThread);
      ::CloseHandle(pi.hProcess);
    }
    pi = {};
    window = nullptr;
  }
  uint32_t Style() const { return static_cast<uint32_t>(::GetWindowLongA(window, GWL_STYLE)); }
  RECT WindowRect() const {
    RECT r{};
    ::GetWindowRect(window, &r);
    return r;
  }
  RECT ClientRect() const {
    RECT r{};
    ::GetClientRect(window, &r);
    return r;
  }
  POINT ClientOrigin() const {
    POINT p{0, 0};
    ::ClientToScreen(window, &p);
    return p;
  }
};

// Waits until cond holds, up to ms.
template <typename Cond>
bool WaitFor(Cond cond, DWORD ms = 5000) {
  for (DWORD waited = 0; waited < ms; waited += 20) {
    if (cond()) return true;
    ::Sleep(20);
  }
  return cond();
}

void MovePointer(int x, int y) {
  ::SetCursorPos(x, y);
  ::Sleep(250);  // several 40 ms frames
}

void Click(DWORD down, DWORD up) {
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_MOUSE;
  in[0].mi.dwFlags = down;
  in[1].mi.dwFlags = up;
  ::SendInput(2, in, sizeof(INPUT));
}

HWND FindPopupMenuWindow(DWORD pid) {
  HWND found = nullptr;
  HWND h = nullptr;
  while ((h = ::FindWindowExA(nullptr, h, "#32768", nullptr)) != nullptr) {
    DWORD owner = 0;
    ::GetWindowThreadProcessId(h, &owner);
    if (owner == pid && ::IsWindowVisible(h)) found = h;
  }
  return found;
}

}  // namespace

class OmmoOnScreen : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_set_ = eyetest::SetRootColour(kRoot);
    ::SetCursorPos(960, 900);
    ASSERT_TRUE(ommo_.Start());
  }
  static void TearDownTestSuite() { ommo_.Stop(); }
  void SetUp() override {
    ASSERT_TRUE(root_set_) << "xsetroot did not run";
    ASSERT_NE(ommo_.window, nullptr);
  }
  static Ommo ommo_;
  static bool root_set_;
};
Ommo OmmoOnScreen::ommo_;
bool OmmoOnScreen::root_set_ = false;

TEST_F(OmmoOnScreen, WindowIsAFramelessTopmostColourKeyedPopupAtTheTopRight) {
  HWND h = ommo_.window;
  RECT w = ommo_.WindowRect();
  EXPECT_EQ(w.left, 1520);
  EXPECT_EQ(w.top, 0);
  EXPECT_EQ(w.right, 1920);
  EXPECT_EQ(w.bottom, 200);
  RECT c = ommo_.ClientRect();
  EXPECT_EQ(c.right, 400);
  EXPECT_EQ(c.bottom, 200);
  EXPECT_EQ(ommo_.Style() & 0xF0FF0000u, 0x90000000u);  // WS_POPUP | WS_VISIBLE
  uint32_t ex = static_cast<uint32_t>(::GetWindowLongA(h, GWL_EXSTYLE));
  EXPECT_TRUE(ex & WS_EX_TOPMOST);
  EXPECT_TRUE(ex & WS_EX_LAYERED);
  COLORREF key = 0xFFFFFF;
  BYTE alpha = 0;
  DWORD flags = 0;
  if (::GetLayeredWindowAttributes(h, &key, &alpha, &flags)) {
    EXPECT_EQ(key, 0u);
    EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY));
  }
  char title[32] = {};
  ::GetWindowTextA(h, title, sizeof title);
  EXPECT_STREQ(title, "Pravel");
  // The window is on top for the X server too.
  std::string state = eyetest::HostCommandOutput("xprop -name Pravel _NET_WM_STATE");
  EXPECT_NE(state.find("_NET_WM_STATE_ABOVE"), std::string::npos) << state;
}

// The window's icon as the X server got it from WM_SETICON, pixel for pixel
// the image of ICONA in ommo.exe (palette colours where its mask is clear,
// transparent where it is set).
TEST_F(OmmoOnScreen, WindowIconIsIcona) {
  std::string text =
      eyetest::HostCommandOutput("xprop -name Pravel -f _NET_WM_ICON 32c _NET_WM_ICON");
  size_t eq = text.find('=');
  ASSERT_NE(eq, std::string::npos) << text.substr(0, 200);
  std::vector<uint32_t> values;
  const char* p = text.c_str() + eq + 1;
  char* end = nullptr;
  for (;;) {
    unsigned long v = std::strtoul(p, &end, 10);
    if (end == p) break;
    values.push_back(static_cast<uint32_t>(v));
    p = end;
    while (*p == ',' || *p == ' ') ++p;
  }
  ASSERT_GE(values.size(), 2u);
  EXPECT_EQ(values[0], 200u);
  EXPECT_EQ(values[1], 200u);
  ASSERT_EQ(values.size(), 2u + 200 * 200);  // the one image, no other icon

  HMODULE ommo = ::LoadLibraryExA((testsupport::ExeDirectory() + "\\ommo.exe").c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(ommo, nullptr);
  HRSRC r = ::FindResourceExA(ommo, RT_ICON, MAKEINTRESOURCEA(1),
                              MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
  ASSERT_NE(r, nullptr);
  const uint8_t* image = static_cast<const uint8_t*>(::LockResource(::LoadResource(ommo, r)));
  const uint8_t* palette = image + 40;
  const uint8_t* xor_rows = palette + 1024;
  const uint8_t* and_rows = xor_rows + 200 * 200;
  int mismatches = 0, opaque = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      int row = 199 - y;  // rows are stored bottom-up
      bool transparent = and_rows[row * 28 + x / 8] & (0x80 >> (x % 8));
      uint8_t i = xor_rows[row * 200 + x];
      uint32_t want = transparent ? 0u
                                  : 0xFF000000u | (palette[4 * i + 2] << 16) |
                                        (palette[4 * i + 1] << 8) | palette[4 * i];
      uint32_t got = values[2 + y * 200 + x];
      if (transparent) got &= 0xFF000000u;  // colour under alpha 0 is of no account
      if (got != want) ++mismatches;
      if (!transparent) ++opaque;
    }
  }
  ::FreeLibrary(ommo);
  EXPECT_EQ(mismatches, 0);
  // A round eyeball of radius 97: about 29,500 opaque pixels.
  EXPECT_NEAR(opaque, 3.14159 * 97 * 97, 600);
}

TEST_F(OmmoOnScreen, ScreenShowsTwoOutlinedWhiteEyeballsAndTheDesktopThroughTheBlack) {
  MovePointer(960, 900);
  Picture x = eyetest::GrabScreenX(1400, 0, 520, 260);
  ASSERT_EQ(x.width, 520) << "import did not run";
  Picture gdi = eyetest::ReadScreenGdi(1400, 0, 520, 260);
  for (const Picture* p : {&x, &gdi}) {
    SCOPED_TRACE(p == &x ? "X server grab" : "GDI screen read");
    auto at = [&](int cx, int cy) { return p->at(cx + 120, cy); };  // client coordinates
    // Through the black: the corners, between the eyes, below them.
    EXPECT_EQ(at(2, 2), kRoot);
    EXPECT_EQ(at(397, 2), kRoot);
    EXPECT_EQ(at(200, 100), kRoot);
    EXPECT_EQ(at(2, 197), kRoot);
    EXPECT_EQ(at(397, 197), kRoot);
    // Beside and below the window.
    EXPECT_EQ(at(-50, 100), kRoot);
    EXPECT_EQ(at(100, 230), kRoot);
    for (int ball : {100, 300}) {
      // The outline in colour 1 at radius 80, the white inside it.
      EXPECT_EQ(at(ball, 20), kOutline);
      EXPECT_EQ(at(ball, 180), kOutline);
      EXPECT_EQ(at(ball - 80, 100), kOutline);
      EXPECT_EQ(at(ball + 80, 100), kOutline);
      EXPECT_EQ(at(ball, 28), kWhite);
      EXPECT_EQ(at(ball + 72, 100), kWhite);
      // The pupil: a disc of colour 1 inside the outline.
      eyetest::Centroid c = eyetest::CentreOfColour(*p, kOutline, ball + 120, 100, 70);
      EXPECT_GT(c.count, 1000);
    }
  }
}

TEST_F(OmmoOnScreen, PupilsFollowTheRealPointer) {
  // Expected pupil centres in bitmap units (the client shows them halved).
  const struct {
    const char* what;
    int x, y;
    int left_x, left_y, right_x, right_y;
  } cases[] = {
      {"right of both eyes", 1915, 100, 295, 201, 695, 201},
      {"left of both eyes", 1000, 100, 104, 198, 504, 198},
      {"above the left eye", 1620, 0, 201, 104, 515, 154},
      {"below the left eye", 1620, 700, 198, 295, 567, 290},
      {"45 degrees up and right", 1720, 0, 269, 133, 533, 130},
      {"just right of straight below", 1621, 300, 200, 296, 530, 266},
      {"far left of the screen", 0, 100, 104, 198, 504, 198},
      {"on the left eye's centre", 1620, 100, 200, 200, 504, 198},
      {"over the left eye", 1640, 110, 240, 220, 504, 203},
      {"over the right eye", 1830, 90, 295, 198, 620, 180},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MovePointer(c.x, c.y);
    POINT now{};
    ::GetCursorPos(&now);
    ASSERT_EQ(now.x, c.x);
    ASSERT_EQ(now.y, c.y);
    // A loaded machine may draw the next frame late: look a few times.
    eyetest::Centroid l, r;
    for (int attempt = 0; attempt < 5; ++attempt) {
      if (attempt) ::Sleep(200);
      Picture p = eyetest::GrabScreenX(1520, 0, 400, 200);
      ASSERT_EQ(p.width, 400);
      l = eyetest::CentreOfColour(p, kOutline, 100, 100, 70);
      r = eyetest::CentreOfColour(p, kOutline, 300, 100, 70);
      if (std::fabs(l.x - c.left_x / 2.0) <= 1.5 && std::fabs(l.y - c.left_y / 2.0) <= 1.5 &&
          std::fabs(r.x - c.right_x / 2.0) <= 1.5 && std::fabs(r.y - c.right_y / 2.0) <= 1.5)
        break;
    }
    EXPECT_NEAR(l.x, c.left_x / 2.0, 1.5);
    EXPECT_NEAR(l.y, c.left_y / 2.0, 1.5);
    EXPECT_NEAR(r.x, c.right_x / 2.0, 1.5);
    EXPECT_NEAR(r.y, c.right_y / 2.0, 1.5);
  }
  MovePointer(960, 900);
}

TEST_F(OmmoOnScreen, RightClickOpensTheMenuUnderThePointer) {
  // On the white of the left eye (the black is see-through for clicks too).
  MovePointer(1620, 60);
  Click(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
  HWND menu = nullptr;
  ASSERT_TRUE(
      WaitFor([&] { return (menu = FindPopupMenuWindow(ommo_.pi.dwProcessId)) != nullptr; }));
  RECT r{};
  ::GetWindowRect(menu, &r);
  EXPECT_EQ(r.left, 1620);
  EXPECT_EQ(r.top, 60);
  // Five rows, one of them a thin separator.
  EXPECT_GT(r.bottom - r.top, 60);
  // The menu is dismissed by a click outside it; the gadget goes on.
  MovePointer(900, 600);
  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  EXPECT_TRUE(WaitFor([&] { return FindPopupMenuWindow(ommo_.pi.dwProcessId) == nullptr; }));
  EXPECT_EQ(ommo_.WaitForExit(0), -1);
}

TEST_F(OmmoOnScreen, ShowAndHideWindowframeKeepTheClientAreaAndTheAim) {
  HWND h = ommo_.window;
  ::PostMessageA(h, WM_COMMAND, 100, 0);  // "Show Windowframe"
  ASSERT_TRUE(WaitFor([&] { return (ommo_.Style() & WS_CAPTION) == WS_CAPTION; }));
  ASSERT_TRUE(WaitFor([&] { return !::IsIconic(h) && ommo_.ClientRect().right == 400; }));
  ::Sleep(300);
  RECT c = ommo_.ClientRect();
  EXPECT_EQ(c.right, 400);
  EXPECT_EQ(c.bottom, 200);
  RECT w = ommo_.WindowRect();
  EXPECT_EQ(w.left, 1520);
  EXPECT_EQ(w.top, 0);
  EXPECT_EQ(ommo_.Style() & 0xF0FF0000u, 0x10CF0000u);
  EXPECT_TRUE(static_cast<uint32_t>(::GetWindowLongA(h, GWL_EXSTYLE)) & WS_EX_LAYERED);

  // Framed, the pupils still aim from the drawn eyeballs' centres: pointer
  // straight below the left eye's centre.
  POINT o = ommo_.ClientOrigin();
  EXPECT_GT(o.y, 0);
  MovePointer(o.x + 100, 700);
  int visible = std::min(400, 1920 - static_cast<int>(o.x));  // the frame may reach off-screen
  Picture p;
  eyetest::Centroid l;
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (attempt) ::Sleep(200);
    p = eyetest::GrabScreenX(o.x, o.y, visible, 200);
    ASSERT_EQ(p.width, visible);
    l = eyetest::CentreOfColour(p, kOutline, 100, 100, 70);
    if (std::fabs(l.x - 99) <= 1.5 && std::fabs(l.y - 147.5) <= 1.5) break;
  }
  EXPECT_NEAR(l.x, 198 / 2.0, 1.5);
  EXPECT_NEAR(l.y, 295 / 2.0, 1.5);
  EXPECT_EQ(p.at(2, 2), kRoot);  // still colour-keyed

  ::PostMessageA(h, WM_COMMAND, 101, 0);  // "Hide Windowframe"
  ASSERT_TRUE(WaitFor([&] { return (ommo_.Style() & WS_CAPTION) == 0; }));
  ASSERT_TRUE(WaitFor([&] { return !::IsIconic(h) && ommo_.WindowRect().right == 1920; }));
  ::Sleep(300);
  w = ommo_.WindowRect();
  EXPECT_EQ(w.left, 1520);
  EXPECT_EQ(w.top, 0);
  EXPECT_EQ(w.right, 1920);
  EXPECT_EQ(w.bottom, 200);
  c = ommo_.ClientRect();
  EXPECT_EQ(c.right, 400);
  EXPECT_EQ(c.bottom, 200);
  EXPECT_EQ(ommo_.Style() & 0xF0FF0000u, 0x90000000u);
  MovePointer(960, 900);
}

TEST_F(OmmoOnScreen, MinimizeMinimises) {
  HWND h = ommo_.window;
  ::PostMessageA(h, WM_COMMAND, 102, 0);  // "Minimize"
  ASSERT_TRUE(WaitFor([&] { return ::IsIconic(h) != FALSE; }));
  EXPECT_EQ(ommo_.Style() & WS_CAPTION, 0u);  // the frame is not changed
  ::Sleep(200);                               // frames of an empty client area
  EXPECT_EQ(ommo_.WaitForExit(0), -1);
  ::ShowWindow(h, SW_RESTORE);
  ASSERT_TRUE(WaitFor([&] { return !::IsIconic(h); }));
  EXPECT_TRUE(WaitFor([&] { return ommo_.ClientRect().right == 400; }));
}

TEST(OmmoEnd, ExitAndClosingTheWindowEndWithExitCode0) {
  struct {
    const char* what;
    UINT message;
    WPARAM wparam;
  } ends[] = {{"Exit", WM_COMMAND, 103}, {"closing the window", WM_CLOSE, 0}};
  for (const auto& e : ends) {
    SCOPED_TRACE(e.what);
    Ommo ommo;
    ASSERT_TRUE(ommo.Start());
    ::PostMessageA(ommo.window, e.message, e.wparam, 0);
    EXPECT_EQ(ommo.WaitForExit(10000), 0);
    ommo.Stop();
  }
}

TEST(OmmoEnd, ExitChosenFromTheMenuWithTheMouse) {
  Ommo ommo;
  ASSERT_TRUE(ommo.Start());
  MovePointer(1600, 150);  // on the white of the left eye
  Click(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
  HWND menu = nullptr;
  ASSERT_TRUE(
      WaitFor([&] { return (menu = FindPopupMenuWindow(ommo.pi.dwProcessId)) != nullptr; }));
  RECT r{};
  ::GetWindowRect(menu, &r);
  EXPECT_EQ(r.left, 1600);
  EXPECT_EQ(r.top, 150);
  // "Exit" is the last row.
  MovePointer(r.left + 20, r.bottom - 10);
  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(ommo.WaitForExit(10000), 0);
  ommo.Stop();
  MovePointer(960, 900);
}
