// Window classes and top-level windows: the main window and, for every later
// Window call, a dialog window.
#include <string>

#include "core/bindings.h"
#include "core/console.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

namespace {

// An icon resource that no program built on the toolkit supplies, so both
// classes come without an icon; windows get theirs from the icon operations.
const char* const kClassIconName = "CORVIXNOCLASSICON";

[[noreturn]] void StartupFailure(const char* text) {
  ConsoleWrite(text);
  Win32Bindings.Sleep(5000);
  ExitProcess(1);
}

}  // namespace

int32_t CentredPosition(int32_t screenSize, int32_t windowSize) {
  // floor(screen / 2 - size / 2) with exact halves is floor((screen - size) / 2).
  return static_cast<int32_t>(FloorDiv(int64_t{screenSize} - windowSize, 2));
}

// Every top-level window accepts dropped files and has a raised edge; the
// framed ones also let the dialog manager step into their children.
constexpr uint32_t kPlainEx = WS_EX_WINDOWEDGE | WS_EX_ACCEPTFILES;
constexpr uint32_t kFramedEx = WS_EX_CONTROLPARENT | kPlainEx;

WindowStyles TopLevelStyles(int32_t windowType, bool dialog) {
  switch (windowType) {
    case WindowFixed:
      return {WS_BORDER | WS_MINIMIZEBOX | WS_SYSMENU, kFramedEx};
    case WindowNoMinimize:
      return {WS_BORDER | WS_SYSMENU, kFramedEx};
    case WindowNoSysMenu:
      return {WS_BORDER, kFramedEx};
    case WindowPopupFrame:
      return {WS_POPUP | WS_DLGFRAME, WS_EX_CLIENTEDGE | kPlainEx};
    case WindowPopup:
      return {WS_POPUP, kPlainEx};
    default:
      return {dialog ? static_cast<uint32_t>(WS_BORDER) : 0u, kPlainEx};
  }
}

uint32_t RegisterWinClass(const std::string& name) {
  int32_t id = routine_id("WndProc");
  if (id < 0) {
    ConsoleWrite("routine_id failed!\n");
    ExitProcess(1);
  }
  WNDCLASSEXA wc{};
  static_assert(sizeof wc == 48, "WNDCLASSEXA is a 48-byte record");
  wc.cbSize = sizeof wc;
  wc.style = CS_VREDRAW | CS_HREDRAW;
  wc.lpfnWndProc = reinterpret_cast<WNDPROC>(static_cast<uintptr_t>(call_back(id)));
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.hInstance = nullptr;
  wc.hIcon = reinterpret_cast<HICON>(
      static_cast<uintptr_t>(Win32Bindings.LoadIconA(ModuleInstance, kClassIconName)));
  wc.hCursor =
      reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(Win32Bindings.LoadCursorA(0, IDC_ARROW)));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(ClassBackground));
  wc.lpszMenuName = nullptr;
  wc.lpszClassName = name.c_str();
  wc.hIconSm = wc.hIcon;
  uint32_t atom = Win32Bindings.RegisterClassExA(&wc);
  if (atom == 0) StartupFailure("Couldn't register class\n");
  return atom;
}

uint32_t CreateMainWindow(const std::string& cls, const std::string& title, int32_t x, int32_t y,
                          int32_t cx, int32_t cy, uint32_t style, uint32_t exStyle) {
  // A parent chosen before the first window makes the main window its child.
  if (ParentWindow > 0) style = WS_CHILD | WS_OVERLAPPEDWINDOW;
  uint32_t h = Win32Bindings.CreateWindowExA(exStyle, cls.c_str(), title.c_str(), style, x, y, cx,
                                             cy, ParentWindow, 0, 0, 0);
  if (h == 0) StartupFailure("Couldn't CreateWindow\n");
  MainWindow = h;
  ParentWindow = h;

  ControlTable[0] = MakeRow(h, x, y, cx, cy, 0, 0, MainWindowEntry, 0);
  // The window's own tooltip lives in its row.
  uint32_t tt = MakeOwnToolTip();
  ControlTable[0].ToolTipWindow = tt;

  Win32Bindings.ShowWindow(h, SW_SHOWNORMAL);
  Win32Bindings.UpdateWindow(h);
  // The window was created without a text: WndProc answers WM_NCCREATE itself.
  SetText(h, title, 0);
  DrawingTarget = h;
  return h;
}

uint32_t Window(const std::string& title, int32_t x, int32_t y, int32_t cx, int32_t cy) {
  if (x == -1) x = CentredPosition(ScreenWidth(), cx);
  if (y == -1) y = CentredPosition(ScreenHeight(), cy);
  if (MainWindow != 0) {
    uint32_t h = Control(DialogWindow, title, x, y, cx, cy);
    ParentWindow = h;
    return h;
  }
  WindowStyles s = TopLevelStyles(WindowType, false);
  if (WindowTopMost != 0) s.exStyle |= WS_EX_TOPMOST;
  RegisterWinClass("CorvixDialog");
  RegisterWinClass(AppWindowClass);
  uint32_t h = CreateMainWindow(AppWindowClass, title, x, y, cx, cy, s.style, s.exStyle);
  SendMessage(h, WM_SETFONT, DefaultFont, 1);
  return h;
}

}  // namespace corvix
