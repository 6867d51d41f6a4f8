// Message boxes owned by the main window, and the program's end.
#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

void WarnMsg(const Value& text, const Value& title) {
  std::string t = text.as_text(), c = title.as_text();
  LastMsgBoxAnswer = Win32Bindings.MessageBoxA(MainWindow, t.c_str(), c.c_str(), 0x30);
}

void CloseApp(double code) {
  ExitProcess(static_cast<UINT>(static_cast<int32_t>(code)));
}

}  // namespace corvix
