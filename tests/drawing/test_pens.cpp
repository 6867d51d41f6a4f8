// The drawing target, the current pen and brush, and the device-context rule
// every primitive follows: nothing the toolkit selects stays selected, and
// drawing holds no new GDI objects.
#include <functional>

#include "drawing_fixture.h"
#include "gdi_counter.h"

using namespace corvix;
using namespace drawtest;

namespace {

LOGPEN PenOf(uint32_t pen) {
  LOGPEN lp = {};
  GetObjectA(ToPointer<HANDLE>(pen), sizeof lp, &lp);
  return lp;
}

LOGBRUSH BrushOf(uint32_t brush) {
  LOGBRUSH lb = {};
  GetObjectA(ToPointer<HANDLE>(brush), sizeof lb, &lb);
  return lb;
}

using testsupport::GdiCounter;
testsupport::GdiCounts& Counts() { return GdiCounter::counts(); }

struct NamedPrimitive {
  const char* name;
  std::function<void()> draw;
};

// One call of every primitive that draws on DrawingTarget.
std::vector<NamedPrimitive> AllPrimitives() {
  return {
      {"DrawCircle filled", [] { DrawCircle(50, 40, 20, 1); }},
      {"DrawCircle hollow", [] { DrawCircle(50, 40, 20, 0); }},
      {"DrawRectangle filled", [] { DrawRectangle(5, 5, 60, 50, 1); }},
      {"DrawRectangle hollow", [] { DrawRectangle(5, 5, 60, 50, 0); }},
      {"DrawEllipse filled", [] { DrawEllipse(10, 10, 90, 50, 1); }},
      {"DrawEllipse hollow", [] { DrawEllipse(10, 10, 90, 50, 0); }},
      {"DrawPolygon filled",
       [] {
         DrawPolygon({10, 10, 80, 20, 40, 70}, 1);
       }},
      {"DrawPolygon hollow",
       [] {
         DrawPolygon({10, 10, 80, 20, 40, 70}, 0);
       }},
      {"DrawLine", [] { DrawLine(0, 0, 99, 79); }},
      {"DrawMultiLine",
       [] {
         DrawMultiLine({{0, 0, 10, 10}, {10, 10, 90, 5}});
       }},
      {"DrawPoint", [] { DrawPoint(3, 4); }},
      {"GetPixelColor", [] { GetPixelColor(3, 4); }},
      {"DrawString", [] { DrawString(2, 2, "Corvix"); }},
  };
}

struct Selection {
  HGDIOBJ pen, brush, bitmap, font;
};
Selection SelectedIn(HDC dc) {
  return {GetCurrentObject(dc, OBJ_PEN), GetCurrentObject(dc, OBJ_BRUSH),
          GetCurrentObject(dc, OBJ_BITMAP), GetCurrentObject(dc, OBJ_FONT)};
}

}  // namespace

// Runs first, before any test changes the pen or the brush.
TEST(DrawingState, StartupGivesBlackOnePixelPenAndBlackBrush) {
  LOGPEN pen = PenOf(CurrentPen);
  EXPECT_EQ(pen.lopnStyle, static_cast<UINT>(PS_SOLID));
  EXPECT_EQ(pen.lopnWidth.x, 1);
  EXPECT_EQ(pen.lopnColor, 0u);
  LOGBRUSH brush = BrushOf(CurrentBrush);
  EXPECT_EQ(brush.lbStyle, static_cast<UINT>(BS_SOLID));
  EXPECT_EQ(brush.lbColor, 0u);
  EXPECT_EQ(PenColor, 0u);
  EXPECT_EQ(PenSize, 1);
  EXPECT_EQ(DrawingTarget, 0u);
  EXPECT_EQ(DrawingFont, DefaultFont);
  EXPECT_EQ(HollowBrush, ToNumber(GetStockObject(NULL_BRUSH)));
  ASSERT_EQ(MemoryBitmapTable.size(), 1u);
  EXPECT_EQ(MemoryBitmapTable[0].bitmap, 0u);
  EXPECT_EQ(MemoryBitmapTable[0].dc, 0u);
}

TEST(DrawingState, TheThreeTargetSettersSetTheSameTarget) {
  StateGuard guard;
  SetDrawingControl(0x1111);
  EXPECT_EQ(DrawingTarget, 0x1111u);
  SetDrawingMB(0x2222);
  EXPECT_EQ(DrawingTarget, 0x2222u);
  SetCanvas(0x3333);
  EXPECT_EQ(DrawingTarget, 0x3333u);
  uint32_t font = ToNumber(GetStockObject(ANSI_FIXED_FONT));
  SetDrawingFont(font);
  EXPECT_EQ(DrawingFont, font);
}

