// The thin wrappers of single Win32 calls, against real windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "child.h"
#include "core/internal.h"
#include "wrappers_fixture.h"

namespace cx = corvix;
using namespace wrapperstest;

namespace {

// A plain pop-up window with a border: the X server shows and hides it at
// once, while Wine waits for a window manager (there is none in Xvfb) before
// it lets a framed top-level window disappear.
constexpr DWORD kShowable = WS_POPUP | WS_BORDER;

// A test window (hidden until a test shows it) that is gone at the end of
// the test.
struct TestWindow {
  explicit TestWindow(const char* title, DWORD style = WS_OVERLAPPEDWINDOW, DWORD exStyle = 0)
      : hwnd(MakeWindow(title, style, exStyle)) {
    Log().clear();
  }
  ~TestWindow() {
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
    Pump();
  }
  uint32_t h() const { return word(hwnd); }
  HWND hwnd;
};

std::vector<Received> LoggedFor(HWND w, UINT msg) {
  std::vector<Received> out;
  for (const Received& r : Log()) {
    if (r.hwnd == word(w) && r.msg == msg) out.push_back(r);
  }
  return out;
}

// ---------------------------------------------------------------------------
// Sending and posting

TEST(Messages, SentMessagesArriveWithTheirArgumentsAndAnswerSigned) {
  TestWindow w("send");
  ASSERT_NE(w.hwnd, nullptr);
  struct Case {
    uint32_t wParam, lParam;
    LRESULT answer;
    int32_t result;
  };
  const Case cases[] = {
      {0, 0, 0, 0},
      {1, 2, 42, 42},
      {0xFFFFFFFFu, 0x80000001u, -5, -5},
      {0x12345678u, 0x9ABCDEF0u, static_cast<LRESULT>(0x80000000u), INT32_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Log().clear();
    UserAnswer() = c.answer;
    EXPECT_EQ(cx::SendMessage(w.h(), WM_USER + 7, c.wParam, c.lParam), c.result);
    // Sent: handled before the call returned.
    ASSERT_EQ(LoggedFor(w.hwnd, WM_USER + 7).size(), 1u);
    EXPECT_EQ(Log()[0].wParam, c.wParam);
    EXPECT_EQ(Log()[0].lParam, c.lParam);

    Log().clear();
    EXPECT_EQ(cx::Message(w.h(), WM_USER + 8, c.wParam, c.lParam, 0), c.result);
    ASSERT_EQ(LoggedFor(w.hwnd, WM_USER + 8).size(), 1u);
    EXPECT_EQ(Log()[0].wParam, c.wParam);
    EXPECT_EQ(Log()[0].lParam, c.lParam);
  }
  UserAnswer() = 0;
}

TEST(Messages, PostedMessagesAreQueuedAndArriveWhenDispatched) {
  TestWindow w("post");
  ASSERT_NE(w.hwnd, nullptr);
  Pump();
  Log().clear();
  UserAnswer() = 77;  // a post never returns the procedure's answer
  EXPECT_NE(cx::PostMessage(w.h(), WM_USER + 1, 0xFFFFFFFFu, 3), 0);
  EXPECT_NE(cx::Message(w.h(), WM_USER + 2, 4, 0x80000000u, 1), 0);
  EXPECT_NE(cx::Message(w.h(), WM_USER + 3, 5, 6, 99), 0);  // any non-zero flag posts
  EXPECT_TRUE(Log().empty());                               // not handled yet
  Pump();
  ASSERT_EQ(Log().size(), 3u);
  const Received expected[] = {{w.h(), WM_USER + 1, 0xFFFFFFFFu, 3},
                               {w.h(), WM_USER + 2, 4, 0x80000000u},
                               {w.h(), WM_USER + 3, 5, 6}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Log()[i].hwnd, expected[i].hwnd);
    EXPECT_EQ(Log()[i].msg, expected[i].msg);
    EXPECT_EQ(Log()[i].wParam, expected[i].wParam);
    EXPECT_EQ(Log()[i].lParam, expected[i].lParam);
  }
  UserAnswer() = 0;
}

TEST(Messages, AWindowThatDoesNotExistGetsNothing) {
  const uint32_t gone = 0x0BADF00Du;
  EXPECT_EQ(cx::PostMessage(gone, WM_USER, 1, 2), 0);
  EXPECT_EQ(cx::SendMessage(gone, WM_USER, 1, 2), 0);
  EXPECT_EQ(cx::Message(gone, WM_USER, 1, 2, 1), 0);
}

TEST(Messages, ErrorAnswersOfControlsComeBackNegative) {
  TestWindow w("list parent");
  HWND list = CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, w.hwnd,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(cx::SendMessage(word(list), LB_GETTEXTLEN, 5, 0), LB_ERR);
  EXPECT_EQ(cx::SendMessage(word(list), LB_GETCURSEL, 0, 0), -1);
  EXPECT_EQ(cx::SendMessage(word(list), LB_ADDSTRING, 0, word("first")), 0);
  EXPECT_EQ(cx::SendMessage(word(list), LB_GETTEXTLEN, 0, 0), 5);
}

// ---------------------------------------------------------------------------
// Window longs and window procedures

TEST(WindowLongs, StylesReadBackUnsigned) {
  TestWindow popup("popup", WS_POPUP | WS_BORDER);
  ASSERT_NE(popup.hwnd, nullptr);
  uint32_t style = cx::GetWindowLong(popup.h(), GWL_STYLE);
  EXPECT_GE(style, 0x80000000u);
  EXPECT_EQ(style & (WS_POPUP | WS_BORDER), static_cast<uint32_t>(WS_POPUP | WS_BORDER));
  EXPECT_EQ(style, static_cast<uint32_t>(GetWindowLongA(popup.hwnd, GWL_STYLE)));
}

TEST(WindowLongs, SetWindowLongStoresTheValueAndAnswersThePreviousOne) {
  TestWindow w("longs");
  ASSERT_NE(w.hwnd, nullptr);
  const uint32_t values[] = {0xDEADBEEFu, 1, 0xFFFFFFFFu, 0};
  uint32_t previous = cx::GetWindowLong(w.h(), GWLP_USERDATA);
  for (uint32_t v : values) {
    EXPECT_EQ(cx::SetWindowLong(w.h(), GWLP_USERDATA, v), previous);
    EXPECT_EQ(cx::GetWindowLong(w.h(), GWLP_USERDATA), v);
    previous = v;
  }
  // A style change carried by the pair.
  uint32_t style = cx::GetWindowLong(w.h(), GWL_STYLE);
  cx::SetWindowLong(w.h(), GWL_STYLE, style & ~static_cast<uint32_t>(WS_MAXIMIZEBOX));
  EXPECT_EQ(GetWindowLongA(w.hwnd, GWL_STYLE) & WS_MAXIMIZEBOX, 0);
}

TEST(WindowProcs, CallWindowProcWithoutAProcedureAnswers666AndCallsNothing) {
  TestWindow w("procs");
  ASSERT_NE(w.hwnd, nullptr);
  EXPECT_EQ(cx::CallWindowProc(0, w.h(), WM_USER + 5, 1, 2), 666);
  EXPECT_TRUE(Log().empty());
}

TEST(WindowProcs, CallWindowProcCallsTheProcedureWithItsArguments) {
  TestWindow w("procs");
  ASSERT_NE(w.hwnd, nullptr);
  UserAnswer() = -3;
  uint32_t proc = cx::GetWindowLong(w.h(), GWLP_WNDPROC);
  EXPECT_EQ(cx::CallWindowProc(proc, w.h(), WM_USER + 6, 0xFFFFFFFFu, 9), -3);
  ASSERT_EQ(LoggedFor(w.hwnd, WM_USER + 6).size(), 1u);
  EXPECT_EQ(Log()[0].wParam, 0xFFFFFFFFu);
  EXPECT_EQ(Log()[0].lParam, 9u);
  UserAnswer() = 0;
}

// The procedure of a wide window class, read through GetWindowLongA, is a
// handle that the system made for the ANSI caller. It lies at or above
// 0x80000000 and is still a procedure to call.
LRESULT CALLBACK WideProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_USER + 9) return static_cast<LRESULT>(wp + lp);
  return DefWindowProcW(w, msg, wp, lp);
}

