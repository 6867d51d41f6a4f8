// Drawing primitives: shapes, lines, pixels and text on DrawingTarget, and
// the measuring of a text.
//
// Each primitive obtains the target's device context, selects what it needs,
// draws and gives everything back before it returns (drawing/target.h).
#include <string>
#include <vector>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"
#include "drawing/target.h"

namespace corvix {

namespace {

// Puts back an object a shape replaced. A pen or brush that was deleted
// while still selected (the one NewMB left in a memory DC) can be freed the
// moment it is deselected, and then it cannot come back: the DC gets its
// stock default instead, so the toolkit's own object does not stay selected.
void PutBack(uint32_t dc, uint32_t previous, uint32_t stockDefault) {
  if (Win32Bindings.SelectObject(dc, previous) == 0 && previous != 0) {
    Win32Bindings.SelectObject(dc, Win32Bindings.GetStockObject(stockDefault));
  }
}

// Runs a shape's drawing calls with the brush (the current one when filled,
// the hollow one otherwise) and then the current pen selected, and puts the
// previous brush and pen back afterwards.
template <typename Draw>
void WithShapeObjects(bool filled, Draw draw) {
  TargetDC t = AcquireTargetDC();
  uint32_t oldBrush = Win32Bindings.SelectObject(t.dc, filled ? CurrentBrush : HollowBrush);
  uint32_t oldPen = Win32Bindings.SelectObject(t.dc, CurrentPen);
  draw(t.dc);
  PutBack(t.dc, oldBrush, WHITE_BRUSH);
  PutBack(t.dc, oldPen, BLACK_PEN);
  GiveBackTargetDC(t);
}

}  // namespace

void DrawCircle(int32_t x, int32_t y, int32_t r, int32_t filled) {
  WithShapeObjects(filled != 0,
                   [&](uint32_t dc) { Win32Bindings.Ellipse(dc, x - r, y - r, x + r, y + r); });
}

void DrawRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t filled) {
  WithShapeObjects(filled != 0, [&](uint32_t dc) { Win32Bindings.Rectangle(dc, x1, y1, x2, y2); });
}

void DrawEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t filled) {
  WithShapeObjects(filled != 0, [&](uint32_t dc) { Win32Bindings.Ellipse(dc, x1, y1, x2, y2); });
}

void DrawPolygon(const Value& points, int32_t filled) {
  WithShapeObjects(filled != 0, [&](uint32_t dc) {
    std::vector<Value> coords = points.items();
    // Consecutive POINT records {x, y}; an odd last coordinate is written
    // but not drawn.
    std::vector<int32_t> buffer;
    buffer.reserve(coords.size());
    for (const Value& c : coords) buffer.push_back(c.as_i32());
    Win32Bindings.Polygon(dc, buffer.data(), static_cast<uint32_t>(buffer.size() / 2));
  });
}

void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  WithShapeObjects(true, [&](uint32_t dc) {
    Win32Bindings.MoveToEx(dc, x1, y1, nullptr);
    Win32Bindings.LineTo(dc, x2, y2);
  });
}

void DrawMultiLine(const Value& lines) {
  for (const Value& line : lines.items()) {
    std::vector<Value> c = line.items();
    // An element without four coordinates names no line.
    if (c.size() < 4) continue;
    DrawLine(c[0].as_i32(), c[1].as_i32(), c[2].as_i32(), c[3].as_i32());
  }
}

void DrawPoint(int32_t x, int32_t y) {
  TargetDC t = AcquireTargetDC();
  Win32Bindings.SetPixel(t.dc, x, y, PenColor);
  GiveBackTargetDC(t);
}

uint32_t GetPixelColor(int32_t x, int32_t y) {
  TargetDC t = AcquireTargetDC();
  uint32_t colour = Win32Bindings.GetPixel(t.dc, x, y);
  GiveBackTargetDC(t);
  return colour;
}

void DrawString(int32_t x, int32_t y, const Value& text) {
  TargetDC t = AcquireTargetDC();
  // Font, background mode and text colour stay set in a memory bitmap's DC
  // until the next text drawn on it; a window DC is released anyway.
  Win32Bindings.SelectObject(t.dc, DrawingFont);
  Win32Bindings.SetBkMode(t.dc, TRANSPARENT);
  Win32Bindings.SetTextColor(t.dc, PenColor);
  std::string copy = text.as_text();
  Win32Bindings.TextOutA(t.dc, x, y, copy.c_str(), static_cast<uint32_t>(copy.size()));
  GiveBackTargetDC(t);
}

int32_t GetStringSize(uint32_t window, const Value& text, uint32_t font, int32_t which) {
  // Zeroed, so a window without a DC measures 0.
  SIZE size = {0, 0};
  std::string copy = text.as_text();
  uint32_t dc = Win32Bindings.GetDC(window);
  Win32Bindings.SelectObject(dc, font);
  Win32Bindings.GetTextExtentPoint32A(dc, copy.c_str(), static_cast<uint32_t>(copy.size()), &size);
  Win32Bindings.ReleaseDC(window, dc);
  return which == SizeWidth ? size.cx : size.cy;
}

}  // namespace corvix
