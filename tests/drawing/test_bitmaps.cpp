// Memory bitmaps, the copies between bitmaps and onto windows, the capture of
// a window, the size queries and deletion.
#include <set>

#include "drawing_fixture.h"
#include "object_census.h"

using namespace corvix;
using namespace drawtest;

namespace {

constexpr uint32_t kRed = 0x0000FF, kBlue = 0xFF0000;

// Counts which copy calls the toolkit makes; the real calls still run.
struct CopyCalls {
  int bitBlt = 0, stretchBlt = 0, stretchMode = 0;
  uint32_t lastMode = 0;
};
CopyCalls g_calls;
decltype(Win32Bindings.BitBlt)::Fn real_BitBlt;
decltype(Win32Bindings.StretchBlt)::Fn real_StretchBlt;
decltype(Win32Bindings.SetStretchBltMode)::Fn real_SetStretchBltMode;

int32_t __stdcall CountBitBlt(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e,
                              uint32_t f, uint32_t g, uint32_t h, uint32_t i) {
  ++g_calls.bitBlt;
  return real_BitBlt(a, b, c, d, e, f, g, h, i);
}
int32_t __stdcall CountStretchBlt(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e,
                                  uint32_t f, uint32_t g, uint32_t h, uint32_t i, uint32_t j,
                                  uint32_t k) {
  ++g_calls.stretchBlt;
  return real_StretchBlt(a, b, c, d, e, f, g, h, i, j, k);
}
void __stdcall CountSetStretchBltMode(uint32_t dc, uint32_t mode) {
  ++g_calls.stretchMode;
  g_calls.lastMode = mode;
  real_SetStretchBltMode(dc, mode);
}

class CopyCounter {
 public:
  CopyCounter() {
    g_calls = CopyCalls();
    real_BitBlt = Win32Bindings.BitBlt.fn;
    real_StretchBlt = Win32Bindings.StretchBlt.fn;
    real_SetStretchBltMode = Win32Bindings.SetStretchBltMode.fn;
    Win32Bindings.BitBlt.fn = &CountBitBlt;
    Win32Bindings.StretchBlt.fn = &CountStretchBlt;
    Win32Bindings.SetStretchBltMode.fn = &CountSetStretchBltMode;
  }
  ~CopyCounter() {
    Win32Bindings.BitBlt.fn = real_BitBlt;
    Win32Bindings.StretchBlt.fn = real_StretchBlt;
    Win32Bindings.SetStretchBltMode.fn = real_SetStretchBltMode;
  }
};

// A bitmap of the test's own holding a window's client area (or its whole
// window with the frame).
uint32_t WindowContents(HWND win, int w, int h, bool whole = false) {
  HDC wdc = whole ? GetWindowDC(win) : GetDC(win);
  HBITMAP bmp = CreateCompatibleBitmap(wdc, w, h);
  HDC mdc = CreateCompatibleDC(wdc);
  HGDIOBJ old = SelectObject(mdc, bmp);
  BitBlt(mdc, 0, 0, w, h, wdc, 0, 0, SRCCOPY);
  SelectObject(mdc, old);
  DeleteDC(mdc);
  ReleaseDC(win, wdc);
  return ToNumber(bmp);
}

void FillWith(uint32_t colour, int x1, int y1, int x2, int y2) {
  SetPenSize(1);
  SetPenColor(colour);
  DrawRectangle(x1, y1, x2, y2, 1);
}

// A new memory bitmap filled black.
uint32_t BlackMB(int w, int h) {
  SetPenSize(1);
  SetPenColor(0);
  return NewMB(w, h);
}

bool Exists(uint32_t object) { return GetObjectType(ToPointer<HANDLE>(object)) != 0; }

// Deletes as Windows does: a pen or brush still selected into one of the
// toolkit's memory DCs is refused and stays (Wine would mark it and free it
// once deselected).
decltype(Win32Bindings.DeleteObject)::Fn real_DeleteObject;
int32_t __stdcall DeleteUnlessSelected(uint32_t object) {
  for (size_t k = 1; k < MemoryBitmapTable.size(); ++k) {
    HDC dc = ToPointer<HDC>(MemoryBitmapTable[k].dc);
    if (GetCurrentObject(dc, OBJ_PEN) == ToPointer<HGDIOBJ>(object) ||
        GetCurrentObject(dc, OBJ_BRUSH) == ToPointer<HGDIOBJ>(object))
      return 0;
  }
  return real_DeleteObject(object);
}

class Bitmaps : public ::testing::Test {
 protected:
  void SetUp() override {
    SetPenSize(1);
    SetPenColor(0);
  }
  void TearDown() override {
    SetPenSize(1);
    SetPenColor(0);
  }
  StateGuard guard_;
};

}  // namespace