TEST(WindowProcs, AProcedureValueAtOrAbove0x80000000IsCalled) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = WideProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"WrappersTestWide";
  RegisterClassW(&wc);
  HWND w = CreateWindowExW(0, L"WrappersTestWide", L"wide", WS_OVERLAPPED, 0, 0, 50, 50, nullptr,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(w, nullptr);
  uint32_t proc = cx::GetWindowLong(word(w), GWLP_WNDPROC);
  ASSERT_GE(proc, 0x80000000u) << "the system gave an ANSI caller a plain address";
  EXPECT_EQ(cx::CallWindowProc(proc, word(w), WM_USER + 9, 30, 12), 42);
  DestroyWindow(w);
}

// ---------------------------------------------------------------------------
// Enumeration and search

bool Holds(const std::vector<uint32_t>& list, HWND w) {
  return std::find(list.begin(), list.end(), word(w)) != list.end();
}

BOOL CALLBACK CollectDirect(HWND w, LPARAM lp) {
  reinterpret_cast<std::vector<uint32_t>*>(lp)->push_back(word(w));
  return TRUE;
}

std::vector<uint32_t> OwnWindows(const std::vector<uint32_t>& list) {
  std::vector<uint32_t> own;
  for (uint32_t w : list) {
    DWORD pid = 0;
    GetWindowThreadProcessId(ToHwnd(w), &pid);
    if (pid == GetCurrentProcessId()) own.push_back(w);
  }
  return own;
}

