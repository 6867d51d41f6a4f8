// A second program that sends strings (WM_COPYDATA) to a test's window.
//   title <title> <text>        IPC_SendString to the main window of that title,
//                               from a main window of its own
//   one <hwnd> <text>           IPC_SendString to that window; says how many
//                               milliseconds the call held the program
//   limits <hwnd>               blocks round the size limit, sent by hand
//   fuzz <hwnd> <seed> <count>  random blocks; wParam is the block's index
//   burst <hwnd> <tag> <count>  IPC_SendString of the numbered texts 1..count
//                               of that tag, each as soon as the last returns
//   ask <hwnd> <tag> <count>    the same, but each waits up to 3 s for the
//                               receiver's IPC_Ack before the next is sent
// The last two send from a main window of their own, so that the receiver
// can answer. Every answer is written to standard output.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "core/bindings.h"
#include "core/console.h"
#include "core/platform.h"
#include "corvix.h"
#include "ipc_blocks.h"

using namespace corvix;

namespace {

LRESULT Send(uint32_t target, uint32_t wParam, uint32_t kind, const std::string& bytes) {
  COPYDATASTRUCT cds;
  cds.dwData = kind;
  cds.cbData = static_cast<DWORD>(bytes.size());
  cds.lpData = bytes.empty() ? nullptr : const_cast<char*>(bytes.data());
  return SendMessageA(reinterpret_cast<HWND>(static_cast<uintptr_t>(target)), WM_COPYDATA,
                      wParam, reinterpret_cast<LPARAM>(&cds));
}

void Say(const std::string& text) { ConsoleWrite(text + "\n"); }

// Runs the toolkit's loop until a string "ACK" is published, for at most ms.
bool WaitForAck(DWORD ms) {
  DWORD start = GetTickCount();
  while (GetTickCount() - start < ms) {
    ProcessEvent();
    if (EventType == Ipc && IPC_RecString() == "ACK") return true;
    if (EventType == 0) MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
  return false;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  ModuleInstance = word(instance);
  ToolkitStartup();
  std::istringstream in(commandLine ? commandLine : "");
  std::string mode;
  in >> mode;

  if (mode == "title") {
    std::string title, text;
    in >> title >> text;
    WindowType = WindowPopup;
    Window("IpcSender", 0, 0, 50, 50);
    Say("sender " + std::to_string(MainWindow));
    IPC_SendString(title, text);
    Say("sent");
  } else if (mode == "one") {
    uint32_t target = 0;
    std::string text;
    in >> target >> text;
    DWORD start = GetTickCount();
    IPC_SendString(target, text);
    Say("sent in " + std::to_string(GetTickCount() - start));
  } else if (mode == "limits") {
    uint32_t target = 0;
    in >> target;
    std::string fits(8190, 'a');
    fits.push_back('\0');
    const struct {
      const char* name;
      uint32_t kind;
      std::string bytes;
    } blocks[] = {
        {"8192", ipcblocks::kMagic, std::string(8192, 'x')},
        {"other", 0x12345678, std::string("0123456789")},
        {"8191", ipcblocks::kMagic, fits},
        {"unterminated", ipcblocks::kMagic, std::string(8191, 'b')},
    };
    for (const auto& b : blocks)
      Say(std::string(b.name) + " " + std::to_string(Send(target, 0, b.kind, b.bytes)));
  } else if (mode == "fuzz") {
    uint32_t target = 0, seed = 0, count = 0;
    in >> target >> seed >> count;
    for (uint32_t i = 1; i <= count; ++i) {
      ipcblocks::Block b = ipcblocks::MakeBlock(seed, i);
      Say(std::to_string(i) + " " + std::to_string(Send(target, i, b.kind, b.bytes)));
    }
    Say("done");
  } else if (mode == "burst" || mode == "ask") {
    uint32_t target = 0, count = 0;
    char tag = 'a';
    in >> target >> tag >> count;
    WindowType = WindowPopup;
    Window("IpcSender", 0, 0, 50, 50);
    uint32_t answered = 0;
    for (uint32_t i = 1; i <= count; ++i) {
      IPC_SendString(target, ipcblocks::NumberedText(tag, i));
      if (mode == "ask" && WaitForAck(3000)) ++answered;
    }
    Say("sent " + std::to_string(count) + " answered " + std::to_string(answered));
  }
  ExitProcess(0);
}
