// Fonts from a face name and a size in points, and the font dialog.
//
// Points and pixels are converted with the vertical resolution of a DC of
// the main window (the screen's before the main window exists).
#include <cstdint>
#include <cstring>
#include <string>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

namespace {

int32_t MainWindowDpi() {
  uint32_t dc = Win32Bindings.GetDC(MainWindow);
  int32_t dpi = GetDeviceCaps(dc, LOGPIXELSY);
  Win32Bindings.ReleaseDC(MainWindow, dc);
  return dpi;
}

}  // namespace

uint32_t NewFont(const std::string& face, int32_t size, int32_t bold, int32_t italic,
                 int32_t underline) {
  std::string copy = face;
  if (size < 4) size = 8;
  uint32_t weight = bold != 0 ? FW_BOLD : FW_DONTCARE;
  int32_t dpi = MainWindowDpi();
  // Two pixels below the exact point size: 10 points at 96 dpi give -11.
  // A huge size is held at the end of the 32-bit range, keeping its sign: a
  // positive height would ask for a cell height instead of a character height.
  const int32_t height = Saturate32(-FloorDiv(static_cast<int64_t>(size) * dpi, 72) + 2);
  return Win32Bindings.CreateFontA(height, 0, 0, 0, weight, italic, underline, 0, DEFAULT_CHARSET,
                                   OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                                   VARIABLE_PITCH | FF_DONTCARE, copy.c_str());
}

Value ChooseFont() {
  Value result = {0, 0, 0, 0, 0};
  static_assert(sizeof(CHOOSEFONTA) == 60 && sizeof(LOGFONTA) == 60, "record layouts");
  char style[128] = {};
  CHOOSEFONTA cf = {};
  LOGFONTA lf = {};  // all zero: no face or size preselected
  cf.lStructSize = sizeof cf;
  cf.hwndOwner = reinterpret_cast<HWND>(static_cast<uintptr_t>(MainWindow));
  cf.lpLogFont = &lf;
  cf.Flags = CF_SCALABLEONLY | CF_BOTH | CF_USESTYLE | CF_INITTOLOGFONTSTRUCT;  // 0x200C3
  cf.lpszStyle = style;
  if (Win32Bindings.ChooseFontA(&cf) != 0) {
    int32_t dpi = MainWindowDpi();
    // A negative height (the character height) gives the smallest whole
    // number of points at or above the exact size. Without a resolution
    // there is no size to give.
    int64_t points = dpi > 0 ? -FloorDiv(static_cast<int64_t>(lf.lfHeight) * 72, dpi) : 0;
    std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof lf.lfFaceName));
    result = Value{Value(face), Value(static_cast<int32_t>(points)),
                   Value(static_cast<uint32_t>(lf.lfWeight)), Value(static_cast<int>(lf.lfItalic)),
                   Value(static_cast<int>(lf.lfUnderline))};
  }
  return result;
}

}  // namespace corvix