TEST(Enumeration, EachEnumerationListsOnlyItsOwnWindowsInTheSystemsOrder) {
  HWND first = MakeWindow("enumerated first");
  ASSERT_NE(first, nullptr);
  std::vector<uint32_t> one = cx::EnumWindows();
  EXPECT_TRUE(Holds(one, first));
  // Other programs on the desktop make and destroy windows meanwhile, so the
  // order is compared on this program's windows only.
  std::vector<uint32_t> direct;
  ::EnumWindows(&CollectDirect, reinterpret_cast<LPARAM>(&direct));
  EXPECT_EQ(OwnWindows(one), OwnWindows(direct));
  EXPECT_FALSE(OwnWindows(one).empty());

  DestroyWindow(first);
  HWND second = MakeWindow("enumerated second");
  ASSERT_NE(second, nullptr);
  std::vector<uint32_t> two = cx::EnumWindows();
  EXPECT_TRUE(Holds(two, second));
  EXPECT_FALSE(Holds(two, first));
  EXPECT_FALSE(Holds(one, second));
  EXPECT_EQ(cx::WindowList, two);
  // Each window once.
  std::vector<uint32_t> sorted = two;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
  DestroyWindow(second);
}

TEST(Enumeration, TheCallbackAppendsAndContinues) {
  cx::WindowList = {7};
  EXPECT_EQ(cx::EnumWindowsProc(0x1234, 0), 1);
  EXPECT_EQ(cx::WindowList, (std::vector<uint32_t>{7, 0x1234}));
  cx::WindowList.clear();
}