TEST_F(Bitmaps, NewBitmapIsScreenCompatibleListedAndTheTarget) {
  const size_t rowsBefore = MemoryBitmapTable.size();
  uint32_t mb = NewMB(800, 400);
  ASSERT_NE(mb, 0u);
  ASSERT_EQ(MemoryBitmapTable.size(), rowsBefore + 1);
  EXPECT_EQ(MemoryBitmapTable.back().bitmap, mb);
  EXPECT_NE(MemoryBitmapTable.back().dc, 0u);
  EXPECT_EQ(DrawingTarget, mb);

  EXPECT_EQ(GetImageWidth(mb), 800);
  EXPECT_EQ(GetImageHeight(mb), 400);
  EXPECT_EQ(GetImageSize(mb, SizeWidth), 800);
  EXPECT_EQ(GetImageSize(mb, SizeHeight), 400);
  EXPECT_EQ(GetImageSize(mb, 1), 400) << "any other value asks for the height";

  BITMAP info = {};
  GetObjectA(ToPointer<HANDLE>(mb), sizeof info, &info);
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(info.bmBitsPixel, GetDeviceCaps(screen, BITSPIXEL));
  ReleaseDC(nullptr, screen);

  // Black pen and brush: all black.
  auto px = BitmapPixels(mb, 800, 400);
  EXPECT_EQ(std::set<uint32_t>(px.begin(), px.end()), std::set<uint32_t>{0});
  DeleteImage(mb);
  EXPECT_EQ(MemoryBitmapTable.size(), rowsBefore);
}

TEST_F(Bitmaps, NewBitmapIsFilledWithTheBrushAndOutlinedWithThePen) {
  SetPenColor(kBlue);
  SetPenSize(6);
  SetPenCol(kRed);
  uint32_t mb = NewMB(120, 60);
  EXPECT_EQ(BitmapPixel(mb, 60, 30), kBlue);
  // A wide pen's outline reaches into the picture.
  for (auto [x, y] : {std::pair{0, 30}, {2, 30}, {119, 30}, {60, 0}, {60, 59}}) {
    EXPECT_EQ(BitmapPixel(mb, x, y), kRed) << x << "," << y;
  }
  EXPECT_EQ(BitmapPixel(mb, 5, 30), kBlue);
  DeleteImage(mb);
}

