// Strings sent to other programs built on the toolkit (WM_COPYDATA). The
// receiving side is the main window procedure.
#include <cstring>
#include <string>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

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

  std::memcpy(IpcTextBuffer, text.data(), text.size());
  IpcTextBuffer[text.size()] = 0;

  COPYDATASTRUCT cds;
  static_assert(sizeof cds == 12, "COPYDATASTRUCT is a 12-byte record");
  cds.dwData = IpcStringMagic;
  cds.cbData = static_cast<DWORD>(n);
  cds.lpData = IpcTextBuffer;
  std::memcpy(IpcCopyData, &cds, sizeof cds);

  SendToWindow(window, WM_COPYDATA, MainWindow, word(IpcCopyData));
}

void IPC_Ack(const Value& target) { IPC_SendString(target, "ACK"); }

std::string IPC_RecString() {
  if (IpcTextBuffer == nullptr) return "";
  return TextUpToZero(reinterpret_cast<const char*>(IpcTextBuffer), IpcBufferSize);
}

}  // namespace corvix