TEST(Search, FindWindowFindsByTitleAndClass) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "WrappersTestFind";
  ATOM atom = RegisterClassA(&wc);
  ASSERT_NE(atom, 0);
  HWND titled = CreateWindowExA(0, "WrappersTestFind", "Find me 7f3a", WS_OVERLAPPED, 0, 0, 50, 50,
                                nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  HWND untitled = CreateWindowExA(0, "WrappersTestFind", "", WS_OVERLAPPED, 0, 0, 50, 50, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(titled, nullptr);
  ASSERT_NE(untitled, nullptr);
  struct Case {
    const char* what;
    std::string title;
    cx::Value cls;
    HWND found;
  };
  const Case cases[] = {
      {"title and class", "Find me 7f3a", "WrappersTestFind", titled},
      {"title alone (class 0)", "Find me 7f3a", 0, titled},
      {"class atom", "Find me 7f3a", static_cast<int>(atom), titled},
      {"wrong class", "Find me 7f3a", "Button", nullptr},
      {"no such title", "Nobody has this title 7f3a", 0, nullptr},
      // Class numbers are 16-bit atoms; a larger number is no class.
      {"number beyond an atom", "Find me 7f3a", 0xDEAD0000u, nullptr},
      // An empty title is a title: only the window without one matches.
      {"empty title", "", "WrappersTestFind", untitled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(cx::FindWindow(c.title, c.cls), static_cast<int32_t>(word(c.found)));
  }
  DestroyWindow(titled);
  DestroyWindow(untitled);
}

// ---------------------------------------------------------------------------
// Text conversion

const uint16_t* Units(uint32_t address) { return ToPointer<const uint16_t*>(address); }

TEST(AnsiToWide, ConvertsIntoTheSharedBufferAndOverwritesIt) {
  ASSERT_EQ(cx::AnsiToWide("abc"), word(cx::WideStringBuffer));
  const uint16_t* u = Units(word(cx::WideStringBuffer));
  EXPECT_EQ(u[0], 0x61);
  EXPECT_EQ(u[1], 0x62);
  EXPECT_EQ(u[2], 0x63);
  EXPECT_EQ(u[3], 0);
  cx::AnsiToWide("z");
  EXPECT_EQ(u[0], 'z');
  EXPECT_EQ(u[1], 0);
  cx::AnsiToWide("");
  EXPECT_EQ(u[0], 0);
}

// The real buffer is swapped for one with a guard zone behind its 4096 bytes,
// so a write past the end shows.
TEST(AnsiToWide, NeverWritesPastTheBufferWhateverTheLength) {
  constexpr size_t kGuard = 256;
  std::vector<uint8_t> guarded(4096 + kGuard);
  uint8_t* saved = cx::WideStringBuffer;
  cx::WideStringBuffer = guarded.data();
  const size_t lengths[] = {0, 1, 2046, 2047, 2048, 2049, 4096, 5000, 100000};
  for (size_t n : lengths) {
    SCOPED_TRACE(n);
    std::fill(guarded.begin(), guarded.end(), 0xCC);
    std::string text(n, 'x');
    for (size_t i = 0; i < n; ++i) text[i] = static_cast<char>('a' + i % 26);
    EXPECT_EQ(cx::AnsiToWide(text), word(guarded.data()));
    EXPECT_TRUE(std::all_of(guarded.begin() + 4096, guarded.end(), [](uint8_t b) {
      return b == 0xCC;
    })) << "written past the 4096 bytes";
    // Zero-terminated inside the buffer; a text that fits is whole, a longer
    // one keeps its first 2047 characters.
    const uint16_t* u = reinterpret_cast<const uint16_t*>(guarded.data());
    size_t kept = std::min<size_t>(n, 2047);
    for (size_t i = 0; i < kept; ++i) {
      if (u[i] != static_cast<unsigned char>(text[i])) {
        ADD_FAILURE() << "unit " << i << " is " << u[i];
        break;
      }
    }
    EXPECT_EQ(u[kept], 0);
  }
  cx::WideStringBuffer = saved;
}

TEST(AnsiToWide, ConvertsFromTheAnsiCodePage) {
  // 0xE9 is é in the ANSI code page of this system (1252).
  ASSERT_EQ(GetACP(), 1252u);
  cx::AnsiToWide("caf\xE9");
  const uint16_t* u = Units(word(cx::WideStringBuffer));
  EXPECT_EQ(u[3], 0x00E9);
  EXPECT_EQ(u[4], 0);
}

// ---------------------------------------------------------------------------
// Combo box information

TEST(ComboBoxInfo, GivesListEditComboAndButtonStateOfADropDown) {
  TestWindow w("combo parent");
  HWND combo = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 0, 0, 150,
                               200, w.hwnd, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(combo, nullptr);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(::GetComboBoxInfo(combo, &info));
  std::vector<uint32_t> got = cx::GetComboBoxInfo(word(combo));
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0], word(info.hwndList));
  EXPECT_EQ(got[1], word(info.hwndItem));
  EXPECT_EQ(got[2], word(combo));
  EXPECT_EQ(got[3], info.stateButton);
  EXPECT_NE(got[0], 0u);
  EXPECT_NE(got[1], 0u);
}

