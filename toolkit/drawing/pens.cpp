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

namespace {

// Deletes a pen or brush that the toolkit has replaced. One still selected in
// a memory DC (NewMB leaves the current ones there) may refuse: Windows does
// not delete a selected object, so it is kept and deleted once the DC that
// holds it has gone. Wine marks it and frees it itself when it is deselected.
void RetireObject(uint32_t object) {
  if (Win32Bindings.DeleteObject(object) == 0 && IsGdiObject(object)) {
    RetiredObjects.push_back(object);
  }
}

}  // namespace

std::vector<uint32_t> RetiredObjects;

bool IsGdiObject(uint32_t object) {
  // Any GDI object answers how large its record is; a handle of none, 0.
  return object != 0 && Win32Bindings.GetObjectA(object, 0, 0) != 0;
}

void DeleteRetiredObjects() {
  std::vector<uint32_t> still;
  for (uint32_t object : RetiredObjects) {
    if (Win32Bindings.DeleteObject(object) == 0 && IsGdiObject(object)) still.push_back(object);
  }
  RetiredObjects = std::move(still);
}

void SetBrushCol(uint32_t colour) {
  // Deleting the first time (handle 0) fails; the handle is replaced all the
  // same.
  RetireObject(CurrentBrush);
  CurrentBrush = Win32Bindings.CreateSolidBrush(colour);
}

void SetPenCol(uint32_t colour) {
  RetireObject(CurrentPen);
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
