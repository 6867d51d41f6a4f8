// A program that starts the toolkit and then makes its first window the way
// its first argument asks, so tests can watch what only a fresh process shows:
// the main window's style for each window type, the implicit main window, and
// the fatal start-up failures.
//   styles T M     WindowType T, WindowTopMost M; prints the created styles
//   parent         a window chosen as parent before the first window
//   implicit       a control before any window
//   noroutine      the routine "WndProc" is missing
//   register       the class "CorvixDialog" is already registered
//   create         CreateWindowExA fails for the main window
//   implicitfail   the same, for the implicit main window of a control
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "core/bindings.h"
#include "core/console.h"
#include "core/internal.h"
#include "core/platform.h"
#include "corvix.h"

using namespace corvix;

namespace {

uint32_t CreatedStyle = 0, CreatedExStyle = 0;
HWND CreatedParent = nullptr;
bool Captured = false;  // the first creation after a reset is kept

LRESULT CALLBACK Hook(int code, WPARAM w, LPARAM l) {
  if (code == HCBT_CREATEWND && !Captured) {
    Captured = true;
    const CREATESTRUCTA* cs = reinterpret_cast<CBT_CREATEWNDA*>(l)->lpcs;
    CreatedStyle = static_cast<uint32_t>(cs->style);
    CreatedExStyle = cs->dwExStyle;
    CreatedParent = cs->hwndParent;
  }
  return CallNextHookEx(nullptr, code, w, l);
}

void Print(const std::string& s) { ConsoleWrite(s); }

std::string Hex(uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08X", v);
  return buf;
}

uint32_t BogusWindow() { return 0x7FFF0; }  // a handle that names no window

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  ModuleInstance = word(instance);
  ToolkitStartup();
  std::istringstream args(commandLine ? commandLine : "");
  std::string what;
  args >> what;
  HHOOK hook = SetWindowsHookExA(WH_CBT, &Hook, nullptr, GetCurrentThreadId());

  if (what == "styles") {
    args >> WindowType >> WindowTopMost;
    uint32_t h = Window("Styled", 10, 20, 300, 200);
    Print("style=" + Hex(CreatedStyle) + " ex=" + Hex(CreatedExStyle) + " readex=" +
          Hex(static_cast<uint32_t>(GetWindowLongA(reinterpret_cast<HWND>(h), GWL_EXSTYLE))) +
          " main=" + std::to_string(MainWindow == h) + "\n");
  } else if (what == "parent") {
    HWND outer = CreateWindowExA(0, "STATIC", "outer", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600,
                                 400, nullptr, nullptr, nullptr, nullptr);
    Captured = false;
    SetParentWindow(word(outer));
    WindowType = WindowPopup;
    uint32_t h = Window("Inside", 5, 5, 200, 100);
    Print("style=" + Hex(CreatedStyle) + " ex=" + Hex(CreatedExStyle) +
          " parent=" + std::to_string(CreatedParent == outer) +
          " realparent=" + std::to_string(GetParent(reinterpret_cast<HWND>(h)) == outer) +
          " main=" + std::to_string(MainWindow == h) + "\n");
  } else if (what == "implicit") {
    uint32_t b = Control(PushButton, "B", 10, 10, 80, 24);
    RECT r;
    GetWindowRect(reinterpret_cast<HWND>(MainWindow), &r);
    char text[64] = {};
    GetWindowTextA(reinterpret_cast<HWND>(MainWindow), text, sizeof text);
    const ControlEntry& row2 = ControlTable.size() > 1 ? ControlTable[1] : ControlTable[0];
    Print(std::string("title=") + text + " rect=" + std::to_string(r.left) + "," +
          std::to_string(r.top) + "," + std::to_string(r.right - r.left) + "," +
          std::to_string(r.bottom - r.top) + " rows=" + std::to_string(ControlTable.size()) +
          " row1=" + std::to_string(ControlTable[0].Handle == MainWindow) + "," +
          std::to_string(ControlTable[0].ControlType) +
          " row2=" + std::to_string(row2.Handle == b && b != 0) + "," +
          std::to_string(row2.Parent == MainWindow) + "," + std::to_string(row2.ControlType) +
          " parentwindow=" + std::to_string(ParentWindow == MainWindow) +
          " style=" + Hex(CreatedStyle) + "\n");
  } else if (what == "noroutine") {
    RoutineTable[routine_id("WndProc")].name = "RenamedWndProc";
    Window("Never", 0, 0, 100, 100);
    Print("survived\n");
  } else if (what == "register") {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = instance;
    wc.lpszClassName = "CorvixDialog";
    RegisterClassExA(&wc);
    Window("Never", 0, 0, 100, 100);
    Print("survived\n");
  } else if (what == "create") {
    SetParentWindow(BogusWindow());
    Window("Never", 0, 0, 100, 100);
    Print("survived\n");
  } else if (what == "implicitfail") {
    SetParentWindow(BogusWindow());
    Control(PushButton, "Never", 0, 0, 10, 10);
    Print("survived\n");
  }
  UnhookWindowsHookEx(hook);
  ExitProcess(0);
}