TEST(ComboBoxInfo, AnythingElseGivesZeros) {
  TestWindow w("not a combo");
  const std::vector<uint32_t> zeros{0, 0, 0, 0};
  EXPECT_EQ(cx::GetComboBoxInfo(w.h()), zeros);
  EXPECT_EQ(cx::GetComboBoxInfo(0x0BADF00Du), zeros);
  EXPECT_EQ(cx::GetComboBoxInfo(0), zeros);
}

// ---------------------------------------------------------------------------
// Showing, painting and state

TEST(Showing, ShowWindowPaintsBeforeItReturnsAndHides) {
  TestWindow w("show", kShowable);
  ASSERT_NE(w.hwnd, nullptr);
  ASSERT_FALSE(IsWindowVisible(w.hwnd));
  Log().clear();
  cx::ShowWindow(w.h(), SW_SHOWNA);  // shown without activation, which is quicker here
  EXPECT_EQ(cx::IsWindowVisible(w.h()), 1);
  // Painted within the call, with no message loop running.
  EXPECT_FALSE(LoggedFor(w.hwnd, WM_PAINT).empty());
  cx::ShowWindow(w.h(), SW_HIDE);
  EXPECT_EQ(cx::IsWindowVisible(w.h()), 0);
}

TEST(Showing, IconicZoomedAndVisibleFollowTheWindow) {
  TestWindow w("states", kShowable);
  struct Case {
    int command;
    int32_t iconic, zoomed, visible;
  };
  const Case cases[] = {{SW_SHOWNORMAL, 0, 0, 1},
                        {SW_MINIMIZE, 1, 0, 1},
                        {SW_MAXIMIZE, 0, 1, 1},
                        {SW_RESTORE, 0, 0, 1},
                        {SW_HIDE, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    cx::ShowWindow(w.h(), c.command);
    Pump();
    EXPECT_EQ(cx::IsIconic(w.h()), c.iconic);
    EXPECT_EQ(cx::IsZoomed(w.h()), c.zoomed);
    EXPECT_EQ(cx::IsWindowVisible(w.h()), c.visible);
  }
  EXPECT_EQ(cx::IsWindowVisible(0x0BADF00Du), 0);
}

TEST(Showing, RedrawWindowRepaintsTheFrameAndEveryChildAtOnce) {
  TestWindow w("redraw", kShowable);
  HWND child = MakeWindow("child", WS_CHILD | WS_VISIBLE, 0, w.hwnd);
  ASSERT_NE(child, nullptr);
  ::ShowWindow(w.hwnd, SW_SHOWNA);
  UpdateWindow(w.hwnd);
  Pump();
  Log().clear();
  cx::RedrawWindow(w.h());
  EXPECT_FALSE(LoggedFor(w.hwnd, WM_NCPAINT).empty());
  EXPECT_FALSE(LoggedFor(w.hwnd, WM_PAINT).empty());
  EXPECT_FALSE(LoggedFor(child, WM_PAINT).empty());
}

TEST(Showing, AnimateWindowShowsAndHidesOnce) {
  TestWindow w("animate", kShowable);
  EXPECT_NE(cx::AnimateWindow(w.h(), 10, AW_BLEND), 0);
  EXPECT_TRUE(IsWindowVisible(w.hwnd));
  EXPECT_EQ(cx::AnimateWindow(w.h(), 10, AW_BLEND), 0);  // already shown
  EXPECT_NE(cx::AnimateWindow(w.h(), 10, AW_BLEND | AW_HIDE), 0);
  EXPECT_FALSE(IsWindowVisible(w.hwnd));
}

// ---------------------------------------------------------------------------
// Focus

TEST(Focus, SetFocusActivateAndActivateText) {
  TestWindow w("focus", kShowable);
  ::ShowWindow(w.hwnd, SW_SHOWNORMAL);
  HWND edit = CreateWindowExA(0, "EDIT", "hello world", WS_CHILD | WS_VISIBLE | WS_BORDER, 5, 5,
                              200, 24, w.hwnd, nullptr, GetModuleHandleA(nullptr), nullptr);
  HWND button = CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE, 5, 40, 80, 24, w.hwnd,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(button, nullptr);

  cx::Activate(word(button));
  EXPECT_EQ(GetFocus(), button);
  // SetFocus answers the window that had the focus.
  EXPECT_EQ(cx::SetFocus(word(edit)), static_cast<int32_t>(word(button)));
  EXPECT_EQ(GetFocus(), edit);

  cx::Activate(word(button));
  SendMessageA(edit, EM_SETSEL, 2, 4);
  cx::ActivateText(word(edit));
  EXPECT_EQ(GetFocus(), edit);
  DWORD start = 0, end = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 11u);
}

