// Message boxes owned by the main window, and the program's end.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

namespace {

// The parts of a number format that takes one whole number: the literal texts
// around the conversion ("%%" already made one "%") and the conversion itself
// without a length, such as "%-5.3x".
struct NumberConversion {
  std::string before, spec, after;
  char type = 'd';
};

// Widths and precisions have at most this many digits: a number is shown in a
// message box, not in a page of padding.
constexpr int kMostSizeDigits = 3;

bool ReadSize(const std::string& f, size_t& i) {
  size_t start = i;
  while (i < f.size() && f[i] >= '0' && f[i] <= '9') ++i;
  return i - start <= kMostSizeDigits;
}

// Accepts a format only when it takes exactly one whole number: one d, i, u,
// x, X or o conversion with optional flags, width and precision, and "%%"
// anywhere else. Nothing else of printf is let through.
bool ParseNumberFormat(const std::string& f, NumberConversion& out) {
  bool found = false;
  std::string* literal = &out.before;
  for (size_t i = 0; i < f.size();) {
    if (f[i] != '%') {
      literal->push_back(f[i++]);
      continue;
    }
    if (i + 1 < f.size() && f[i + 1] == '%') {
      literal->push_back('%');
      i += 2;
      continue;
    }
    if (found) return false;
    size_t start = i++;
    while (i < f.size() && f[i] != '\0' && std::strchr("-+ #0", f[i])) ++i;
    if (!ReadSize(f, i)) return false;
    if (i < f.size() && f[i] == '.') {
      ++i;
      if (!ReadSize(f, i)) return false;
    }
    if (i >= f.size() || f[i] == '\0' || !std::strchr("diuxXo", f[i])) return false;
    out.spec = f.substr(start, i - start);
    out.type = f[i++];
    found = true;
    literal = &out.after;
  }
  return found;
}

}  // namespace

std::string WholeNumberText(const Value& v) {
  if (v.is_int()) return v.as_text();
  const double whole = std::trunc(v.as_real());
  if (!std::isfinite(whole)) return "0";
  // A whole number's text has every digit of it, however large.
  return Value(whole).as_text();
}

std::string FormatNumber(const std::string& format, const Value& v) {
  NumberConversion c;
  if (!ParseNumberFormat(format, c)) c = NumberConversion{"", "%", "", 'd'};
  int64_t n = 0;
  if (v.is_int()) {
    n = v.as_int();
  } else {
    const double whole = std::trunc(v.as_real());
    // Beyond 64 bits no conversion takes the number: its decimal digits.
    if (std::isfinite(whole) && !(whole > -9223372036854775808.0 && whole < 9223372036854775808.0))
      return c.before + WholeNumberText(v) + c.after;
    if (std::isfinite(whole)) n = static_cast<int64_t>(whole);
  }
  // Width and precision are at most 999 each: the digits fit with room to spare.
  char buf[2100];
  if (InInt32Range(n)) {
    // The 32-bit number that "%d" and its kin take, so that "%x" of -1 is
    // still ffffffff.
    const std::string spec = c.spec + c.type;
    std::snprintf(buf, sizeof buf, spec.c_str(), static_cast<int>(n));
  } else {
    const std::string spec = c.spec + "ll" + c.type;
    std::snprintf(buf, sizeof buf, spec.c_str(), static_cast<long long>(n));
  }
  return c.before + buf + c.after;
}

namespace {

// A number given in place of a text is shown with NumberFormat.
Value Shown(const Value& v) {
  if (!v.is_number()) return v;
  return FormatNumber(NumberFormat, v);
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
  if (whole >= 0) return static_cast<UINT>(whole);
  // Below 0: the 32-bit value, held at -2147483648.
  return static_cast<UINT>(TruncSaturate32(whole));
}

}  // namespace

void WarnMsg(const Value& text, const Value& title) { Box(text, title, MB_ICONEXCLAMATION); }

void InfoMsg(const Value& text, const Value& title) { Box(text, title, MB_ICONINFORMATION); }

int32_t AskMsg(const Value& text, const Value& title) {
  return Box(text, title, MB_ICONQUESTION | MB_YESNO) == IDYES ? 1 : 0;
}

void CloseApp(double code) {
  FreeBlock(MessageBuffer);
  FreeBlock(SpareBuffer);
  FreeBlock(WideStringBuffer);
  FreeBlock(IpcTextBuffer);
  FreeBlock(IpcCopyData);
  std::deque<WaitingString>().swap(WaitingStrings);
  WaitingBytes = 0;
  Win32Bindings.DeleteObject(CurrentPen);
  Win32Bindings.DeleteObject(CurrentBrush);
  // Handles are unsigned: any non-zero one is a brush or bitmap of ours, the
  // placeholder rows hold 0.
  for (const ColorBrushEntry& row : ColorBrushTable) {
    if (row.brush > 0) Win32Bindings.DeleteObject(row.brush);
  }
  // A memory bitmap put on the clipboard is the clipboard's, and outlives
  // the program there.
  for (const BitmapEntry& row : MemoryBitmapTable) {
    if (row.bitmap > 0 && !IsClipboardsBitmap(row.bitmap)) Win32Bindings.DeleteObject(row.bitmap);
  }
  // The memory DCs, and the icons the toolkit loaded for windows and buttons
  // that some place still shows.
  ReleaseMemoryDCs();
  ReleaseToolkitImages();
  ExitProcess(ExitCode(code));
}

}  // namespace corvix