TEST_F(Bitmaps, EqualSizesAreBlockCopiedOtherSizesStretched) {
  struct Case {
    int dstW, dstH;
    bool stretched;
  };
  const Case cases[] = {{40, 20, false}, {40, 30, true}, {80, 20, true}, {20, 10, true}};
  uint32_t src = NewMB(40, 20);
  FillWith(kRed, 0, 0, 20, 20);
  FillWith(kBlue, 20, 0, 40, 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dstW) + "x" + std::to_string(c.dstH));
    uint32_t dst = BlackMB(100, 50);
    {
      CopyCounter counter;
      CopyMB(src, 0, 0, 40, 20, dst, 5, 5, c.dstW, c.dstH);
      EXPECT_EQ(g_calls.bitBlt, c.stretched ? 0 : 1);
      EXPECT_EQ(g_calls.stretchBlt, c.stretched ? 1 : 0);
      EXPECT_EQ(g_calls.stretchMode, c.stretched ? 1 : 0);
      if (c.stretched) {
        EXPECT_EQ(g_calls.lastMode, 3u) << "COLORONCOLOR";
      }
    }
    EXPECT_EQ(BitmapPixel(dst, 5, 5), kRed);
    EXPECT_EQ(BitmapPixel(dst, 5 + c.dstW - 1, 5 + c.dstH - 1), kBlue);
    EXPECT_EQ(BitmapPixel(dst, 4, 4), 0u);
    EXPECT_EQ(BitmapPixel(dst, 5 + c.dstW, 5), 0u);
    DeleteImage(dst);
  }
  // A part of the source lands where it is asked to.
  uint32_t dst = BlackMB(100, 50);
  CopyMB(src, 18, 0, 4, 20, dst, 50, 10, 4, 20);
  EXPECT_EQ(BitmapPixel(dst, 51, 15), kRed);
  EXPECT_EQ(BitmapPixel(dst, 52, 15), kBlue);
  EXPECT_EQ(BitmapPixel(dst, 54, 15), 0u);
  DeleteImage(dst);
  DeleteImage(src);
}

// The gadget's path: an 800x400 frame stretched onto a 400x200 client area.
// COLORONCOLOR drops pixels instead of combining them, so every pixel that
// arrives is one of the source's colours exactly (the black colour key
// included), also where the source alternates pixel by pixel.
TEST_F(Bitmaps, StretchedCopiesKeepExactColours) {
  const uint32_t checkA = 0x30C0F0, checkB = 0x0CF00F;  // AND and OR differ from both
  const uint32_t stripes[] = {0x000000, 0x010203, 0xFEFDFC, 0x123456};
  uint32_t src = NewMB(800, 400);
  FillWith(0xFF00FF, 0, 0, 800, 400);
  FillWith(checkA, 0, 0, 64, 64);
  SetPenColor(checkB);
  for (int y = 0; y < 64; ++y)
    for (int x = (y & 1); x < 64; x += 2) DrawPoint(x, y);
  for (int i = 0; i < 4; ++i) FillWith(stripes[i], 400 + i * 100, 0, 500 + i * 100, 400);
  const std::set<uint32_t> allowed = {0xFF00FF,   checkA,     checkB,    stripes[0],
                                      stripes[1], stripes[2], stripes[3]};

  auto onlySourceColours = [&](const std::vector<uint32_t>& px) {
    std::set<uint32_t> seen(px.begin(), px.end());
    for (uint32_t c : seen) EXPECT_TRUE(allowed.count(c)) << std::hex << "colour " << c;
  };

  HWND win = MakeWindow(100, 600, 400, 200);
  ASSERT_NE(win, nullptr);
  CopyMBToControl(src, 0, 0, 800, 400, ToNumber(win), 0, 0, 400, 200);
  uint32_t shown = WindowContents(win, 400, 200);
  auto px = BitmapPixels(shown, 400, 200);
  onlySourceColours(px);
  std::set<uint32_t> checker;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) checker.insert(px[y * 400 + x]);
  EXPECT_TRUE(checker.count(checkA) || checker.count(checkB));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(px[100 * 400 + 225 + i * 50], stripes[i]) << i;
  DeleteObject(ToPointer<HANDLE>(shown));

  // Enlarged and shrunk by uneven factors between memory bitmaps.
  for (auto [w, h] : {std::pair{1200, 600}, {333, 177}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    uint32_t dst = NewMB(w, h);
    CopyMB(src, 0, 0, 800, 400, dst, 0, 0, w, h);
    onlySourceColours(BitmapPixels(dst, w, h));
    EXPECT_EQ(BitmapPixel(dst, w * 9 / 16, h / 2), stripes[0]);
    DeleteImage(dst);
  }
  DeleteImage(src);
}

