// Memory bitmaps and the copies between bitmaps and onto windows.
//
// Every memory bitmap is made with a memory DC of its own and listed with it
// in MemoryBitmapTable. The copies never use those DCs: they make two
// temporary DCs, which works because a memory bitmap is selected into its own
// DC only while one primitive draws on it. A memory DC lives as long as its
// row: when DeleteImage drops the row, the DC goes too.
#include <cstring>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"
#include "drawing/target.h"

namespace corvix {

void CopyPixels(uint32_t dst, int32_t dstX, int32_t dstY, int32_t dstW, int32_t dstH, uint32_t src,
                int32_t srcX, int32_t srcY, int32_t srcW, int32_t srcH, uint32_t stretchMode) {
  if (srcH == dstH && srcW == dstW) {
    Win32Bindings.BitBlt(dst, dstX, dstY, srcW, srcH, src, srcX, srcY, SRCCOPY);
  } else {
    if (stretchMode != 0) Win32Bindings.SetStretchBltMode(dst, stretchMode);
    Win32Bindings.StretchBlt(dst, dstX, dstY, dstW, dstH, src, srcX, srcY, srcW, srcH, SRCCOPY);
  }
}

namespace {

// A bitmap's BITMAP record. Zeroed, so a handle that is no bitmap gives 0s.
// The call is offered 28 bytes, four beyond the record: another kind of
// object whose record takes up to 28 bytes fills it as well, and its second
// and third words read as the width and the height.
struct BitmapRecord {
  BITMAP bm;
  uint32_t spare;
};
static_assert(sizeof(BITMAP) == 24 && sizeof(BitmapRecord) == 28, "BITMAP is a 24-byte record");

BITMAP ReadBitmap(uint32_t bitmap) {
  BitmapRecord record;
  std::memset(&record, 0, sizeof record);
  Win32Bindings.GetObjectA(bitmap, sizeof record, &record);
  return record.bm;
}

}  // namespace

uint32_t NewMB(int32_t width, int32_t height) {
  uint32_t dc = Win32Bindings.GetDC(MainWindow);
  uint32_t memoryDC = Win32Bindings.CreateCompatibleDC(dc);
  // Compatible with the window's DC, not the memory DC, so the bitmap has the
  // display's colour format.
  uint32_t bitmap = Win32Bindings.CreateCompatibleBitmap(dc, width, height);
  Win32Bindings.ReleaseDC(MainWindow, dc);
  uint32_t previous = Win32Bindings.SelectObject(memoryDC, bitmap);
  // The current brush and pen stay selected in the memory DC for good.
  Win32Bindings.SelectObject(memoryDC, CurrentBrush);
  Win32Bindings.SelectObject(memoryDC, CurrentPen);
  Win32Bindings.Rectangle(memoryDC, 0, 0, width, height);
  Win32Bindings.SelectObject(memoryDC, previous);
  DrawingTarget = bitmap;
  MemoryBitmapTable.push_back(BitmapEntry{bitmap, memoryDC});
  return bitmap;
}

// Both copies stretch with COLORONCOLOR, pixel by pixel: no blending, so exact
// colours such as a colour key survive.
void CopyMB(uint32_t source, int32_t srcX, int32_t srcY, int32_t srcW, int32_t srcH,
            uint32_t destination, int32_t dstX, int32_t dstY, int32_t dstW, int32_t dstH) {
  uint32_t srcDC = Win32Bindings.CreateCompatibleDC(0);
  uint32_t previousSrc = Win32Bindings.SelectObject(srcDC, source);
  uint32_t dstDC = Win32Bindings.CreateCompatibleDC(0);
  uint32_t previousDst = Win32Bindings.SelectObject(dstDC, destination);
  CopyPixels(dstDC, dstX, dstY, dstW, dstH, srcDC, srcX, srcY, srcW, srcH, COLORONCOLOR);
  Win32Bindings.SelectObject(srcDC, previousSrc);
  Win32Bindings.DeleteDC(srcDC);
  Win32Bindings.SelectObject(dstDC, previousDst);
  Win32Bindings.DeleteDC(dstDC);
}

void CopyMBToControl(uint32_t source, int32_t srcX, int32_t srcY, int32_t srcW, int32_t srcH,
                     uint32_t control, int32_t dstX, int32_t dstY, int32_t dstW, int32_t dstH) {
  uint32_t srcDC = Win32Bindings.CreateCompatibleDC(0);
  uint32_t previousSrc = Win32Bindings.SelectObject(srcDC, source);
  uint32_t dstDC = Win32Bindings.GetDC(control);
  CopyPixels(dstDC, dstX, dstY, dstW, dstH, srcDC, srcX, srcY, srcW, srcH, COLORONCOLOR);
  Win32Bindings.SelectObject(srcDC, previousSrc);
  Win32Bindings.DeleteDC(srcDC);
  Win32Bindings.ReleaseDC(control, dstDC);
}

void CaptureControl(uint32_t control, uint32_t bitmap, int32_t whole) {
  Rect r;
  uint32_t srcDC;
  if (whole != 0) {
    r = GetWindowRect(control);
    srcDC = Win32Bindings.GetWindowDC(control);
  } else {
    r = GetClientRect(control);
    srcDC = Win32Bindings.GetDC(control);
  }
  uint32_t tempDC = Win32Bindings.CreateCompatibleDC(0);
  uint32_t previous = Win32Bindings.SelectObject(tempDC, bitmap);
  Win32Bindings.BitBlt(tempDC, 0, 0, r.right - r.left, r.bottom - r.top, srcDC, 0, 0, SRCCOPY);
  Win32Bindings.SelectObject(tempDC, previous);
  Win32Bindings.DeleteDC(tempDC);
  Win32Bindings.ReleaseDC(control, srcDC);
}

int32_t GetImageWidth(uint32_t bitmap) { return ReadBitmap(bitmap).bmWidth; }
int32_t GetImageHeight(uint32_t bitmap) { return ReadBitmap(bitmap).bmHeight; }

int32_t GetImageSize(uint32_t bitmap, int32_t which) {
  return which == SizeWidth ? GetImageWidth(bitmap) : GetImageHeight(bitmap);
}

void DeleteImage(uint32_t bitmap) {
  if (Win32Bindings.DeleteObject(bitmap) == 0) WarnMsg("Can't Delete Image!", "corvix Graphics");
  const size_t n = MemoryBitmapTable.size();
  for (size_t k = 1; k < n; ++k) {
    if (MemoryBitmapTable[k].bitmap == bitmap) MemoryBitmapTable[k].bitmap = 0;
  }
  CompactBitmapTable();
}

void CompactBitmapTable() {
  std::vector<BitmapEntry> rows = {BitmapEntry{0, 0}};
  std::vector<uint32_t> dropped;
  for (size_t k = 1; k < MemoryBitmapTable.size(); ++k) {
    if (MemoryBitmapTable[k].bitmap != 0) {
      rows.push_back(MemoryBitmapTable[k]);
    } else {
      dropped.push_back(MemoryBitmapTable[k].dc);
    }
  }
  MemoryBitmapTable = std::move(rows);
  // A dropped row's DC serves nothing any more (a row left by a failed NewMB
  // included). Another row could only share it if a program listed it twice.
  for (uint32_t dc : dropped) {
    bool shared = false;
    for (size_t k = 1; k < MemoryBitmapTable.size(); ++k) shared |= MemoryBitmapTable[k].dc == dc;
    if (!shared) ReleaseMemoryDC(dc);
  }
}

void ReleaseMemoryDC(uint32_t dc) {
  if (dc == 0) return;
  // A deleted DC holds nothing any more: the pen and brush that NewMB left in
  // it for good, if replaced since, can be deleted now.
  Win32Bindings.DeleteDC(dc);
  DeleteRetiredObjects();
}

void ReleaseMemoryDCs() {
  for (size_t k = 1; k < MemoryBitmapTable.size(); ++k) ReleaseMemoryDC(MemoryBitmapTable[k].dc);
}

}  // namespace corvix
