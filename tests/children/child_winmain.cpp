// A program that enters one of the toolkit's event loops, so tests can watch
// how the loops end from outside. Its first argument chooses the case:
//   nowindow   WinMain before any window exists
//   close      WinMain; the main window gets WM_CLOSE (CloseAsEvent 0)
//   quit       WinMain with CloseAsEvent 1; a WM_QUIT is waiting
//   game       WinGame without a window; an idle handler ends the program
// Message boxes and the deletions of CloseApp are written to standard output.
#include <cstdio>
#include <string>

#include "core/bindings.h"
#include "core/console.h"
#include "core/platform.h"
#include "corvix.h"

using namespace corvix;

namespace {

decltype(Win32Bindings.DeleteObject)::Fn RealDeleteObject;

int32_t __stdcall RecordingMessageBox(uint32_t owner, uint32_t text, uint32_t title,
                                      uint32_t style) {
  char buf[512];
  std::snprintf(buf, sizeof buf, "box owner=%u style=0x%x title=[%s] text=[%s]\n", owner, style,
                reinterpret_cast<const char*>(static_cast<uintptr_t>(title)),
                reinterpret_cast<const char*>(static_cast<uintptr_t>(text)));
  ConsoleWrite(buf);
  return IDOK;
}

int32_t __stdcall RecordingDeleteObject(uint32_t object) {
  ConsoleWrite("DeleteObject\n");
  return RealDeleteObject(object);
}

void OnClose() { ConsoleWrite("close handler\n"); }
void OnDefault() { ConsoleWrite("default handler\n"); }

int IdlePasses = 0;
void OnIdle() {
  if (EventType == 0 && EventSource == 0 && EventParam == 0) ++IdlePasses;
  if (IdlePasses == 5) {
    ConsoleWrite("idle 5\n");
    CloseApp(5);
  }
}

void DrainQueue() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  ModuleInstance = word(instance);
  ToolkitStartup();
  Win32Bindings.MessageBoxA.fn = &RecordingMessageBox;
  RealDeleteObject = Win32Bindings.DeleteObject.fn;
  Win32Bindings.DeleteObject.fn = &RecordingDeleteObject;
  std::string arg = commandLine ? commandLine : "";

  if (arg == "nowindow") {
    corvix::WinMain();
  } else if (arg == "close") {
    WindowType = WindowPopup;
    Window("close", 10, 10, 200, 100);
    SetHandler(MainWindow, Close, RegisterRoutine("OnClose", &OnClose));
    PostMessage(MainWindow, WM_CLOSE, 0, 0);
    corvix::WinMain();
  } else if (arg == "quit") {
    WindowType = WindowPopup;
    CloseAsEvent = 1;
    Window("quit", 10, 10, 200, 100);
    DrainQueue();
    SetHandler(0, Default, RegisterRoutine("OnDefault", &OnDefault));
    Win32Bindings.PostQuitMessage(0);
    corvix::WinMain();
  } else if (arg == "game") {
    SetHandler(0, Default, RegisterRoutine("OnIdle", &OnIdle));
    WinGame();
  }
  ConsoleWrite("loop returned\n");
  ExitProcess(9);
}
