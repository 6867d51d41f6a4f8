#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"
#include "corvix.h"
#include "fixtures.h"
#include "state_guard.h"

using namespace corvix;
using testsupport::PumpMessages;
using testsupport::ToHwnd;
using testsupport::ToNumber;

namespace {

ControlEntry Row(uint32_t handle, int32_t type, uint32_t parent = 0) {
  ControlEntry e;
  e.Handle = handle;
  e.ControlType = type;
  e.Parent = parent;
  e.ResizeMode = 1;
  return e;
}

// Keeps the toolkit state that the tests change and puts it back afterwards.
class ControlTableTest : public testing::Test {
 protected:
  HWND Make(const char* cls, const char* text, DWORD style, int x, int y, int cx, int cy,
            HWND parent = nullptr) {
    return windows_.Make(cls, text, style, x, y, cx, cy, parent);
  }

 private:
  testsupport::TestWindows windows_;
  testsupport::StateGuard guard_;  // goes first: the state is back before the windows go
};

// The horizontal extent of the dark (text) pixels of a window's client area.
struct Extent {
  int left = -1, right = -1;
};
Extent DarkColumns(HWND w, int width, int height) {
  Extent e;
  HDC dc = GetDC(w);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      COLORREF c = GetPixel(dc, x, y);
      if (c != CLR_INVALID && GetRValue(c) + GetGValue(c) + GetBValue(c) < 200) {
        if (e.left < 0) e.left = x;
        e.right = x;
        break;
      }
    }
  }
  ReleaseDC(w, dc);
  return e;
}

}  // namespace

TEST_F(ControlTableTest, PlaceholderRowAnswersOnlyForHandleOne) {
  // No window was made in this process: row 1 is still the placeholder.
  ASSERT_EQ(MainWindow, 0u);
  ASSERT_EQ(ControlTable.size(), 1u);
  EXPECT_EQ(GetControlIndex(1), 1);
  EXPECT_EQ(GetControlType(1), 11);
  for (uint32_t h : {0u, 2u, 11u, 12u, 0xFFFFFFFFu}) {
    EXPECT_EQ(GetControlIndex(h), 0) << h;
    EXPECT_EQ(GetControlType(h), 0) << h;
  }
}

TEST_F(ControlTableTest, LookUpsFindTheFirstRowFromTheTop) {
  ControlTable[0] = Row(500, MainWindowEntry);
  ControlTable.push_back(Row(0, Label));       // row 2: a failed creation
  ControlTable.push_back(Row(700, ListBox));   // row 3
  ControlTable.push_back(Row(0, ClickLabel));  // row 4: another failed creation
  ControlTable.push_back(Row(700, PushButton));
  ControlTable.push_back(Row(0x80000001u, DropDownList));

  struct Case {
    uint32_t handle;
    int32_t index, type;
  } cases[] = {
      {500, 1, MainWindowEntry},      {0, 2, Label}, {700, 3, ListBox},
      {0x80000001u, 6, DropDownList}, {1, 0, 0},     {701, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetControlIndex(c.handle), c.index) << c.handle;
    EXPECT_EQ(GetControlType(c.handle), c.type) << c.handle;
  }
}

TEST_F(ControlTableTest, SetGroupSkipsHandlesWithoutARow) {
  ControlTable[0] = Row(500, MainWindowEntry);
  ControlTable.push_back(Row(601, Label));
  ControlTable.push_back(Row(602, Label));
  ControlTable.push_back(Row(603, Label));
  ControlTable.push_back(Row(601, Label));  // same handle again: never the row of 601

  SetGroup({601, 999, 603}, 7);
  EXPECT_EQ(ControlTable[1].Group, 7u);
  EXPECT_EQ(ControlTable[2].Group, 0u);
  EXPECT_EQ(ControlTable[3].Group, 7u);
  EXPECT_EQ(ControlTable[4].Group, 0u);
  EXPECT_EQ(ControlTable[0].Group, 0u);

  // One handle rather than a list; the main window's row takes a group too.
  SetGroup(500, DragGroup);
  EXPECT_EQ(ControlTable[0].Group, 0xFFFFu);
  SetControlGroup(602.0, 3);
  EXPECT_EQ(ControlTable[2].Group, 3u);

  // Elements that name no handle change nothing and report nothing.
  std::vector<ControlEntry> before = ControlTable;
  SetGroup({998, 602.5, Value{602}, "x"}, 9);
  SetGroup(Value(std::vector<Value>{}), 9);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(ControlTable[i].Group, before[i].Group);
}

TEST_F(ControlTableTest, SetGroupOnAFailedCreationMarksTheFirstSuchRow) {
  ControlTable.push_back(Row(0, Label));
  ControlTable.push_back(Row(0, Label));
  SetGroup({0}, 4);
  EXPECT_EQ(ControlTable[1].Group, 4u);
  EXPECT_EQ(ControlTable[2].Group, 0u);
}

