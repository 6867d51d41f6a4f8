// Drawing primitives, checked by reading pixels back from real memory
// bitmaps and windows.
#include <algorithm>
#include <functional>

#include "drawing_fixture.h"

using namespace corvix;
using namespace drawtest;

namespace {

constexpr uint32_t kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00, kYellow = 0x00FFFF;
constexpr int kSide = 400;

class Primitives : public ::testing::Test {
 protected:
  void SetUp() override {
    SetPenSize(1);
    SetPenColor(0);
    mb_ = NewMB(kSide, kSide);
  }
  void TearDown() override {
    DeleteImage(mb_);
    SetPenSize(1);
    SetPenColor(0);
  }
  // Fills the whole bitmap with one colour.
  void Fill(uint32_t colour) {
    SetPenSize(1);
    SetPenColor(colour);
    SetCanvas(mb_);
    DrawRectangle(0, 0, kSide, kSide, 1);
  }
  // A pen of one colour and width and a brush of another; PenColor ends up
  // as the brush colour.
  void PenAndBrush(uint32_t pen, int width, uint32_t brush) {
    SetPenColor(brush);
    SetPenSize(width);
    SetPenCol(pen);
  }
  uint32_t Px(int x, int y) { return BitmapPixel(mb_, x, y); }
  std::vector<uint32_t> All() { return BitmapPixels(mb_, kSide, kSide); }

  StateGuard guard_;
  uint32_t mb_ = 0;
};

struct Probe {
  int x, y;
  enum { Pen, Fill, Background } what;
};

struct ShapeCase {
  const char* name;
  std::function<void(int32_t filled)> draw;
  std::vector<Probe> probes;
};

}  // namespace

// A 5-pixel red pen and a blue brush on a green background: the outline is
// red, the inside blue when filled and still green when not.
TEST_F(Primitives, ShapesFilledAndHollowWithPenWidthAndColour) {
  const std::vector<ShapeCase> cases = {
      {"rectangle",
       [](int32_t f) { DrawRectangle(100, 100, 300, 300, f); },
       {{100, 200, Probe::Pen},
        {98, 200, Probe::Pen},
        {102, 200, Probe::Pen},
        {200, 100, Probe::Pen},
        {299, 200, Probe::Pen},
        {200, 299, Probe::Pen},
        {200, 200, Probe::Fill},
        {106, 106, Probe::Fill},
        {94, 200, Probe::Background},
        {306, 200, Probe::Background}}},
      {"ellipse",
       [](int32_t f) { DrawEllipse(100, 150, 300, 250, f); },
       {{200, 150, Probe::Pen},
        {100, 200, Probe::Pen},
        {200, 200, Probe::Fill},
        {110, 160, Probe::Background},
        {200, 140, Probe::Background}}},
      {"circle",
       [](int32_t f) { DrawCircle(200, 200, 80, f); },
       {{200, 120, Probe::Pen},
        {120, 200, Probe::Pen},
        {200, 200, Probe::Fill},
        {130, 130, Probe::Background},
        {200, 110, Probe::Background}}},
      {"polygon",
       [](int32_t f) {
         DrawPolygon({100, 300, 300, 300, 200, 100}, f);
       },
       {{200, 300, Probe::Pen},
        {200, 100, Probe::Pen},
        {200, 250, Probe::Fill},
        {110, 110, Probe::Background},
        {200, 310, Probe::Background}}},
  };
  for (const auto& c : cases) {
    for (int32_t filled : {1, 0, 7}) {
      SCOPED_TRACE(std::string(c.name) + " filled " + std::to_string(filled));
      Fill(kGreen);
      PenAndBrush(kRed, 5, kBlue);
      SetCanvas(mb_);
      c.draw(filled);
      for (const Probe& p : c.probes) {
        uint32_t want = p.what == Probe::Pen          ? kRed
                        : p.what == Probe::Background ? kGreen
                        : filled                      ? kBlue
                                                      : kGreen;
        EXPECT_EQ(Px(p.x, p.y), want) << "at " << p.x << "," << p.y;
      }
    }
  }
}

TEST_F(Primitives, CircleIsTheEllipseOfItsBoundingSquare) {
  Fill(kGreen);
  PenAndBrush(kRed, 1, kBlue);
  SetCanvas(mb_);
  DrawCircle(200, 200, 160, 1);
  // Ellipse(40, 40, 360, 360): the right and bottom edges are exclusive.
  for (auto [x, y] : {std::pair{200, 40}, {40, 200}, {359, 200}, {200, 359}}) {
    EXPECT_EQ(Px(x, y), kRed) << x << "," << y;
  }
  for (auto [x, y] : {std::pair{200, 39}, {39, 200}, {360, 200}, {200, 360}, {45, 45}}) {
    EXPECT_EQ(Px(x, y), kGreen) << x << "," << y;
  }
  EXPECT_EQ(Px(200, 200), kBlue);
}