TEST_F(Bitmaps, CaptureCopiesTheClientAreaOrTheWholeWindow) {
  HWND win = MakeWindow(600, 600, 160, 120, false, WS_OVERLAPPEDWINDOW);
  ASSERT_NE(win, nullptr);
  RECT wr, cr;
  GetWindowRect(win, &wr);
  GetClientRect(win, &cr);
  POINT origin = {0, 0};
  ClientToScreen(win, &origin);
  const int ox = origin.x - wr.left, oy = origin.y - wr.top;
  ASSERT_GT(oy, 0) << "the window has a caption";

  SetCanvas(ToNumber(win));
  FillWith(kRed, 0, 0, cr.right, cr.bottom);
  FillWith(kBlue, 10, 10, 30, 20);

  // Client area into a bigger bitmap: the picture sits at its top-left
  // corner and the rest keeps the bitmap's own pixels.
  uint32_t mb = BlackMB(cr.right + 50, cr.bottom + 50);
  CaptureControl(ToNumber(win), mb, 0);
  EXPECT_EQ(BitmapPixel(mb, 0, 0), kRed);
  EXPECT_EQ(BitmapPixel(mb, 15, 15), kBlue);
  EXPECT_EQ(BitmapPixel(mb, cr.right - 1, cr.bottom - 1), kRed);
  EXPECT_EQ(BitmapPixel(mb, cr.right + 10, 5), 0u);

  // The whole window: frame and caption first, the client area at its offset.
  const int ww = wr.right - wr.left, wh = wr.bottom - wr.top;
  uint32_t whole = NewMB(ww, wh);
  CaptureControl(ToNumber(win), whole, 7);
  EXPECT_EQ(BitmapPixel(whole, ox + 15, oy + 15), kBlue);
  EXPECT_EQ(BitmapPixel(whole, ox, oy), kRed);
  EXPECT_NE(BitmapPixel(whole, ww / 2, oy / 2), kRed) << "the caption";
  uint32_t frame = WindowContents(win, ww, wh, true);
  EXPECT_EQ(BitmapPixels(whole, ww, wh), BitmapPixels(frame, ww, wh));
  DeleteObject(ToPointer<HANDLE>(frame));

  // A smaller bitmap keeps what fits.
  uint32_t small = NewMB(20, 20);
  CaptureControl(ToNumber(win), small, 0);
  EXPECT_EQ(BitmapPixel(small, 15, 15), kBlue);
  EXPECT_EQ(BitmapPixel(small, 5, 5), kRed);
  DeleteImage(small);
  DeleteImage(whole);
  DeleteImage(mb);
}

TEST_F(Bitmaps, DeletingABitmapDropsAllItsRowsAndItsDrawing) {
  MessageBoxRecorder boxes;
  uint32_t keep = NewMB(10, 10);
  uint32_t mb = NewMB(10, 10);
  // A second row for the same bitmap is dropped as well.
  MemoryBitmapTable.push_back(BitmapEntry{mb, MemoryBitmapTable.back().dc});
  const size_t rows = MemoryBitmapTable.size();
  DeleteImage(mb);
  EXPECT_TRUE(boxes.calls().empty());
  EXPECT_EQ(GetObjectType(ToPointer<HANDLE>(mb)), 0u);
  ASSERT_EQ(MemoryBitmapTable.size(), rows - 2);
  EXPECT_EQ(MemoryBitmapTable.back().bitmap, keep);
  EXPECT_EQ(MemoryBitmapTable[0].bitmap, 0u);
  EXPECT_EQ(DrawingTarget, mb) << "the target still names the old handle";
  // It is no window either, so a primitive draws nothing.
  DrawPoint(1, 1);
  EXPECT_EQ(GetPixelColor(1, 1), 0xFFFFFFFFu);
  EXPECT_EQ(GetImageWidth(mb), 0) << "no bitmap, no size";
  DeleteImage(keep);
}

