// Pens and brushes: the toolkit owns one current pen and one current brush and
// replaces each by delete-then-create.
#include "core/bindings.h"
#include "core/internal.h"

namespace corvix {

void SetBrushCol(uint32_t colour) {
  if (CurrentBrush) Win32Bindings.DeleteObject(CurrentBrush);
  CurrentBrush = Win32Bindings.CreateSolidBrush(colour);
}

void SetPenCol(uint32_t colour) {
  if (CurrentPen) Win32Bindings.DeleteObject(CurrentPen);
  CurrentPen = Win32Bindings.CreatePen(0 /* PS_SOLID */, PenSize, colour);
}

}  // namespace corvix
