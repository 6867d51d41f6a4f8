#include "controls_helpers.h"

using namespace ctltest;

namespace {

// A column's header text, read straight from the list view.
std::string ColumnText(uint32_t lv, int index) {
  char buf[64] = {};
  LVCOLUMNA col{};
  col.mask = LVCF_TEXT;
  col.pszText = buf;
  col.cchTextMax = sizeof buf;
  if (!Send(lv, LVM_GETCOLUMNA, index, reinterpret_cast<LPARAM>(&col))) return "<none>";
  return buf;
}

int ColumnWidth(uint32_t lv, int index) { return Send(lv, LVM_GETCOLUMNWIDTH, index); }

class ListViewTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    lv_ = Make(ListView, "", 10, 10, 400, 300);
  }
  uint32_t lv_ = 0;
};

TEST_F(ListViewTest, EachNewColumnBecomesTheLeftmost) {
  EXPECT_EQ(lv_AddColumn(lv_, "Name", 120), 0);
  EXPECT_EQ(lv_AddColumn(lv_, "Size", 60), 0);
  EXPECT_EQ(lv_AddColumn(lv_, "Date", 90), 0);
  EXPECT_EQ(ColumnText(lv_, 0), "Date");
  EXPECT_EQ(ColumnText(lv_, 1), "Size");
  EXPECT_EQ(ColumnText(lv_, 2), "Name");
  EXPECT_EQ(ColumnText(lv_, 3), "<none>");
  EXPECT_EQ(ColumnWidth(lv_, 0), 90);
  EXPECT_EQ(ColumnWidth(lv_, 2), 120);
}

TEST_F(ListViewTest, RowsAndCells) {
  for (const char* c : {"C", "B", "A"}) lv_AddColumn(lv_, c, 80);
  EXPECT_EQ(lv_GetItemCount(lv_), 0);
  EXPECT_EQ(lv_InsertRow(lv_, 0, "first"), 0);
  EXPECT_EQ(lv_InsertRow(lv_, 0, "before"), 0);
  EXPECT_EQ(lv_InsertRow(lv_, 99, "last"), 2);  // beyond the end: appended
  EXPECT_EQ(lv_GetItemCount(lv_), 3);
  EXPECT_EQ(lv_GetItem(lv_, 0, 0), "before");
  EXPECT_EQ(lv_GetItem(lv_, 1, 0), "first");
  EXPECT_EQ(lv_GetItem(lv_, 2, 0), "last");

  // An existing row: the subitem changes and no row is added.
  EXPECT_NE(lv_SetItem(lv_, 1, 2, "cell"), 0);
  EXPECT_NE(lv_SetItem(lv_, 1, 0, "renamed"), 0);
  EXPECT_EQ(lv_GetItemCount(lv_), 3);
  EXPECT_EQ(lv_GetItem(lv_, 1, 2), "cell");
  EXPECT_EQ(lv_GetItem(lv_, 1, 0), "renamed");
  EXPECT_EQ(lv_GetItem(lv_, 1, 1), "");

  // Cells that do not exist read as the empty text.
  EXPECT_EQ(lv_GetItem(lv_, 7, 0), "");
  EXPECT_EQ(lv_GetItem(lv_, -1, 0), "");
  EXPECT_EQ(lv_GetItem(lv_, 0, 9), "");
}

TEST_F(ListViewTest, SettingACellBeyondTheEndAddsOneRow) {
  lv_AddColumn(lv_, "B", 80);
  lv_AddColumn(lv_, "A", 80);
  EXPECT_NE(lv_SetItem(lv_, 5, 1, "far"), 0);
  EXPECT_EQ(lv_GetItemCount(lv_), 1);
  EXPECT_EQ(lv_GetItem(lv_, 0, 0), "");
  EXPECT_EQ(lv_GetItem(lv_, 0, 1), "far");

  lv_InsertRow(lv_, 1, "second");
  EXPECT_NE(lv_SetItem(lv_, 40, 0, "third"), 0);
  EXPECT_EQ(lv_GetItemCount(lv_), 3);
  EXPECT_EQ(lv_GetItem(lv_, 2, 0), "third");
}

TEST_F(ListViewTest, LongCellTextsComeBackCutTo255Bytes) {
  lv_AddColumn(lv_, "A", 80);
  for (size_t n : {254u, 255u, 256u, 300u, 5000u}) {
    std::string text;
    for (size_t i = 0; i < n; ++i) text.push_back(static_cast<char>('a' + i % 26));
    lv_Clear(lv_);
    lv_InsertRow(lv_, 0, text);
    EXPECT_EQ(lv_GetItem(lv_, 0, 0), text.substr(0, 255)) << n;
  }
}

TEST_F(ListViewTest, SelectionMarkDeleteAndClear) {
  lv_AddColumn(lv_, "A", 80);
  for (const char* r : {"r0", "r1", "r2"}) lv_InsertRow(lv_, 99, r);
  EXPECT_EQ(lv_GetIndex(lv_), -1);
  Send(lv_, LVM_SETSELECTIONMARK, 0, 2);
  EXPECT_EQ(lv_GetIndex(lv_), 2);

  EXPECT_NE(lv_DeleteItem(lv_, 1), 0);
  EXPECT_EQ(lv_GetItemCount(lv_), 2);
  EXPECT_EQ(lv_GetItem(lv_, 1, 0), "r2");
  EXPECT_EQ(lv_DeleteItem(lv_, 5), 0);
  EXPECT_EQ(lv_DeleteItem(lv_, -1), 0);
  EXPECT_EQ(lv_GetItemCount(lv_), 2);

  lv_Clear(lv_);
  EXPECT_EQ(lv_GetItemCount(lv_), 0);
  EXPECT_EQ(lv_GetItem(lv_, 0, 0), "");
}

TEST_F(ControlsTest, ListViewOperationsOnAHandleThatIsNoWindow) {
  EXPECT_EQ(lv_GetItemCount(kNoWindow), 0);
  EXPECT_EQ(lv_AddColumn(kNoWindow, "A", 10), 0);
  EXPECT_EQ(lv_InsertRow(kNoWindow, 0, "x"), 0);
  EXPECT_EQ(lv_SetItem(kNoWindow, 3, 1, "x"), 0);
  EXPECT_EQ(lv_GetItem(kNoWindow, 0, 0), "");
  EXPECT_EQ(lv_DeleteItem(kNoWindow, 0), 0);
  lv_Clear(kNoWindow);
}

}  // namespace