TEST(DrawingState, PenColourAndSizeInteract) {
  StateGuard guard;
  SetPenSize(1);
  SetPenColor(0x0000FF);
  EXPECT_EQ(PenColor, 0x0000FFu);
  EXPECT_EQ(PenOf(CurrentPen).lopnColor, 0x0000FFu);
  EXPECT_EQ(BrushOf(CurrentBrush).lbColor, 0x0000FFu);

  // SetPenCol changes the pen only; the pixel colour stays PenColor.
  SetPenCol(0x00FF00);
  EXPECT_EQ(PenColor, 0x0000FFu);
  EXPECT_EQ(PenOf(CurrentPen).lopnColor, 0x00FF00u);
  EXPECT_EQ(BrushOf(CurrentBrush).lbColor, 0x0000FFu);
  uint32_t mb = NewMB(20, 20);
  DrawPoint(5, 5);
  EXPECT_EQ(BitmapPixel(mb, 5, 5), 0x0000FFu);

  // SetPenSize re-makes the pen in PenColor: the SetPenCol colour is lost.
  SetPenSize(4);
  LOGPEN pen = PenOf(CurrentPen);
  EXPECT_EQ(pen.lopnWidth.x, 4);
  EXPECT_EQ(pen.lopnColor, 0x0000FFu);
  EXPECT_EQ(PenSize, 4);

  SetPenSize(1);
  SetPenColor(0);
  DeleteImage(mb);
}

TEST(DrawingState, ReplacingPenAndBrushDeletesTheOldOnesBrushFirst) {
  StateGuard guard;
  SetPenColor(0x102030);
  uint32_t oldPen = CurrentPen, oldBrush = CurrentBrush;
  {
    GdiCounter counter(true);  // with the log of what is made
    SetPenColor(0x405060);
    EXPECT_EQ(Counts().log, (std::vector<std::string>{"brush", "pen"}));
    EXPECT_EQ(Counts().deleted(), 2);
    EXPECT_EQ(counter.held(), 0);
  }
  EXPECT_EQ(GetObjectType(ToPointer<HANDLE>(oldPen)), 0u);
  EXPECT_EQ(GetObjectType(ToPointer<HANDLE>(oldBrush)), 0u);
  EXPECT_NE(CurrentPen, oldPen);
  SetPenColor(0);
}

TEST(DrawingRule, LaterOfTwoRowsWithTheSameBitmapIsUsed) {
  StateGuard guard;
  uint32_t mb = NewMB(40, 20);
  HDC first = MemoryDCOf(mb);
  HDC second = CreateCompatibleDC(nullptr);
  MemoryBitmapTable.push_back(BitmapEntry{mb, ToNumber(second)});
  HGDIOBJ font = GetStockObject(ANSI_FIXED_FONT);
  SetDrawingFont(ToNumber(font));
  SetCanvas(mb);
  DrawString(0, 0, "x");
  // DrawString leaves the font in the DC it drew through.
  EXPECT_EQ(GetCurrentObject(second, OBJ_FONT), font);
  EXPECT_NE(GetCurrentObject(first, OBJ_FONT), font);
  MemoryBitmapTable.pop_back();
  DeleteDC(second);
  DeleteImage(mb);
}

TEST(DrawingRule, TargetZeroDrawsOnTheScreen) {
  StateGuard guard;
  SetPenColor(0x3366CC);
  SetCanvas(0);
  DrawPoint(1913, 1071);
  EXPECT_EQ(GetPixelColor(1913, 1071), 0x3366CCu);
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetPixel(screen, 1913, 1071), 0x3366CCu);
  ReleaseDC(nullptr, screen);
  SetPenColor(0);
}

TEST(DrawingRule, ControlTargetPaintsItsClientAreaOnly) {
  StateGuard guard;
  HWND top = MakeWindow(40, 40, 200, 150);
  HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 50, 40, 100, 60, top,
                               nullptr, nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  PumpMessages();
  auto tableBefore = MemoryBitmapTable;
  SetPenColor(0x0000FF);
  SetDrawingControl(ToNumber(child));
  DrawRectangle(0, 0, 100, 60, 1);
  EXPECT_EQ(WindowPixel(child, 50, 30), 0x0000FFu);
  EXPECT_EQ(WindowPixel(top, 100, 70), 0x0000FFu);  // the same spot seen from the parent
  EXPECT_EQ(WindowPixel(top, 20, 20), 0u);          // outside the control: untouched
  ASSERT_EQ(MemoryBitmapTable.size(), tableBefore.size());
  for (size_t k = 0; k < tableBefore.size(); ++k) {
    EXPECT_EQ(MemoryBitmapTable[k].bitmap, tableBefore[k].bitmap);
    EXPECT_EQ(MemoryBitmapTable[k].dc, tableBefore[k].dc);
  }
  SetPenColor(0);
}