TEST_F(Primitives, PolygonTakesWholePairsOfTruncatedCoordinates) {
  Fill(kGreen);
  PenAndBrush(kRed, 1, kBlue);
  SetCanvas(mb_);
  const auto before = All();
  DrawPolygon(Value(std::vector<Value>{}), 1);
  EXPECT_EQ(All(), before) << "an empty list draws nothing";

  // Five numbers: a two-vertex polygon from the first four, the last unused.
  DrawPolygon({20, 10, 200, 10, 350}, 1);
  EXPECT_EQ(Px(20, 10), kRed);
  EXPECT_EQ(Px(150, 10), kRed);
  EXPECT_EQ(Px(250, 10), kGreen);
  EXPECT_EQ(Px(100, 11), kGreen);

  // Fractions are truncated toward zero: the same pixels as the integers.
  DrawPolygon({10.9, 50.2, 200.7, 50.9, 100.5, 150.1}, 1);
  const auto withFractions = All();
  Fill(kGreen);
  PenAndBrush(kRed, 1, kBlue);
  SetCanvas(mb_);
  DrawPolygon({20, 10, 200, 10}, 1);
  DrawPolygon({10, 50, 200, 50, 100, 150}, 1);
  EXPECT_EQ(All(), withFractions);
  EXPECT_EQ(Px(100, 80), kBlue);
}

TEST_F(Primitives, LinesUseThePenAndExcludeTheirLastPoint) {
  Fill(kGreen);
  PenAndBrush(kRed, 1, kBlue);
  SetCanvas(mb_);
  DrawLine(10, 300, 390, 300);
  EXPECT_EQ(Px(10, 300), kRed);
  EXPECT_EQ(Px(389, 300), kRed);
  EXPECT_EQ(Px(390, 300), kGreen);
  EXPECT_EQ(Px(200, 301), kGreen);

  const auto before = All();
  DrawMultiLine(Value(std::vector<Value>{}));
  EXPECT_EQ(All(), before) << "an empty list draws nothing";

  SetPenSize(3);
  SetPenCol(kRed);
  DrawMultiLine({{10, 320, 100, 320}, {10, 340, 10, 390}});
  EXPECT_EQ(Px(50, 320), kRed);
  EXPECT_EQ(Px(50, 321), kRed);  // 3 pixels wide
  EXPECT_EQ(Px(10, 360), kRed);
  EXPECT_EQ(Px(50, 330), kGreen);
}

TEST_F(Primitives, PointsAreDrawnInPenColorAndReadBack) {
  Fill(kGreen);
  SetPenColor(0x123456);
  SetCanvas(mb_);
  DrawPoint(7, 8);
  EXPECT_EQ(GetPixelColor(7, 8), 0x123456u);
  EXPECT_EQ(Px(7, 8), 0x123456u);
  // SetPenCol alone does not change the colour of points.
  SetPenCol(0xABCDEF);
  DrawPoint(9, 9);
  EXPECT_EQ(GetPixelColor(9, 9), 0x123456u);
  EXPECT_EQ(GetPixelColor(8, 8), kGreen);
  // Outside the bitmap GetPixel answers CLR_INVALID.
  EXPECT_EQ(GetPixelColor(-1, 5), 0xFFFFFFFFu);
  EXPECT_EQ(GetPixelColor(kSide, 5), 0xFFFFFFFFu);
}

