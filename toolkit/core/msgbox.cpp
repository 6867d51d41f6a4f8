// Message boxes owned by the main window, and the program's end.
#include <cstdio>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

namespace {

// A number given in place of a text is shown in decimal.
Value Shown(const Value& v) {
  if (!v.is_number()) return v;
  char buf[32];
  std::snprintf(buf, sizeof buf, NumberFormat.c_str(), static_cast<int>(v.as_int()));
  return std::string(buf);
}

int32_t Box(const Value& text, const Value& title, uint32_t style) {
  LastMsgBoxAnswer = MessageBox(MainWindow, Shown(text), Shown(title), style);
  return LastMsgBoxAnswer;
}

}  // namespace

void WarnMsg(const Value& text, const Value& title) { Box(text, title, 0x30); }

void InfoMsg(const Value& text, const Value& title) { Box(text, title, 0x40); }

int32_t AskMsg(const Value& text, const Value& title) {
  return Box(text, title, 0x24) == IDYES ? 1 : 0;
}

void CloseApp(double code) {
  FreeBlock(MessageBuffer);
  FreeBlock(SpareBuffer);
  FreeBlock(WideStringBuffer);
  FreeBlock(IpcTextBuffer);
  FreeBlock(IpcCopyData);
  Win32Bindings.DeleteObject(CurrentPen);
  Win32Bindings.DeleteObject(CurrentBrush);
  for (const ColorBrushEntry& row : ColorBrushTable) {
    if (static_cast<int32_t>(row.brush) > 0) Win32Bindings.DeleteObject(row.brush);
  }
  for (const BitmapEntry& row : MemoryBitmapTable) {
    if (static_cast<int32_t>(row.bitmap) > 0) Win32Bindings.DeleteObject(row.bitmap);
  }
  ExitProcess(static_cast<UINT>(static_cast<int32_t>(code)));
}

}  // namespace corvix
