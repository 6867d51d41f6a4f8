// Control operations at the edges of what a program may pass them: numbers
// just past the 32-bit range, widths of zero, windows that do not understand a
// message, brush handles with the top bit set, routines replaced by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls_helpers.h"

using namespace ctltest;

namespace {

std::vector<std::string> Items(uint32_t list) {
  std::vector<std::string> out;
  int32_t n = Send(list, LB_GETCOUNT);
  for (int32_t i = 0; i < n; ++i) {
    char buf[512] = {};
    SendMessageA(H(list), LB_GETTEXT, i, reinterpret_cast<LPARAM>(buf));
    out.push_back(buf);
  }
  return out;
}

}  // namespace

TEST_F(ControlsTest, ListAddWritesNumbersPastTheIntRangeAsTheNearestWholeNumber) {
  const uint32_t list = Make(ListBox, "", 10, 10, 200, 300);
  struct Case {
    double number;
    const char* item;
  } cases[] = {
      {2.7, "2"},
      {-2.7, "-2"},
      {2147483647.0, "2147483647"},
      {2147483647.7, "2147483648"},  // past the range: rounded, not truncated
      {2147483647.2, "2147483647"},
      {-2147483648.0, "-2147483648"},
      {-2147483648.7, "-2147483649"},
      {-2147483648.2, "-2147483648"},
      {3000000000.4, "3000000000"},
      {1e30, "1000000000000000019884624838656"},
  };
  for (const Case& c : cases) {
    Send(list, LB_RESETCONTENT);
    ListAdd(list, c.number);
    EXPECT_EQ(Items(list), std::vector<std::string>{c.item}) << c.item;
  }
}

TEST_F(ControlsTest, AColumnWidthOfZeroOrLessIsNotSent) {
  const uint32_t list = Unlisted("LISTBOX", LBS_MULTICOLUMN | WS_HSCROLL);
  for (int i = 0; i < 40; ++i) ListAdd(list, i);
  MessageLog::Seen().clear();
  MessageLog::Watch(list);
  struct Case {
    int32_t width;
    bool sent;
  } cases[] = {{30, true}, {0, false}, {-1, false}, {INT32_MIN, false}, {1, true}};
  for (const Case& c : cases) {
    MessageLog::Seen().clear();
    SetListCWidth(list, c.width);
    // A repaint with the width the list now has.
    RedrawWindow(H(list), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    std::vector<UINT> expected;
    if (c.sent) expected.push_back(LB_SETCOLUMNWIDTH);
    EXPECT_EQ(MessageLog::Of(list), expected) << c.width;
  }
}
