// What the toolkit made for a dialog window or a coloured control goes when
// DeleteControl takes it away. Counted in the process (windows of the thread,
// GDI objects by type, busy heap bytes), whoever made them, over repeated
// cycles after a warm-up.
#include "object_census.h"
#include "unmanaged_windows.h"
#include "windows_fixture.h"

namespace wintest {
namespace {

using testsupport::Census;
using testsupport::GrowthOver;

// Spares each dialog the two seconds Wine waits for a window manager when it
// is destroyed.
[[maybe_unused]] const bool kUnmanaged = testsupport::LeaveWindowsUnmanaged();

uint32_t Main() {
  static uint32_t h = Window("Releases", 0, 0, 400, 300);
  return h;
}

class DeleteReleasesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main_ = Main();
    ParentWindow = main_;
  }
  void TearDown() override { ParentWindow = main_; }
  uint32_t main_ = 0;
};

bool IsGdiObject(uint32_t h) { return GetObjectType(reinterpret_cast<HGDIOBJ>(h)) != 0; }

size_t BrushRowsOf(uint32_t control) {
  size_t n = 0;
  for (size_t i = 1; i < ColorBrushTable.size(); ++i) n += ColorBrushTable[i].control == control;
  return n;
}

// A dialog's own tooltip control (with the two fonts it makes for its tips)
// is owned by the window that was the parent when the dialog was made; it
// goes with the dialog, while the main window's tooltip stays. Before, each
// cycle left 1 window, 2 fonts and about 2.1 KB of heap behind.
TEST_F(DeleteReleasesTest, ADialogTakesItsOwnToolTipWithIt) {
  const uint32_t mainTip = ControlTable[0].ToolTipWindow;
  uint32_t d = Window("Dialog", 10, 10, 200, 100);
  uint32_t tip = RowOf(d).ToolTipWindow;
  ASSERT_TRUE(IsWindow(ToHwnd(tip)));
  DeleteControl(d);
  EXPECT_FALSE(IsWindow(ToHwnd(tip)));
  EXPECT_TRUE(IsWindow(ToHwnd(mainTip)));

  Census g = GrowthOver(1, 3, [] {
    uint32_t dialog = Window("Dialog", 10, 10, 200, 100);
    Control(PushButton, "in it", 5, 5, 60, 20);
    PumpMessages();
    DeleteControl(dialog);
    PumpMessages();
  });
  EXPECT_EQ(g.windows, 0);
  EXPECT_EQ(g.fonts, 0);
  EXPECT_EQ(g.gdi(), 0) << g.Text();
  EXPECT_LT(g.heap_bytes, 1024);
}

// A drop-down list's own list has a row of its own in the table; deleting
// the drop-down list takes that row as well, so making and deleting one again
// and again grows neither the table nor the heap.
TEST_F(DeleteReleasesTest, ADeletedDropDownListLeavesNoRowBehind) {
  const size_t rows = ControlTable.size();
  Census g = GrowthOver(20, 200, [] {
    uint32_t h = Control(DropDownList, "", 10, 10, 100, 80);
    DeleteControl(h);
    PumpMessages();
  });
  EXPECT_EQ(ControlTable.size(), rows);
  EXPECT_EQ(g.windows, 0);
  EXPECT_EQ(g.gdi(), 0) << g.Text();
  EXPECT_LT(g.heap_bytes, 1024);
}

// Two dialogs made while each other was the parent window: deleting one
// never destroys a tooltip that a window still in the table shows its tips
// through.
TEST_F(DeleteReleasesTest, ATooltipStillInUseStays) {
  uint32_t first = Window("First", 10, 10, 200, 100);
  const uint32_t firstTip = RowOf(first).ToolTipWindow;
  uint32_t second = Window("Second", 30, 30, 200, 100);
  // A program that gives the second dialog the first one's tooltip.
  ControlTable[GetControlIndex(second) - 1].ToolTipWindow = firstTip;
  DeleteControl(second);
  EXPECT_TRUE(IsWindow(ToHwnd(firstTip)));
  DeleteControl(first);
  EXPECT_FALSE(IsWindow(ToHwnd(firstTip)));
}

// The brushes that SetColor made for a control go with it, the list's of a
// drop-down list too (its list row goes with it), and
// those of the controls in a deleted dialog.
TEST_F(DeleteReleasesTest, ADeletedControlsBrushesGoWithIt) {
  struct Case {
    const char* what;
    int32_t type;
  } cases[] = {{"label", Label}, {"drop-down list", DropDownList}, {"button", PushButton}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t rows = ColorBrushTable.size();
    uint32_t h = Control(c.type, "", 10, 10, 100, 80);
    const int32_t at = GetControlIndex(h);
    const uint32_t list = c.type == DropDownList ? ControlTable[at].Handle : 0;
    SetColor(h, 0x000000, 0x00FFFF);
    PumpMessages();
    std::vector<uint32_t> brushes;
    for (size_t i = rows; i < ColorBrushTable.size(); ++i)
      brushes.push_back(ColorBrushTable[i].brush);
    ASSERT_EQ(brushes.size(), c.type == DropDownList ? 2u : 1u);
    DeleteControl(h);
    EXPECT_EQ(ColorBrushTable.size(), rows);
    EXPECT_EQ(BrushRowsOf(h), 0u);
    for (uint32_t b : brushes) EXPECT_FALSE(IsGdiObject(b)) << std::hex << b;
    if (list != 0) {
      EXPECT_EQ(BrushRowsOf(list), 0u);
      EXPECT_EQ(GetControlIndex(list), 0);
    }
    EXPECT_EQ(ColorBrushTable[0].control, 0u);
    EXPECT_EQ(ColorBrushTable[0].brush, 0u);
  }

  // Many cycles of a coloured drop-down list: nothing is left behind.
  Census g = GrowthOver(5, 40, [] {
    uint32_t h = Control(DropDownList, "", 10, 10, 100, 80);
    SetColor(h, 0x000000, 0x00FF00);
    DeleteControl(h);
  });
  EXPECT_EQ(g.brushes, 0);
  EXPECT_EQ(g.gdi(), 0) << g.Text();
}

TEST_F(DeleteReleasesTest, TheControlsOfADeletedDialogGiveBackTheirBrushes) {
  const size_t rows = ColorBrushTable.size();
  uint32_t d = Window("Coloured", 10, 10, 200, 100);
  SetColor(d, 0, 0x0000FF);
  uint32_t label = Control(Label, "l", 5, 5, 60, 20);
  SetColor(label, 0, 0x00FF00);
  std::vector<uint32_t> brushes;
  for (size_t i = rows; i < ColorBrushTable.size(); ++i) brushes.push_back(ColorBrushTable[i].brush);
  ASSERT_EQ(brushes.size(), 2u);
  DeleteControl(d);
  EXPECT_EQ(ColorBrushTable.size(), rows);
  for (uint32_t b : brushes) EXPECT_FALSE(IsGdiObject(b)) << std::hex << b;
}

}  // namespace
}  // namespace wintest