// After every primitive the memory DC holds its default bitmap again and the
// pen and brush NewMB left; a window DC that keeps its selections (CS_OWNDC)
// holds what it held before. Only DrawString leaves its font.
TEST(DrawingRule, NothingTheToolkitSelectsStaysSelected) {
  StateGuard guard;
  SetPenSize(1);
  SetPenColor(0);
  uint32_t mb = NewMB(100, 80);
  HDC memoryDC = MemoryDCOf(mb);
  ASSERT_NE(memoryDC, nullptr);
  // NewMB leaves the pen and brush in the memory DC, not the bitmap.
  EXPECT_NE(GetCurrentObject(memoryDC, OBJ_BITMAP), ToPointer<HANDLE>(mb));
  EXPECT_EQ(GetCurrentObject(memoryDC, OBJ_PEN), ToPointer<HANDLE>(CurrentPen));
  EXPECT_EQ(GetCurrentObject(memoryDC, OBJ_BRUSH), ToPointer<HANDLE>(CurrentBrush));

  HWND own = MakeWindow(300, 40, 100, 80, true);

  // New objects, so that leaving them selected would show.
  SetPenSize(3);
  SetPenColor(0x00FF00);
  SetDrawingFont(ToNumber(GetStockObject(ANSI_FIXED_FONT)));
  // Replacing the pen and brush deleted the ones NewMB left in the memory DC.
  // Wine frees such an object once it is deselected, so it cannot be put
  // back: the first shape leaves the DC's stock pen and brush instead.
  SetCanvas(mb);
  DrawRectangle(0, 0, 10, 10, 1);
  Selection memBefore = SelectedIn(memoryDC);
  ASSERT_NE(memBefore.pen, ToPointer<HANDLE>(CurrentPen));
  ASSERT_NE(memBefore.brush, ToPointer<HANDLE>(CurrentBrush));
  ASSERT_NE(memBefore.brush, ToPointer<HANDLE>(HollowBrush));
  EXPECT_NE(GetObjectType(memBefore.pen), 0u);
  EXPECT_NE(GetObjectType(memBefore.brush), 0u);
  HDC ownDC = GetDC(own);
  Selection ownBefore = SelectedIn(ownDC);
  ReleaseDC(own, ownDC);

  for (const auto& p : AllPrimitives()) {
    SCOPED_TRACE(p.name);
    SetCanvas(mb);
    p.draw();
    Selection m = SelectedIn(memoryDC);
    EXPECT_EQ(m.bitmap, memBefore.bitmap);
    EXPECT_EQ(m.pen, memBefore.pen);
    EXPECT_EQ(m.brush, memBefore.brush);

    SetCanvas(ToNumber(own));
    p.draw();
    HDC dc = GetDC(own);
    Selection o = SelectedIn(dc);
    ReleaseDC(own, dc);
    EXPECT_EQ(o.pen, ownBefore.pen);
    EXPECT_EQ(o.brush, ownBefore.brush);
  }
  EXPECT_EQ(GetCurrentObject(memoryDC, OBJ_FONT), GetStockObject(ANSI_FIXED_FONT));

  // The bitmap is free, so a copy from it works at once.
  uint32_t other = NewMB(100, 80);
  CopyMB(mb, 0, 0, 100, 80, other, 0, 0, 100, 80);
  EXPECT_EQ(BitmapPixel(other, 50, 40), BitmapPixel(mb, 50, 40));
  EXPECT_EQ(BitmapPixel(other, 50, 40), 0x00FF00u);

  DeleteImage(other);
  DeleteImage(mb);
  SetPenSize(1);
  SetPenColor(0);
}

// Wine's GetGuiResources answers 0, so the objects are counted at the
// bindings: 10,000 primitives on a memory bitmap and on windows make no
// object and give back every DC they take.
TEST(DrawingRule, TenThousandPrimitivesHoldNoNewObjects) {
  StateGuard guard;
  SetPenSize(1);
  SetPenColor(0);
  uint32_t mb = NewMB(100, 80);
  HWND plain = MakeWindow(420, 40, 100, 80);
  HWND own = MakeWindow(540, 40, 100, 80, true);
  const uint32_t targets[] = {mb, ToNumber(plain), ToNumber(own)};
  auto primitives = AllPrimitives();

  GdiCounter counter;
  for (int i = 0; i < 10000; ++i) {
    SetCanvas(targets[i % 3]);
    primitives[i % primitives.size()].draw();
  }
  EXPECT_EQ(Counts().created(), 0);
  EXPECT_EQ(Counts().deleted(), 0);
  EXPECT_GT(Counts().dcs_taken, 0);
  EXPECT_EQ(Counts().dcs_taken, Counts().dcs_given);

  // With pens and brushes replaced in between, the number held stays put
  // after the first replacement.
  SetPenColor(0x112233);
  const long heldAfterFirst = counter.held();
  for (int i = 0; i < 2000; ++i) {
    if (i % 100 == 0) SetPenColor(static_cast<uint32_t>(i) * 0x010203u);
    if (i % 250 == 0) SetPenSize(1 + i % 4);
    SetCanvas(targets[i % 3]);
    primitives[i % primitives.size()].draw();
  }
  EXPECT_EQ(counter.held(), heldAfterFirst);
  EXPECT_EQ(Counts().dcs_taken, Counts().dcs_given);

  DeleteImage(mb);
  SetPenSize(1);
  SetPenColor(0);
}
