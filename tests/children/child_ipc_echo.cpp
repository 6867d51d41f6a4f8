// A second program built on the toolkit, for the tests of strings between
// programs. Its main window takes the title given on the command line. Every
// string it receives is written to standard output as "<length>:<text>\n" and
// acknowledged to the sender's main window with IPC_Ack; the string "quit"
// ends the program instead.
//
// The answer is given while a message of this program is dispatched, not from
// inside the handler: while IPC_Ack waits for the sender, the sender's next
// string may already arrive, and only an event recorded during a dispatch
// reaches the next handler.
#include <string>

#include "core/bindings.h"
#include "core/console.h"
#include "core/platform.h"
#include "corvix.h"

namespace {

HWND AckWindow = nullptr;
uint32_t AckTo = 0;

LRESULT CALLBACK AckProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_APP) {
    corvix::IPC_Ack(AckTo);
    return 0;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

void OnString() {
  std::string s = corvix::IPC_RecString();
  corvix::ConsoleWrite(std::to_string(s.size()) + ":" + s + "\n");
  if (s == "quit") corvix::CloseApp(0);
  AckTo = corvix::IpcSender;
  PostMessageA(AckWindow, WM_APP, 0, 0);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  corvix::ModuleInstance = corvix::word(instance);
  corvix::ToolkitStartup();
  std::string title = commandLine ? commandLine : "";
  corvix::Window(title, 0, 0, 240, 120);
  WNDCLASSA wc{};
  wc.lpfnWndProc = AckProc;
  wc.hInstance = instance;
  wc.lpszClassName = "CorvixEchoAck";
  RegisterClassA(&wc);
  AckWindow = CreateWindowExA(0, "CorvixEchoAck", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              instance, nullptr);
  corvix::SetHandler(corvix::MainWindow, corvix::Ipc,
                     corvix::RegisterRoutine("OnString", &OnString));
  corvix::WinMain();
}
