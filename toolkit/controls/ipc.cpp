// Strings between programs built on the toolkit (WM_COPYDATA): the sender,
// and the strings that the main window procedure took in until the event loop
// publishes them.
#include <chrono>
#include <cstring>
#include <string>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

namespace {

// How long in all, and how far apart in milliseconds, a string that a
// receiver of the toolkit answered 0 is sent again. The bound is the clock's,
// not a number of tries: a try costs what the receiver takes to answer.
constexpr std::chrono::milliseconds ResendTime{5000};
constexpr uint32_t SendPause = 1;

// Whether a window is a toolkit window of another thread: only such a
// receiver answers 0 to a string that fits because its waiting strings are
// full, and only another thread can empty them while this one waits.
bool IsBusyReceiver(uint32_t window) {
  char name[16] = {};
  int32_t n = Win32Bindings.GetClassNameA(window, word(name), sizeof name);
  std::string cls(name, n > 0 ? static_cast<size_t>(n) : 0);
  if (cls != AppWindowClass && cls != "CorvixDialog") return false;
  return Win32Bindings.GetWindowThreadProcessId(window, 0) !=
         Win32Bindings.GetCurrentThreadId();
}

// Puts the text and its record where the string message points.
void FillStringMessage(const std::string& text) {
  std::memcpy(IpcTextBuffer, text.data(), text.size());
  IpcTextBuffer[text.size()] = 0;
  COPYDATASTRUCT cds;
  static_assert(sizeof cds == 12, "COPYDATASTRUCT is a 12-byte record");
  cds.dwData = IpcStringMagic;
  cds.cbData = static_cast<DWORD>(text.size() + 1);
  cds.lpData = IpcTextBuffer;
  std::memcpy(IpcCopyData, &cds, sizeof cds);
}

}  // namespace

void IPC_SendString(const Value& target, const std::string& text) {
  // The text and its zero must fit the shared buffer with room to spare, as
  // the receiver requires; a longer text is not sent at all, not cut.
  uint64_t n = static_cast<uint64_t>(text.size()) + 1;
  if (n >= IpcBufferSize) return;
  if (IpcTextBuffer == nullptr || IpcCopyData == nullptr) return;
  const uint32_t window = IsString(target)
                              ? static_cast<uint32_t>(FindWindow(target.as_text(), AppWindowClass))
                              : target.as_u32();
  // A broadcast would hand the text to every program: nothing is written or
  // sent.
  if (IsBroadcast(window)) return;

  FillStringMessage(text);
  int32_t answer = SendToWindow(window, WM_COPYDATA, MainWindow, word(IpcCopyData));
  // A receiver whose waiting strings are full answers 0: send again once it
  // has published some, answering meanwhile the messages that other threads
  // send to this one (a receiver may be sending to us at the same moment).
  // The wait is bounded: a receiver that never takes the string does not
  // hold the program for longer than that.
  const auto giveUp = std::chrono::steady_clock::now() + ResendTime;
  while (answer == 0 && std::chrono::steady_clock::now() < giveUp && IsBusyReceiver(window)) {
    Win32Bindings.Sleep(SendPause);
    MSG msg;
    Win32Bindings.PeekMessageA(word(&msg), 0, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    FillStringMessage(text);  // what ran meanwhile may have sent a string itself
    answer = SendToWindow(window, WM_COPYDATA, MainWindow, word(IpcCopyData));
  }
}

void IPC_Ack(const Value& target) { IPC_SendString(target, "ACK"); }

std::string IPC_RecString() {
  if (IpcTextBuffer == nullptr) return "";
  return TextUpToZero(reinterpret_cast<const char*>(IpcTextBuffer), IpcBufferSize);
}

int32_t AcceptString(const uint8_t* data, uint32_t size, uint32_t sender) {
  if (WaitingStrings.size() >= WaitingStringLimit || WaitingBytes + size > WaitingByteLimit)
    return 0;
  WaitingStrings.push_back(
      WaitingString{std::string(reinterpret_cast<const char*>(data), size), sender});
  WaitingBytes += size;
  return 1;
}

void QueueStringWakeUp() {
  if (StringWakeUpQueued) return;
  // A queue that is full takes nothing: the next chance posts it again.
  StringWakeUpQueued = PostMessage(MainWindow, WM_NULL, 0, 0) != 0;
}

bool IsStringWakeUp(uint32_t window, uint32_t message, uint32_t wParam, uint32_t lParam) {
  return window == MainWindow && message == WM_NULL && wParam == 0 && lParam == 0;
}

bool PublishWaitingString() {
  if (WaitingStrings.empty()) return false;
  WaitingString s = std::move(WaitingStrings.front());
  WaitingStrings.pop_front();
  WaitingBytes -= s.bytes.size();
  // The block's bytes go to the start of the buffer, the rest of which keeps
  // what it held; a block that does not end in a zero gets one after it
  // (a block is at most 8191 bytes).
  if (IpcTextBuffer) {
    size_t size = s.bytes.size();
    if (size > 0) std::memcpy(IpcTextBuffer, s.bytes.data(), size);
    if (size == 0 || IpcTextBuffer[size - 1] != 0) IpcTextBuffer[size] = 0;
  }
  IpcMessageKind = IpcStringMagic;
  IpcSender = s.sender;
  EventType = Ipc;
  EventSource = MainWindow;
  EventParam = IpcStringMagic;
  return true;
}

}  // namespace corvix
