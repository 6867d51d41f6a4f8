// Message boxes owned by the main window, and the program's end.
#include <cmath>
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

// A box that could not be shown answers 0. MessageBoxA says so with 0 on
// Windows but with -1 under Wine (its dialog failed); no button has a
// negative id, so any negative answer counts as no box.
int32_t Box(const Value& text, const Value& title, uint32_t style) {
  int32_t answer = MessageBox(MainWindow, Shown(text), Shown(title), style);
  LastMsgBoxAnswer = answer < 0 ? 0 : answer;
  return LastMsgBoxAnswer;
}

// The exit code of CloseApp: the whole part of code, truncated toward zero,
// as a 32-bit value. A code outside the 32-bit range (or no number at all)
// cannot be truncated meaningfully and ends the program with 0 or the nearest
// 32-bit value instead of undefined behaviour.
UINT ExitCode(double code) {
  if (std::isnan(code)) return 0;
  double whole = std::trunc(code);
  if (whole >= 4294967295.0) return 0xFFFFFFFFu;
  if (whole <= -2147483648.0) return 0x80000000u;
  if (whole < 0) return static_cast<UINT>(static_cast<int32_t>(whole));
  return static_cast<UINT>(whole);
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
  // Handles are unsigned: any non-zero one is a brush or bitmap of ours, the
  // placeholder rows hold 0.
  for (const ColorBrushEntry& row : ColorBrushTable) {
    if (row.brush > 0) Win32Bindings.DeleteObject(row.brush);
  }
  for (const BitmapEntry& row : MemoryBitmapTable) {
    if (row.bitmap > 0) Win32Bindings.DeleteObject(row.bitmap);
  }
  ExitProcess(ExitCode(code));
}

}  // namespace corvix
