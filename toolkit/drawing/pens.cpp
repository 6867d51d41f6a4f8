// The drawing target, the current pen and brush, and the device-context
// bracket that every drawing primitive runs in.
//
// The toolkit owns one current pen and one current brush and replaces each by
// delete-then-create. A memory bitmap is selected into its memory DC only for
// the length of one drawing operation, so between operations any other DC
// (a copy, the clipboard, the printer) may select it.
#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"
#include "drawing/target.h"

namespace corvix {

void SetDrawingControl(uint32_t handle) { DrawingTarget = handle; }
void SetDrawingMB(uint32_t bitmap) { DrawingTarget = bitmap; }
void SetCanvas(uint32_t handle) { DrawingTarget = handle; }

void SetBrushCol(uint32_t colour) {
  // Deleting the first time (handle 0), or a brush still selected in a memory
  // DC, fails; the handle is replaced all the same.
  Win32Bindings.DeleteObject(CurrentBrush);
  CurrentBrush = Win32Bindings.CreateSolidBrush(colour);
}

void SetPenCol(uint32_t colour) {
  Win32Bindings.DeleteObject(CurrentPen);
  CurrentPen = Win32Bindings.CreatePen(PS_SOLID, PenSize, colour);
}

void SetPenColor(uint32_t colour) {
  PenColor = colour;
  SetBrushCol(colour);
  SetPenCol(colour);
}

void SetPenSize(int32_t width) {
  PenSize = width;
  SetPenCol(PenColor);
}

void SetDrawingFont(uint32_t font) { DrawingFont = font; }

TargetDC AcquireTargetDC() {
  TargetDC t;
  t.target = DrawingTarget;
  uint32_t memoryDC = 0;
  const size_t n = MemoryBitmapTable.size();
  // Row 1 is a placeholder and never compared; the last matching row wins.
  for (size_t k = 1; k < n; ++k) {
    if (MemoryBitmapTable[k].bitmap == t.target) memoryDC = MemoryBitmapTable[k].dc;
  }
  if (memoryDC != 0) {
    t.dc = memoryDC;
    t.memory = true;
    t.previous = Win32Bindings.SelectObject(memoryDC, t.target);
  } else {
    t.dc = Win32Bindings.GetDC(t.target);
  }
  return t;
}

void GiveBackTargetDC(const TargetDC& t) {
  if (t.memory) {
    Win32Bindings.SelectObject(t.dc, t.previous);
  } else {
    Win32Bindings.ReleaseDC(t.target, t.dc);
  }
}

}  // namespace corvix