TEST_F(Primitives, TextIsDrawnInDrawingFontAndPenColorOverATransparentBackground) {
  struct Box {
    int left = kSide, top = kSide, right = -1, bottom = -1, count = 0;
  };
  auto textBox = [&](const std::vector<uint32_t>& px) {
    Box b;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        if (px[y * kSide + x] == kGreen) continue;
        b.left = std::min(b.left, x);
        b.top = std::min(b.top, y);
        b.right = std::max(b.right, x);
        b.bottom = std::max(b.bottom, y);
        if (px[y * kSide + x] == kYellow) ++b.count;
      }
    }
    return b;
  };
  uint32_t big = NewFont("Tahoma", 36, 1, 0, 0);
  ASSERT_NE(big, 0u);

  Box boxes[2];
  const uint32_t fonts[2] = {DefaultFont, big};
  for (int i = 0; i < 2; ++i) {
    Fill(kGreen);
    SetPenColor(kYellow);
    SetDrawingFont(fonts[i]);
    SetCanvas(mb_);
    DrawString(20, 30, "Wg");
    auto px = All();
    boxes[i] = textBox(px);
    const int w = GetStringSize(0, "Wg", fonts[i], SizeWidth);
    const int h = GetStringSize(0, "Wg", fonts[i], SizeHeight);
    SCOPED_TRACE(i == 0 ? "default font" : "big font");
    EXPECT_GT(boxes[i].count, 0) << "text pixels in PenColor";
    // Everything drawn lies in the text's box; the cells are not filled.
    EXPECT_GE(boxes[i].left, 20);
    EXPECT_GE(boxes[i].top, 30);
    EXPECT_LT(boxes[i].right, 20 + w);
    EXPECT_LT(boxes[i].bottom, 30 + h);
    int greenInBox = 0;
    for (int y = 30; y < 30 + h; ++y)
      for (int x = 20; x < 20 + w; ++x) greenInBox += px[y * kSide + x] == kGreen;
    EXPECT_GT(greenInBox, 0);
  }
  // The big font's glyphs reach far further than the default font's.
  EXPECT_GT(boxes[1].bottom - boxes[1].top, 2 * (boxes[0].bottom - boxes[0].top));
  // The font stays selected in the bitmap's memory DC.
  EXPECT_EQ(GetCurrentObject(MemoryDCOf(mb_), OBJ_FONT), ToPointer<HANDLE>(big));
  SetDrawingFont(DefaultFont);
  DeleteObject(ToPointer<HANDLE>(big));
}

// The same scene drawn on a window and on a memory bitmap gives the same
// pixels.
TEST_F(Primitives, AWindowTargetGetsTheSamePixelsAsABitmap) {
  constexpr int w = 200, h = 150;
  HWND win = MakeWindow(700, 300, w, h);
  ASSERT_NE(win, nullptr);
  uint32_t small = NewMB(w, h);
  auto scene = [] {
    SetPenSize(3);
    SetPenColor(kBlue);
    SetPenCol(kRed);
    DrawRectangle(10, 10, 190, 140, 1);
    DrawCircle(100, 75, 40, 0);
    DrawLine(0, 0, 199, 149);
    DrawPolygon({20, 130, 60, 100, 90, 130}, 1);
    SetPenColor(kYellow);
    DrawPoint(5, 145);
  };
  SetCanvas(small);
  scene();
  SetCanvas(ToNumber(win));
  scene();

  // Read the window through a copy of its client area.
  uint32_t copy = NewMB(w, h);
  HDC wdc = GetDC(win);
  HDC mdc = CreateCompatibleDC(wdc);
  HGDIOBJ old = SelectObject(mdc, ToPointer<HBITMAP>(copy));
  BitBlt(mdc, 0, 0, w, h, wdc, 0, 0, SRCCOPY);
  SelectObject(mdc, old);
  DeleteDC(mdc);
  ReleaseDC(win, wdc);

  EXPECT_EQ(BitmapPixels(copy, w, h), BitmapPixels(small, w, h));
  EXPECT_EQ(WindowPixel(win, 150, 100), kBlue);
  EXPECT_EQ(WindowPixel(win, 5, 145), kYellow);
  DeleteImage(copy);
  DeleteImage(small);
}

TEST_F(Primitives, StringSizeMeasuresInTheGivenFont) {
  uint32_t font = NewFont("Tahoma", 20, 0, 0, 0);
  ASSERT_NE(font, 0u);
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, ToPointer<HANDLE>(font));
  TEXTMETRICA tm = {};
  GetTextMetricsA(screen, &tm);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);

  const int one = GetStringSize(0, "W", font, SizeWidth);
  EXPECT_GT(one, 0);
  EXPECT_EQ(GetStringSize(0, "WWW", font, SizeWidth), 3 * one);
  EXPECT_EQ(GetStringSize(0, "", font, SizeWidth), 0);
  EXPECT_EQ(GetStringSize(0, "W", font, SizeHeight), tm.tmHeight);
  EXPECT_EQ(GetStringSize(0, "W", font, 12345), tm.tmHeight) << "any other value asks for a height";
  EXPECT_GT(one, GetStringSize(0, "W", DefaultFont, SizeWidth));
  // A window that gives no DC measures nothing, and nothing breaks.
  EXPECT_EQ(GetStringSize(0xDEAD0, "W", font, SizeWidth), 0);
  DeleteObject(ToPointer<HANDLE>(font));
}
