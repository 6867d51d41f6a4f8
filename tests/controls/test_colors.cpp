#include "controls_helpers.h"
#include "object_census.h"

using namespace ctltest;

namespace {

uint32_t WindowPixel(uint32_t w, int x, int y) {
  HDC dc = GetDC(ToHwnd(w));
  uint32_t c = GetPixel(dc, x, y);
  ReleaseDC(ToHwnd(w), dc);
  return c;
}

// The colour of a solid brush, or NoColor when the handle is no brush.
uint32_t BrushColour(uint32_t brush) {
  HGDIOBJ b = ToPointer<HGDIOBJ>(brush);
  if (GetObjectType(b) != OBJ_BRUSH) return NoColor;
  LOGBRUSH lb{};
  GetObjectA(b, sizeof lb, &lb);
  return lb.lbColor;
}

const ControlEntry& RowOf(uint32_t h) { return ControlTable[GetControlIndex(h) - 1]; }

TEST(MakeRGB, AddsTheComponentsWithoutMasking) {
  struct Case {
    double r, g, b;
    int64_t expected;
  };
  const Case cases[] = {
      {255, 128, 0, 0x0080FF},
      {300, 0, 0, 300},
      {0, 0, 256, 0x1000000},
      {0, 0, 0, 0},
      {255, 255, 255, 0xFFFFFF},
      {2.9, 1.5, 0.99, 258},
      {-1, 0, 0, -1},
      {-2.7, 0, 1, 65534},
      {0, 0, 70000, 70000LL * 65536},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MakeRGB(c.r, c.g, c.b), c.expected) << c.r << " " << c.g << " " << c.b;
}

TEST_F(ControlsTest, SystemColoursForNoColor) {
  uint32_t label = Make(Label, "", 10, 10, 100, 30);
  const size_t brushes = ColorBrushTable.size();
  for (int i = 0; i < 2; ++i) {
    SetColor(label, NoColor, NoColor);
    EXPECT_EQ(RowOf(label).TextColor, GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(RowOf(label).BackColor, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(RowOf(label).BackBrush, ToNumber(GetSysColorBrush(COLOR_BTNFACE)));
    EXPECT_EQ(ColorBrushTable.size(), brushes);
    EXPECT_EQ(LastBackColor, NoColor);
  }
  // A text colour of its own with the system background.
  SetColor(label, 0x123456, NoColor);
  EXPECT_EQ(RowOf(label).TextColor, 0x123456u);
  EXPECT_EQ(ColorBrushTable.size(), brushes);
}

// Each background colour makes a brush of its own, which replaces the one the
// control had: the earlier brush is deleted and its row goes, so the table
// holds rows only for live brushes, after its placeholder row.
TEST_F(ControlsTest, EachBackgroundColourReplacesTheControlsBrush) {
  uint32_t label = Make(Label, "", 10, 10, 100, 30);
  const size_t brushes = ColorBrushTable.size();
  SetColor(label, 0x00FF00, 0x0000FF);
  ASSERT_EQ(ColorBrushTable.size(), brushes + 1);
  const ColorBrushEntry first = ColorBrushTable[brushes];
  EXPECT_EQ(first.control, label);
  EXPECT_EQ(BrushColour(first.brush), 0x0000FFu);
  SetColor(label, NoColor, 0xFF0000);
  ASSERT_EQ(ColorBrushTable.size(), brushes + 1);
  const ColorBrushEntry second = ColorBrushTable[brushes];
  EXPECT_EQ(second.control, label);
  EXPECT_NE(first.brush, second.brush);
  EXPECT_EQ(GetObjectType(ToPointer<HGDIOBJ>(first.brush)), 0u) << "the first brush is still there";
  EXPECT_EQ(BrushColour(second.brush), 0xFF0000u);
  EXPECT_EQ(RowOf(label).BackBrush, second.brush);
  EXPECT_EQ(RowOf(label).BackColor, 0xFF0000u);
  EXPECT_EQ(RowOf(label).TextColor, GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(LastBackColor, 0xFF0000u);
  // The system colour replaces it too.
  SetColor(label, NoColor, NoColor);
  EXPECT_EQ(ColorBrushTable.size(), brushes);
  EXPECT_EQ(GetObjectType(ToPointer<HGDIOBJ>(second.brush)), 0u);
  EXPECT_EQ(RowOf(label).BackBrush, ToNumber(GetSysColorBrush(COLOR_BTNFACE)));
  EXPECT_EQ(ColorBrushTable[0].control, 0u);
  EXPECT_EQ(ColorBrushTable[0].brush, 0u);
}

// Colouring the same controls again and again leaves no brush behind (before,
// one per call, two on a drop-down list), and other controls keep theirs.
TEST_F(ControlsTest, RecolouringGrowsNothing) {
  uint32_t other = Make(Label, "", 200, 10, 100, 30);
  SetColor(other, 0, 0x123456);
  const uint32_t othersBrush = RowOf(other).BackBrush;
  struct Case {
    const char* what;
    int32_t type;
  } cases[] = {{"label", Label}, {"edit box", EditBox}, {"drop-down list", DropDownList}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    uint32_t h = Make(c.type, "x", 10, 10, 150, 100);
    uint32_t colour = 0;
    auto cycle = [&] { SetColor(h, 0, 0x010101 * (++colour % 200)); };
    for (int i = 0; i < 5; ++i) cycle();
    const size_t rows = ColorBrushTable.size();
    testsupport::Census g = testsupport::GrowthOver(0, 50, cycle);
    EXPECT_EQ(g.brushes, 0) << g.Text();
    EXPECT_EQ(g.gdi(), 0) << g.Text();
    EXPECT_EQ(ColorBrushTable.size(), rows);
    EXPECT_EQ(BrushColour(RowOf(h).BackBrush), 0x010101u * (colour % 200));
  }
  EXPECT_EQ(RowOf(other).BackBrush, othersBrush);
  EXPECT_EQ(BrushColour(othersBrush), 0x123456u);
}

// The row's brush reaches the screen through the window procedure's answer to
// WM_CTLCOLORSTATIC, and SetRefresh paints over whatever was drawn there.
TEST_F(ControlsTest, ColouredLabelPaintsItsBackground) {
  uint32_t label = Make(Label, "", 20, 20, 120, 40);
  SetColor(label, 0xFFFFFF, 0x0000FF);
  PumpMessages();
  EXPECT_EQ(WindowPixel(label, 60, 20), 0x0000FFu);

  HDC dc = GetDC(ToHwnd(label));
  RECT r{0, 0, 120, 40};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(ToHwnd(label), dc);
  ASSERT_EQ(WindowPixel(label, 60, 20), 0u);
  SetRefresh(label);
  EXPECT_EQ(WindowPixel(label, 60, 20), 0x0000FFu);

  SetColor(label, NoColor, 0x00FF00);
  EXPECT_EQ(WindowPixel(label, 60, 20), 0x00FF00u);
}

TEST_F(ControlsTest, DropDownListColoursItsListFirst) {
  uint32_t combo = Make(DropDownList, "", 10, 10, 150, 120);
  const uint32_t list = ControlTable[GetControlIndex(combo)].Handle;
  const size_t brushes = ColorBrushTable.size();
  SetColor(combo, 0x00FFFF, 0x808000);
  ASSERT_EQ(ColorBrushTable.size(), brushes + 2);
  EXPECT_EQ(ColorBrushTable[brushes].control, list);
  EXPECT_EQ(ColorBrushTable[brushes + 1].control, combo);
  for (uint32_t h : {list, combo}) {
    EXPECT_EQ(RowOf(h).BackColor, 0x808000u);
    EXPECT_EQ(RowOf(h).TextColor, 0x00FFFFu);
    EXPECT_EQ(BrushColour(RowOf(h).BackBrush), 0x808000u);
  }
  EXPECT_EQ(RowOf(list).BackBrush, ColorBrushTable[brushes].brush);
  EXPECT_EQ(RowOf(combo).BackBrush, ColorBrushTable[brushes + 1].brush);

  // Coloured again, both rows hold new brushes and the two earlier ones go.
  const uint32_t old[] = {ColorBrushTable[brushes].brush, ColorBrushTable[brushes + 1].brush};
  SetColor(combo, 0x00FFFF, 0x008080);
  ASSERT_EQ(ColorBrushTable.size(), brushes + 2);
  for (uint32_t b : old) EXPECT_EQ(GetObjectType(ToPointer<HGDIOBJ>(b)), 0u) << std::hex << b;
  for (uint32_t h : {list, combo}) EXPECT_EQ(BrushColour(RowOf(h).BackBrush), 0x008080u);
}

TEST_F(ControlsTest, DropDownListInTheLastRowColoursOnlyItself) {
  uint32_t combo = Make(DropDownList, "", 10, 10, 150, 120);
  std::vector<ControlEntry> full = ControlTable;
  ControlTable.pop_back();  // a table without the list row after it
  const size_t brushes = ColorBrushTable.size();
  SetColor(combo, 0, 0x00FF00);
  EXPECT_EQ(ColorBrushTable.size(), brushes + 1);
  EXPECT_EQ(ColorBrushTable.back().control, combo);
  EXPECT_EQ(RowOf(combo).BackColor, 0x00FF00u);
  ControlTable = full;
}

// The drop-down list's own list is the row of the list window that the
// drop-down list names, wherever it stands: the row after the drop-down
// list, here a list box of the program's, is not coloured with it.
TEST_F(ControlsTest, DropDownListColoursItsOwnListWhereverItsRowIs) {
  uint32_t combo = Make(DropDownList, "", 10, 10, 150, 120);
  const size_t listRow = static_cast<size_t>(GetControlIndex(combo));
  const ControlEntry ownList = ControlTable[listRow];
  ControlTable.erase(ControlTable.begin() + static_cast<std::ptrdiff_t>(listRow));
  uint32_t list = Make(ListBox, "", 200, 10, 100, 100);
  ControlTable.push_back(ownList);
  ASSERT_EQ(ControlTable[listRow].Handle, list);
  SetColor(list, 0, 0x00FF00);
  const ControlEntry coloured = RowOf(list);

  SetColor(combo, 0x00FFFF, 0x808000);
  for (uint32_t h : {ownList.Handle, combo}) EXPECT_EQ(RowOf(h).BackColor, 0x808000u) << h;
  EXPECT_EQ(RowOf(list).BackColor, 0x00FF00u);
  EXPECT_EQ(RowOf(list).BackBrush, coloured.BackBrush);
  EXPECT_EQ(BrushColour(coloured.BackBrush), 0x00FF00u);
}

TEST_F(ControlsTest, ListViewIsToldItsColoursByMessage) {
  uint32_t lv = Make(ListView, "", 10, 10, 200, 150);
  const ControlEntry before = RowOf(lv);
  const size_t brushes = ColorBrushTable.size();
  SetColor(lv, 0x0000FF, 0x00FFFF);
  EXPECT_EQ(static_cast<uint32_t>(Send(lv, LVM_GETBKCOLOR)), 0x00FFFFu);
  EXPECT_EQ(static_cast<uint32_t>(Send(lv, LVM_GETTEXTBKCOLOR)), 0x00FFFFu);
  EXPECT_EQ(static_cast<uint32_t>(Send(lv, LVM_GETTEXTCOLOR)), 0x0000FFu);
  SetColor(lv, 0x000000, NoColor);  // passed unchanged: CLR_NONE to the list view
  EXPECT_EQ(static_cast<uint32_t>(Send(lv, LVM_GETBKCOLOR)), static_cast<uint32_t>(CLR_NONE));
  EXPECT_EQ(static_cast<uint32_t>(Send(lv, LVM_GETTEXTCOLOR)), 0u);
  EXPECT_EQ(ColorBrushTable.size(), brushes);
  EXPECT_EQ(RowOf(lv).BackBrush, before.BackBrush);
  EXPECT_EQ(RowOf(lv).BackColor, before.BackColor);
  EXPECT_EQ(RowOf(lv).TextColor, before.TextColor);
  EXPECT_EQ(LastBackColor, NoColor);
}

TEST_F(ControlsTest, RichEditTakesItsColoursByMessage) {
  uint32_t re = Make(RichEdit, "", 10, 10, 200, 100);
  SetWindowTextA(ToHwnd(re), "coloured");
  const ControlEntry before = RowOf(re);
  const size_t brushes = ColorBrushTable.size();
  SetColor(re, 0x0000FF, 0x00FFFF);
  PumpMessages();  // the background colour is posted
  CHARFORMATA cf{};
  cf.cbSize = sizeof cf;
  Send(re, EM_SETSEL, 0, -1);
  Send(re, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
  EXPECT_EQ(cf.crTextColor, 0x0000FFu);
  // EM_SETBKGNDCOLOR answers with the colour it replaces.
  EXPECT_EQ(static_cast<uint32_t>(Send(re, EM_SETBKGNDCOLOR, 0, 0x00FFFF)), 0x00FFFFu);
  EXPECT_EQ(ColorBrushTable.size(), brushes);
  EXPECT_EQ(RowOf(re).BackBrush, before.BackBrush);
}

TEST_F(ControlsTest, ColoursForAHandleTheTableDoesNotHold) {
  uint32_t stray = Unlisted("STATIC", 0);
  const std::vector<ControlEntry> rows = ControlTable;
  const size_t brushes = ColorBrushTable.size();
  for (uint32_t h : {stray, kNoWindow}) {
    SetColor(h, 0, 0x445566);
    EXPECT_EQ(LastBackColor, 0x445566u);
    EXPECT_EQ(ColorBrushTable.size(), brushes);
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(ControlTable[i].BackBrush, rows[i].BackBrush);
    EXPECT_EQ(ControlTable[i].BackColor, rows[i].BackColor);
  }
  SetRefresh(kNoWindow);
}

// The row of a dialog window with its own tooltip, made once and kept out of
// the table between tests: taking a top-level window down costs Wine a wait
// for the X server.
ControlEntry DialogRow() {
  static ControlEntry row;
  if (row.Handle == 0) {
    WNDCLASSEXA dialogClass{};
    dialogClass.cbSize = sizeof dialogClass;
    if (!GetClassInfoExA(nullptr, "CorvixDialog", &dialogClass)) RegisterWinClass("CorvixDialog");
    const size_t rows = ControlTable.size();
    Make(DialogWindow, "dialog", 700, 40, 200, 100);
    row = ControlTable.back();
    ControlTable.resize(rows);
  }
  return row;
}

TEST_F(ControlsTest, FontsGoToControlsAndToAWindowsToolTip) {
  uint32_t button = Make(PushButton, "b", 10, 10, 100, 24);
  HFONT font = CreateFontA(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  const uint32_t f = ToNumber(font);

  SetFont(button, f);
  EXPECT_EQ(static_cast<uint32_t>(Send(button, WM_GETFONT)), f);
  SetFixedFont(button);
  EXPECT_EQ(static_cast<uint32_t>(Send(button, WM_GETFONT)), FixedFont);

  // The main window and a dialog window pass the font to their own tooltip,
  // which makes its own copy of it; the window keeps its font.
  const ControlEntry dialogRow = DialogRow();
  ASSERT_NE(dialogRow.Handle, 0u);
  ASSERT_NE(dialogRow.ToolTipWindow, 0u);
  ControlTable.push_back(dialogRow);
  const uint32_t dialog = dialogRow.Handle, dialogTip = dialogRow.ToolTipWindow;
  for (uint32_t window : {Host(), dialog}) {
    SCOPED_TRACE(window == dialog ? "dialog window" : "main window");
    const uint32_t tip = window == dialog ? dialogTip : HostToolTip();
    const uint32_t windowFont = static_cast<uint32_t>(Send(window, WM_GETFONT));
    SetFont(window, f);
    LOGFONTA lf{};
    GetObjectA(ToPointer<HGDIOBJ>(Send(tip, WM_GETFONT)), sizeof lf, &lf);
    EXPECT_EQ(lf.lfHeight, -20);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    EXPECT_EQ(static_cast<uint32_t>(Send(window, WM_GETFONT)), windowFont);
    SetFont(window, DefaultFont);
  }
  ControlTable.pop_back();

  // A window the table does not hold is left alone.
  uint32_t stray = Unlisted("Button", BS_PUSHBUTTON, "stray");
  Send(stray, WM_SETFONT, DefaultFont, 0);
  SetFont(stray, f);
  SetFixedFont(stray);
  EXPECT_EQ(static_cast<uint32_t>(Send(stray, WM_GETFONT)), DefaultFont);
  SetFont(kNoWindow, f);

  SetFont(button, DefaultFont);
  DeleteObject(font);
}

}  // namespace
