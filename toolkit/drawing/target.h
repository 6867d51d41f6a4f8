// The drawing layer's internal operations: obtaining and giving back the
// device context of the current drawing target.
#pragma once

#include <cstdint>
#include <vector>

namespace corvix {

// A device context obtained for DrawingTarget. For a memory bitmap, dc is the
// bitmap's own memory DC with the bitmap selected into it and `previous` is
// the bitmap the DC held before; for a window, dc comes from GetDC.
struct TargetDC {
  uint32_t target = 0;
  uint32_t dc = 0;
  bool memory = false;
  uint32_t previous = 0;
};

// Finds DrawingTarget in MemoryBitmapTable (rows 2.., the last match wins)
// and selects the bitmap into its memory DC, or else takes the window's DC.
TargetDC AcquireTargetDC();
// Takes the bitmap out of its memory DC again, or releases the window's DC.
void GiveBackTargetDC(const TargetDC& target);

// Rebuilds MemoryBitmapTable without the rows whose bitmap handle is 0; the
// memory DCs of the dropped rows are released.
void CompactBitmapTable();
// Deletes a memory DC, and then the retired pens and brushes that no DC
// holds any more.
void ReleaseMemoryDC(uint32_t dc);

// Pens and brushes that the toolkit replaced but could not delete yet,
// because a memory DC still held them.
extern std::vector<uint32_t> RetiredObjects;
void DeleteRetiredObjects();
// Whether a handle names a GDI object that exists.
bool IsGdiObject(uint32_t object);

}  // namespace corvix