TEST_F(ControlTableTest, SetResizeNeverSearchesRowOne) {
  ControlTable[0] = Row(500, MainWindowEntry);
  ControlTable[0].ResizeMode = 0;
  ControlTable.push_back(Row(601, Label));
  ControlTable.push_back(Row(500, Label));  // a later row with the main window's handle
  ControlTable.push_back(Row(601, Label));

  ctlSetResize(500, ResizeScaleAll);
  EXPECT_EQ(ControlTable[0].ResizeMode, 0);
  EXPECT_EQ(ControlTable[2].ResizeMode, ResizeScaleAll);

  // Any mode is stored, in the first matching row only.
  ctlSetResize(601, 9);
  EXPECT_EQ(ControlTable[1].ResizeMode, 9);
  EXPECT_EQ(ControlTable[3].ResizeMode, 1);

  std::vector<ControlEntry> before = ControlTable;
  ctlSetResize(4242, 3);
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(ControlTable[i].ResizeMode, before[i].ResizeMode);
}

TEST_F(ControlTableTest, SetResizeOnTheRealMainWindowChangesNothing) {
  HWND main = Make("STATIC", "main", WS_POPUP, 0, 0, 50, 50);
  ControlTable[0] = Row(ToNumber(main), MainWindowEntry);
  ControlTable[0].ResizeMode = 0;
  ctlSetResize(ToNumber(main), 1);
  EXPECT_EQ(ControlTable[0].ResizeMode, 0);
  EXPECT_EQ(ControlTable.size(), 1u);
}

TEST_F(ControlTableTest, LabelAlignmentReplacesTheWholeStyleAndKeepsTheText) {
  HWND parent = Make("STATIC", "", WS_POPUP, 0, 0, 300, 100);
  struct Case {
    void (*op)(uint32_t);
    DWORD start_style;
    uint32_t style;
  } cases[] = {
      {LabelAdjL, WS_CHILD | WS_VISIBLE | SS_CENTER, 0x50010000},
      {LabelAdjR, WS_CHILD | WS_VISIBLE, 0x50010001},
      {LabelAdjC, WS_CHILD | WS_VISIBLE, 0x50010002},
      // Notify and sunken bits go with the old style.
      {LabelAdjL, WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_SUNKEN | SS_RIGHT, 0x50010000},
      {LabelAdjR, WS_CHILD | WS_BORDER | SS_NOTIFY, 0x50010001},
  };
  for (const Case& c : cases) {
    HWND label = Make("STATIC", "Some text", c.start_style, 0, 0, 200, 20, parent);
    c.op(ToNumber(label));
    EXPECT_EQ(static_cast<uint32_t>(GetWindowLongA(label, GWL_STYLE)), c.style);
    char buf[32] = {};
    GetWindowTextA(label, buf, sizeof buf);
    EXPECT_STREQ(buf, "Some text");
  }
}

TEST_F(ControlTableTest, LabelAlignmentMovesTheDrawnText) {
  HWND parent = Make("STATIC", "", WS_POPUP | WS_VISIBLE, 300, 300, 240, 40);
  HWND label = Make("STATIC", "WWWW", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 240, 24, parent);
  const int mid = 120;

  LabelAdjL(ToNumber(label));
  UpdateWindow(label);
  PumpMessages();
  Extent left = DarkColumns(label, 240, 24);
  ASSERT_GE(left.left, 0) << "no text was drawn";
  EXPECT_LT(left.left, 10);

  LabelAdjR(ToNumber(label));  // centres
  UpdateWindow(label);
  PumpMessages();
  Extent centre = DarkColumns(label, 240, 24);
  EXPECT_NEAR((centre.left + centre.right) / 2, mid, 4);

  LabelAdjC(ToNumber(label));  // right-aligns
  UpdateWindow(label);
  PumpMessages();
  Extent right = DarkColumns(label, 240, 24);
  EXPECT_GT(right.right, 240 - 10);
  EXPECT_GT(right.left, mid);
}

TEST_F(ControlTableTest, LabelAlignmentTurnsAPictureBackIntoALabel) {
  HWND parent = Make("STATIC", "", WS_POPUP, 0, 0, 300, 100);
  HWND pic = Make("STATIC", "caption", WS_CHILD | SS_BITMAP, 0, 0, 50, 50, parent);
  LabelAdjC(ToNumber(pic));
  EXPECT_EQ(static_cast<uint32_t>(GetWindowLongA(pic, GWL_STYLE)) & SS_TYPEMASK, 2u);
}

// SetWindowLongA as the toolkit called it, {window, index, value, result};
// each call goes on to the system.
std::vector<std::vector<uint32_t>> g_set_long_calls;
decltype(Win32Bindings.SetWindowLongA)::Fn g_real_set_long = nullptr;
uint32_t __stdcall RecordSetWindowLong(uint32_t w, uint32_t index, uint32_t value) {
  uint32_t r = g_real_set_long(w, index, value);
  g_set_long_calls.push_back({w, index, value, r});
  return r;
}