// ---------------------------------------------------------------------------
// Brushes, metrics, layout

TEST(Objects, CreateBrushMakesASolidBrushOfTheColour) {
  const uint32_t colours[] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0x123456, 0xFFFFFF};
  for (uint32_t c : colours) {
    SCOPED_TRACE(c);
    uint32_t brush = cx::CreateBrush(c);
    ASSERT_NE(brush, 0u);
    HBRUSH b = ToPointer<HBRUSH>(brush);
    EXPECT_EQ(GetObjectType(b), static_cast<DWORD>(OBJ_BRUSH));
    LOGBRUSH lb{};
    ASSERT_EQ(GetObjectA(b, sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
    EXPECT_EQ(lb.lbColor, c);
    DeleteObject(b);
  }
}

TEST(Metrics, ScreenSizeDesktopAndDeviceCaps) {
  EXPECT_EQ(cx::ScreenWidth(), ::GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(cx::ScreenHeight(), ::GetSystemMetrics(SM_CYSCREEN));
  // The test screen is 1920 by 1080, so a swap of the two shows.
  EXPECT_EQ(cx::ScreenWidth(), 1920);
  EXPECT_EQ(cx::ScreenHeight(), 1080);
  EXPECT_EQ(cx::GetSystemMetrics(SM_CYCAPTION), ::GetSystemMetrics(SM_CYCAPTION));
  EXPECT_EQ(cx::GetDesktopWindow(), word(::GetDesktopWindow()));

  HDC screen = GetDC(nullptr);
  EXPECT_EQ(cx::GetDeviceCaps(word(screen), HORZRES), 1920);
  EXPECT_EQ(cx::GetDeviceCaps(word(screen), VERTRES), 1080);
  EXPECT_EQ(cx::GetDeviceCaps(word(screen), BITSPIXEL), ::GetDeviceCaps(screen, BITSPIXEL));
  ReleaseDC(nullptr, screen);
}

TEST(Layout, SetRtlMirrorsTheWindowsMadeAfterIt) {
  DWORD before = 0;
  GetProcessDefaultLayout(&before);
  cx::SetRtl();
  DWORD layout = 0;
  GetProcessDefaultLayout(&layout);
  EXPECT_EQ(layout, static_cast<DWORD>(LAYOUT_RTL));
  HWND w = MakeWindow("mirrored");
  ASSERT_NE(w, nullptr);
  EXPECT_NE(GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_LAYOUTRTL, 0);
  DestroyWindow(w);
  SetProcessDefaultLayout(before);
}

// ---------------------------------------------------------------------------
// Themes. The theme library keeps the names it was given as atoms in two
// properties of the window; reading them back shows what the call received.

std::wstring ThemeName(HWND w, const wchar_t* property) {
  ATOM atom = static_cast<ATOM>(reinterpret_cast<uintptr_t>(GetPropW(w, property)));
  if (!atom) return L"<none>";
  wchar_t name[256] = {};
  GetAtomNameW(atom, name, 256);
  return name;
}

struct ThemeCase {
  const char* what;
  cx::Value app;
  std::string ids;
  const wchar_t *seen_app, *seen_ids;
};

TEST(Themes, SetWindowThemeHandsOverBothNamesWideAndIntact) {
  TestWindow w("themed");
  const ThemeCase cases[] = {
      {"two names", "Explorer", "Id1;Id2", L"Explorer", L"Id1;Id2"},
      {"second name empty", "MyApp", "", L"MyApp", L"<none>"},
      {"non-ASCII", "Caf\xE9", "\xE9t\xE9", L"Caf\u00E9", L"\u00E9t\u00E9"},
      // A number in place of the first name: both names empty, the second
      // text not looked at. (The theme library stops at an empty first name,
      // so what became of the second cannot be seen here.)
      {"number", 0, "ignored", L"<none>", nullptr},
      {"again after the number", "Back", "Again", L"Back", L"Again"},
      {"other number", 7, "Again", L"<none>", nullptr},
  };
  for (const ThemeCase& c : cases) {
    SCOPED_TRACE(c.what);
    Log().clear();
    cx::SetWindowTheme(w.h(), c.app, c.ids);
    EXPECT_EQ(ThemeName(w.hwnd, L"ux_subapp"), c.seen_app);
    if (c.seen_ids) {
      EXPECT_EQ(ThemeName(w.hwnd, L"ux_subidlst"), c.seen_ids);
    }
  }
}

TEST(Themes, OverlongNamesAreCutNotOverrun) {
  TestWindow w("themed long");
  std::string longName(5000, 'q');
  cx::SetWindowTheme(w.h(), longName, longName);  // must simply not crash
  cx::SetWindowTheme(w.h(), "Short", std::string(3000, 'r'));
  EXPECT_EQ(ThemeName(w.hwnd, L"ux_subapp"), L"Short");
}

// ---------------------------------------------------------------------------
// Icons and images

std::string TempPath(const char* name) {
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  return std::string(dir) + name;
}

// A 3 by 2 bitmap file of 24 bits per pixel.
void WriteBitmapFile(const std::string& path) {
  const int w = 3, h = 2, row = 12;  // rows padded to 4 bytes
  BITMAPFILEHEADER fh{};
  BITMAPINFOHEADER ih{};
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof ih;
  fh.bfSize = fh.bfOffBits + row * h;
  ih.biSize = sizeof ih;
  ih.biWidth = w;
  ih.biHeight = h;
  ih.biPlanes = 1;
  ih.biBitCount = 24;
  std::vector<uint8_t> pixels(row * h, 0x80);
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(&fh, sizeof fh, 1, f);
  std::fwrite(&ih, sizeof ih, 1, f);
  std::fwrite(pixels.data(), 1, pixels.size(), f);
  std::fclose(f);
}

SIZE BitmapSize(uint32_t handle) {
  BITMAP bm{};
  GetObjectA(ToPointer<HBITMAP>(handle), sizeof bm, &bm);
  return {bm.bmWidth, bm.bmHeight};
}

TEST(Images, LoadIconByName) {
  EXPECT_NE(cx::LoadIcon(cx::ModuleInstance, "TESTICON"), 0u);
  EXPECT_NE(cx::LoadIcon(cx::ModuleInstance, "ICONA"), 0u);
  EXPECT_EQ(cx::LoadIcon(cx::ModuleInstance, "NO_SUCH_ICON"), 0u);
}

TEST(Images, LoadImageByResourceNameNumberAndFile) {
  uint32_t byName = cx::LoadImage(cx::ModuleInstance, "TESTBMP", IMAGE_BITMAP, 0, 0, 0);
  uint32_t byNumber = cx::LoadImage(cx::ModuleInstance, 300, IMAGE_BITMAP, 0, 0, 0);
  ASSERT_NE(byName, 0u);
  ASSERT_NE(byNumber, 0u);
  EXPECT_EQ(BitmapSize(byName).cx, BitmapSize(byNumber).cx);
  EXPECT_EQ(cx::LoadImage(cx::ModuleInstance, 301, IMAGE_BITMAP, 0, 0, 0), 0u);
  // Resource numbers are 16-bit; a larger number names nothing.
  EXPECT_EQ(cx::LoadImage(cx::ModuleInstance, 0xDEAD0000u, IMAGE_BITMAP, 0, 0, 0), 0u);
  EXPECT_EQ(cx::LoadImage(cx::ModuleInstance, "NO_SUCH_BITMAP", IMAGE_BITMAP, 0, 0, 0), 0u);

  std::string path = TempPath("corvix_wrappers_3x2.bmp");
  WriteBitmapFile(path);
  uint32_t fromFile = cx::LoadImage(0, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
  ASSERT_NE(fromFile, 0u);
  EXPECT_EQ(BitmapSize(fromFile).cx, 3);
  EXPECT_EQ(BitmapSize(fromFile).cy, 2);
  // Width and height reach the call: the picture is stretched to them.
  uint32_t sized = cx::LoadImage(0, path, IMAGE_BITMAP, 30, 20, LR_LOADFROMFILE);
  EXPECT_EQ(BitmapSize(sized).cx, 30);
  EXPECT_EQ(BitmapSize(sized).cy, 20);
  EXPECT_EQ(
      cx::LoadImage(0, TempPath("corvix_no_such_file.bmp"), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE),
      0u);
  for (uint32_t h : {byName, byNumber, fromFile, sized}) {
    DeleteObject(ToPointer<HGDIOBJ>(h));
  }
  DeleteFileA(path.c_str());
}

// ---------------------------------------------------------------------------
// Message boxes

TEST(MessageBox, PassesOwnerTextTitleAndTheOredStyles) {
  struct Case {
    cx::Value styles;
    uint32_t style;
  };
  const Case cases[] = {
      {{0, 0x30}, 0x30},
      {0x24, 0x24},
      {{{4}, {0x20, 0}}, 0x24},
      {cx::Value(std::vector<cx::Value>{}), 0},
      {{MB_OK, MB_ICONINFORMATION, MB_TOPMOST}, MB_ICONINFORMATION | MB_TOPMOST},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    BoxRecorder boxes(IDNO);
    EXPECT_EQ(cx::MessageBox(0x1234, "the text", "the title", c.styles), IDNO);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].owner, 0x1234u);
    EXPECT_EQ(boxes.calls()[0].text, "the text");
    EXPECT_EQ(boxes.calls()[0].title, "the title");
    EXPECT_EQ(boxes.calls()[0].style, c.style);
  }
}

TEST(MessageBox, EmptyTextsAreEmptyNotMissing) {
  BoxRecorder boxes;
  cx::MessageBox(0, "", "", 0);
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].text, "");
  EXPECT_EQ(boxes.calls()[0].title, "");
}

// ---------------------------------------------------------------------------
// Starting programs

// The argument echo program is copied to a folder whose name has spaces; the
// shell must receive the file and the parameters as they are.
TEST(RunApp, HandsTheFileAndItsParametersToTheShellUnjoined) {
  std::string dir = TempPath("corvix run app dir");
  CreateDirectoryA(dir.c_str(), nullptr);
  std::string exe = dir + "\\echo args.exe";
  std::string result = dir + "\\args.txt";
  DeleteFileA(result.c_str());
  ASSERT_TRUE(
      CopyFileA((testsupport::ExeDirectory() + "\\child_args.exe").c_str(), exe.c_str(), FALSE));
  cx::RunApp(exe, "one \"two three\" &x");
  std::string args;
  for (int i = 0; i < 600 && args.empty(); ++i) {  // up to a minute
    ::Sleep(100);
    args = testsupport::ReadFileText(result);
  }
  EXPECT_EQ(args, "one\ntwo three\n&x\n");
  DeleteFileA(result.c_str());
  DeleteFileA(exe.c_str());
  RemoveDirectoryA(dir.c_str());
}

}  // namespace
