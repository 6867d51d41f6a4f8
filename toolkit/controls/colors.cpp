// Control colours and fonts. Ordinary controls keep their colours in their
// row, where the window procedure's WM_CTLCOLOR answers find them; list views
// and rich-edit controls paint themselves and are told by message.
#include <cmath>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

namespace {

// red + 256 x green + 65536 x blue, exact, held at the ends of the 64-bit
// range. Each term is split into a signed high and an unsigned low 32-bit half
// (v = high x 2^32 + low); the sums of the halves cannot overflow.
int64_t SaturatedRGB(int64_t red, int64_t green, int64_t blue) {
  auto high = [](int64_t v) { return v >> 32; };
  auto low = [](int64_t v) { return static_cast<int64_t>(static_cast<uint64_t>(v) & 0xFFFFFFFFu); };
  int64_t h = high(red) + 256 * high(green) + 65536 * high(blue);
  int64_t l = low(red) + 256 * low(green) + 65536 * low(blue);
  h += l >> 32;
  l &= 0xFFFFFFFF;
  if (h > INT32_MAX) return INT64_MAX;
  if (h < INT32_MIN) return INT64_MIN;
  return static_cast<int64_t>((static_cast<uint64_t>(h) << 32) | static_cast<uint64_t>(l));
}

}  // namespace

// Nothing is masked or clamped: an excess spills into the next component.
// Each argument becomes a 64-bit integer first (Value::as_int).
int64_t MakeRGB(double red, double green, double blue) {
  return SaturatedRGB(Value(red).as_int(), Value(green).as_int(), Value(blue).as_int());
}

void SetColor(uint32_t control, uint32_t textColour, uint32_t backColour) {
  LastBackColor = backColour;
  const int32_t i = GetControlIndex(control);
  if (i <= 0) return;
  const int32_t type = ControlTable[i - 1].ControlType;

  if (type == ListView) {
    SendToWindow(control, LVM_SETBKCOLOR, 0, backColour);
    SendToWindow(control, LVM_SETTEXTBKCOLOR, 0, backColour);
    SendToWindow(control, LVM_SETTEXTCOLOR, 0, textColour);
    return;
  }

  if (type == RichEdit) {
    PostToWindow(control, EM_SETBKGNDCOLOR, 0, backColour);
    SetTextColor(control, textColour);
  } else {
    // A drop-down list's own list first, found by the window that the
    // drop-down list names, never by its place in the table.
    if (type == DropDownList) {
      const int32_t list = OwnListRow(control);
      if (list > 0) SetColor(ControlTable[list - 1].Handle, textColour, backColour);
    }
    if (textColour == NoColor) textColour = Win32Bindings.GetSysColor(COLOR_WINDOWTEXT);
    uint32_t brush;
    if (backColour != NoColor) {
      brush = Win32Bindings.CreateSolidBrush(backColour);
      if (brush != 0) ColorBrushTable.push_back(ColorBrushEntry{control, brush});
    } else {
      backColour = Win32Bindings.GetSysColor(COLOR_BTNFACE);
      brush = Win32Bindings.GetSysColorBrush(COLOR_BTNFACE);
    }
    ControlEntry& row = ControlTable[i - 1];
    row.BackBrush = brush;
    row.TextColor = textColour;
    row.BackColor = backColour;
    // The control has painted with its new brush: the brushes made for it
    // before are used by nothing now.
    RedrawWindow(control);
    ReleaseControlBrushes(control, brush);
    return;
  }
  RedrawWindow(control);
}

void ReleaseControlBrushes(uint32_t control, uint32_t keep) {
  if (ColorBrushTable.empty()) return;
  std::vector<ColorBrushEntry> kept;
  std::vector<uint32_t> released;
  kept.push_back(ColorBrushTable[0]);  // the placeholder row, whatever it holds
  for (size_t r = 1; r < ColorBrushTable.size(); ++r) {
    const ColorBrushEntry& e = ColorBrushTable[r];
    if (e.control == control && e.brush != keep && e.brush != 0) {
      released.push_back(e.brush);
    } else {
      kept.push_back(e);
    }
  }
  if (released.empty()) return;
  ColorBrushTable = kept;
  // A row that still names one answers with the system's colours from now
  // on, rather than with a brush that is gone.
  for (ControlEntry& row : ControlTable) {
    if (row.Handle != control) continue;
    for (uint32_t b : released) {
      if (row.BackBrush == b) row.BackBrush = 0;
    }
  }
  for (uint32_t b : released) Win32Bindings.DeleteObject(b);
}

void SetRefresh(uint32_t window) { RedrawWindow(window); }

// A window's own font is left alone: the font goes to its tooltip control.
void SetFont(uint32_t control, uint32_t font) {
  const int32_t i = GetControlIndex(control);
  if (i <= 0) return;
  const ControlEntry& row = ControlTable[i - 1];
  const uint32_t target = IsTopLevelRow(row.ControlType) ? row.ToolTipWindow : control;
  SendToWindow(target, WM_SETFONT, font, 1);
}

void SetFixedFont(uint32_t control) { SetFont(control, FixedFont); }

}  // namespace corvix
