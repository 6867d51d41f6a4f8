#include <gtest/gtest.h>
#include <set>
#include <string>
#include <type_traits>

#include "child.h"
#include "core/bindings.h"
#include "core/platform.h"
#include "corvix.h"

using namespace corvix;
using testsupport::RunChild;

TEST(Bindings, EveryExportIsBoundOnThisPlatform) {
  int missing = 0;
#define CHECK_SLOT(lib, name, R, ...)                    \
  if (!Win32Bindings.name.bound()) {                     \
    ADD_FAILURE() << #name " is not bound";              \
    ++missing;                                           \
  }
  CORVIX_WIN32_BINDINGS(CHECK_SLOT)
#undef CHECK_SLOT
  EXPECT_EQ(missing, 0);
}

TEST(Bindings, ResultKindsAreSignedOrUnsigned) {
  HWND w = CreateWindowExA(0, "STATIC", "kinds", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  // A window long with the top bit set reads back as a large unsigned value.
  uint32_t style = Win32Bindings.GetWindowLongA(w, GWL_STYLE);
  EXPECT_GE(style, 0x80000000u);
  HWND list = CreateWindowExA(0, "LISTBOX", "", WS_CHILD, 0, 0, 10, 10, w, nullptr, nullptr,
                              nullptr);
  ASSERT_NE(list, nullptr);
  // LB_ERR from a list box comes back as -1.
  int32_t r = Win32Bindings.SendMessageA(list, LB_GETTEXTLEN, 5, 0);
  EXPECT_EQ(r, -1);
  DestroyWindow(w);
}

template <typename R, typename... A>
char ResultKind(const Slot<R(A...)>&) {
  if constexpr (std::is_void_v<R>) {
    return 'P';
  } else if constexpr (std::is_unsigned_v<R>) {
    return 'U';
  } else {
    return 'S';
  }
}

// Every export has the result kind it is listed with: the unsigned ones and
// the procedures by name, all others signed.
TEST(Bindings, EachExportHasTheResultKindItIsListedWith) {
  const std::set<std::string> unsigned_results = {
      "PrintDlgA", "LoadIconA", "LoadCursorA", "LoadImageA", "RegisterClassExA",
      "CreateWindowExA", "DefWindowProcA", "GetDesktopWindow", "GetActiveWindow", "GetDC",
      "GetWindowDC", "GetSysColorBrush", "GetForegroundWindow", "ChildWindowFromPoint",
      "GetWindowLongA", "SetWindowLongA", "GetSysColor", "AppendMenuA", "CheckMenuItem",
      "CreateMenu", "DestroyMenu", "EnableMenuItem", "SetMenu", "CreatePopupMenu",
      "TrackPopupMenu", "SetClipboardData", "GetStockObject", "CreateSolidBrush",
      "SelectObject", "CreateCompatibleDC", "CreateCompatibleBitmap", "CreatePen", "GetPixel",
      "SetPixel", "CreateFontA", "TextOutA", "CreateDCA", "CreateToolhelp32Snapshot",
      "SHBrowseForFolderA", "SHGetPathFromIDList"};
  const std::set<std::string> procedures = {
      "ShowWindow", "UpdateWindow", "TranslateMessage", "DispatchMessageA", "DrawTextA",
      "EndPaint", "PostQuitMessage", "keybd_event", "FillRect", "MoveWindow", "PrintWindow",
      "SetProcessDefaultLayout", "SetBkMode", "SetTextColor", "SetBkColor", "Rectangle",
      "Ellipse", "SetDCBrushColor", "SetDCPenColor", "MoveToEx", "LineTo", "Polyline",
      "Polygon", "SetStretchBltMode", "PlaySound", "GetVersionExA", "Sleep", "SetWindowTheme"};
  size_t unsigned_seen = 0, procedures_seen = 0;
#define CHECK_KIND(lib, name, ...)                                          \
  {                                                                         \
    const std::string n = #name;                                            \
    const char want = unsigned_results.count(n) ? 'U' : procedures.count(n) ? 'P' : 'S'; \
    unsigned_seen += want == 'U';                                           \
    procedures_seen += want == 'P';                                         \
    EXPECT_EQ(ResultKind(Win32Bindings.name), want) << n;                   \
  }
  CORVIX_WIN32_BINDINGS(CHECK_KIND)
#undef CHECK_KIND
  // Every name above is a binding.
  EXPECT_EQ(unsigned_seen, unsigned_results.size());
  EXPECT_EQ(procedures_seen, procedures.size());
}

TEST(Bindings, AllPresentMeansSilentStartup) {
  auto r = RunChild("child_startup.exe");
  EXPECT_EQ(r.exit_code, 0u);
  EXPECT_EQ(r.output, "");
  EXPECT_LT(r.seconds, 4.0);
}

// A missing library is simulated for real with a DLL override, which Wine
// reads from the Unix environment of the process it starts; a Windows parent
// cannot set it for its child. Those cases live in
// tests/scripts/test_missing_library.sh.