TEST_F(Bitmaps, DeletingSomethingThatIsNoBitmapWarnsAndStillCompacts) {
  MessageBoxRecorder boxes;
  HDC spare = CreateCompatibleDC(nullptr);
  MemoryBitmapTable.push_back(BitmapEntry{0, ToNumber(spare)});
  const size_t rows = MemoryBitmapTable.size();
  DeleteImage(0x7654321);
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].text, "Can't Delete Image!");
  EXPECT_EQ(boxes.calls()[0].title, "corvix Graphics");
  EXPECT_EQ(boxes.calls()[0].style, 0x30u);
  EXPECT_EQ(boxes.calls()[0].owner, MainWindow);
  EXPECT_EQ(MemoryBitmapTable.size(), rows - 1) << "the row with handle 0 is gone";
  DeleteDC(spare);
}

// A bitmap that cannot be made leaves a row {0, memory DC}; until a deletion
// compacts the table, a target of 0 draws into that memory DC (whose own
// bitmap is 1x1) instead of onto the screen.
TEST_F(Bitmaps, FailedBitmapLeavesARowThatTargetZeroMatches) {
  MessageBoxRecorder boxes;
  const size_t rows = MemoryBitmapTable.size();
  uint32_t mb = NewMB(100000, 100000);  // 40 GB: more than the process can hold
  EXPECT_EQ(mb, 0u);
  ASSERT_EQ(MemoryBitmapTable.size(), rows + 1);
  EXPECT_EQ(MemoryBitmapTable.back().bitmap, 0u);
  EXPECT_NE(MemoryBitmapTable.back().dc, 0u);
  EXPECT_EQ(DrawingTarget, 0u);
  EXPECT_EQ(GetPixelColor(500, 500), 0xFFFFFFFFu) << "outside the 1x1 bitmap";
  DeleteImage(0);  // warns: 0 is no bitmap
  EXPECT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(MemoryBitmapTable.size(), rows);
  EXPECT_NE(GetPixelColor(500, 500), 0xFFFFFFFFu) << "the screen again";
}

// DeleteImage takes the bitmap's memory DC with it, and the pen and brush that
// only that DC still held: over many bitmaps nothing grows, whether the pen
// and brush were replaced while each bitmap lived or not. The table keeps
// rows for live bitmaps only.
TEST_F(Bitmaps, DeletingMemoryBitmapsGrowsNothing) {
  const size_t rows = MemoryBitmapTable.size();
  for (bool replacePen : {false, true}) {
    SCOPED_TRACE(replacePen ? "SetPenColor in between" : "NewMB and DeleteImage");
    uint32_t colour = 0;
    testsupport::Census grown = testsupport::GrowthOver(5, 20, [&] {
      uint32_t mb = NewMB(40, 30);
      DrawRectangle(0, 0, 10, 10, 1);
      if (replacePen) SetPenColor(++colour);
      DeleteImage(mb);
    });
    EXPECT_EQ(grown.gdi(), 0) << grown.Text();
    EXPECT_EQ(MemoryBitmapTable.size(), rows);
  }
}

// Where deleting a pen or brush still selected into a memory DC is refused,
// the toolkit deletes the one it replaced once no memory DC holds it.
TEST_F(Bitmaps, AReplacedPenAndBrushGoWithTheLastMemoryDCHoldingThem) {
  uint32_t first = NewMB(10, 10), second = NewMB(10, 10);
  uint32_t pen = CurrentPen, brush = CurrentBrush;
  real_DeleteObject = Win32Bindings.DeleteObject.fn;
  SlotSwap<decltype(Win32Bindings.DeleteObject)> swap(Win32Bindings.DeleteObject,
                                                      &DeleteUnlessSelected);
  SetPenColor(0x123456);
  ASSERT_TRUE(Exists(pen) && Exists(brush)) << "both memory DCs hold them";
  DeleteImage(first);
  EXPECT_TRUE(Exists(pen) && Exists(brush)) << "the second memory DC still holds them";
  DeleteImage(second);
  EXPECT_FALSE(Exists(pen));
  EXPECT_FALSE(Exists(brush));
}