// A handle that is no window is handed to the system like any other: the
// style is set on that handle alone, the call fails, and no window, row or
// text anywhere changes.
TEST_F(ControlTableTest, LabelAlignmentOnANonWindowDoesNothing) {
  HWND parent = Make("STATIC", "", WS_POPUP, 0, 0, 300, 100);
  HWND label = Make("STATIC", "Some text", WS_CHILD | SS_CENTER, 0, 0, 200, 20, parent);
  ControlTable.push_back(Row(ToNumber(label), Label, ToNumber(parent)));
  MainWindow = ParentWindow = ToNumber(label);  // not a stand-in for the missing window
  const std::vector<ControlEntry> before = ControlTable;
  const LONG style = GetWindowLongA(label, GWL_STYLE);

  testsupport::SlotSwap<decltype(Win32Bindings.SetWindowLongA)> swap(Win32Bindings.SetWindowLongA,
                                                                      &RecordSetWindowLong);
  g_real_set_long = swap.saved();
  struct Case {
    void (*op)(uint32_t);
    uint32_t handle, style;
  } cases[] = {{LabelAdjL, 0, 0x50010000}, {LabelAdjR, 0xDEAD0000u, 0x50010001},
               {LabelAdjC, 12345, 0x50010002}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handle);
    g_set_long_calls.clear();
    c.op(c.handle);
    EXPECT_EQ(g_set_long_calls,
              (std::vector<std::vector<uint32_t>>{{c.handle, static_cast<uint32_t>(GWL_STYLE),
                                                   c.style, 0}}));
  }
  ASSERT_EQ(ControlTable.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(std::memcmp(&ControlTable[i], &before[i], sizeof before[i]), 0) << i;
  EXPECT_EQ(GetWindowLongA(label, GWL_STYLE), style);
  char text[32] = {};
  GetWindowTextA(label, text, sizeof text);
  EXPECT_STREQ(text, "Some text");
}

// Made with the toolkit's own windows. The first Window call of a process
// makes the main window for good, so this runs after the placeholder tests.
TEST(ControlTableWithToolkitWindows, AttributesOfRealRows) {
  const uint32_t main = Window("table", 50, 60, 300, 200);
  ASSERT_NE(main, 0u);
  ASSERT_EQ(GetControlIndex(main), 1);
  ASSERT_EQ(GetControlType(main), MainWindowEntry);

  SetGroup(main, DragGroup);
  EXPECT_EQ(ControlTable[0].Group, DragGroup);
  ctlSetResize(main, ResizeScaleAll);
  EXPECT_EQ(ControlTable[0].ResizeMode, ResizeNone);

  const uint32_t label = Control(Label, "Aligned", 10, 10, 120, 20);
  const uint32_t button = Control(PushButton, "Press", 10, 40, 80, 24);
  ASSERT_NE(label, 0u);
  ASSERT_NE(button, 0u);

  // Two failed creations: two rows with handle 0, the first one answers.
  const size_t rowsBefore = ControlTable.size();
  {
    testsupport::BoxRecorder boxes;
    EXPECT_EQ(Control(32, "", 0, 0, 10, 10), 0u);
    EXPECT_EQ(Control(33, "", 0, 0, 10, 10), 0u);
    EXPECT_EQ(boxes.calls().size(), 2u);
  }
  ASSERT_EQ(ControlTable.size(), rowsBefore + 2);
  EXPECT_EQ(GetControlIndex(0), static_cast<int32_t>(rowsBefore) + 1);
  EXPECT_EQ(GetControlType(0), 32);

  SetGroup({label, 0xDEAD0000u, button}, 7);
  EXPECT_EQ(ControlTable[GetControlIndex(label) - 1].Group, 7u);
  EXPECT_EQ(ControlTable[GetControlIndex(button) - 1].Group, 7u);
  EXPECT_EQ(ControlTable[rowsBefore].Group, 0u);

  ctlSetResize(label, ResizeScalePosition);
  EXPECT_EQ(ControlTable[GetControlIndex(label) - 1].ResizeMode, ResizeScalePosition);
  EXPECT_EQ(ControlTable[GetControlIndex(button) - 1].ResizeMode, ResizeScaleAll);

  LabelAdjR(label);
  EXPECT_EQ(static_cast<uint32_t>(GetWindowLongA(ToHwnd(label), GWL_STYLE)), 0x50010001u);
  EXPECT_EQ(GetText(label), "Aligned");
  LabelAdjC(label);
  EXPECT_EQ(static_cast<uint32_t>(GetWindowLongA(ToHwnd(label), GWL_STYLE)), 0x50010002u);
  EXPECT_EQ(GetText(label), "Aligned");
}
