// A second program built on the toolkit, for the tests of strings between
// programs. Its main window takes the title given on the command line. Every
// string it receives is written to standard output as "<length>:<text>\n" and
// acknowledged to the sender's main window with IPC_Ack; the string "quit"
// ends the program instead.
#include <string>

#include "core/bindings.h"
#include "core/console.h"
#include "core/platform.h"
#include "corvix.h"

namespace {

void OnString() {
  std::string s = corvix::IPC_RecString();
  corvix::ConsoleWrite(std::to_string(s.size()) + ":" + s + "\n");
  if (s == "quit") corvix::CloseApp(0);
  corvix::IPC_Ack(corvix::IpcSender);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  corvix::ModuleInstance = corvix::word(instance);
  corvix::ToolkitStartup();
  std::string title = commandLine ? commandLine : "";
  corvix::Window(title, 0, 0, 240, 120);
  corvix::SetHandler(corvix::MainWindow, corvix::Ipc,
                     corvix::RegisterRoutine("OnString", &OnString));
  corvix::WinMain();
}
