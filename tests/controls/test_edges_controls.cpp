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
    SendMessageA(ToHwnd(list), LB_GETTEXT, i, reinterpret_cast<LPARAM>(buf));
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
    RedrawWindow(ToHwnd(list), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    std::vector<UINT> expected;
    if (c.sent) expected.push_back(LB_SETCOLUMNWIDTH);
    EXPECT_EQ(MessageLog::Of(list), expected) << c.width;
  }
}

// A window routine replaced by a procedure without arguments, or one whose
// window procedure was taken away, leaves the native entry point nothing to
// call: the control is then answered by the default procedure.
TEST_F(ControlsTest, AControlWhoseRoutineLostItsWindowProcedureIsAnsweredByDefault) {
  const uint32_t button = Make(PushButton, "press", 10, 10, 80, 24);
  const int32_t id = routine_id("ButtonWndProc");
  ASSERT_GE(id, 0);
  const WindowRoutine saved = RoutineTable[id].window_proc;

  // A null window procedure is refused and changes nothing.
  EXPECT_EQ(RegisterWindowRoutine("ButtonWndProc", nullptr), -1);
  EXPECT_EQ(RoutineTable[id].window_proc, saved);
  EXPECT_EQ(RegisterRoutine("ButtonWndProc", nullptr), -1);
  EXPECT_EQ(RoutineTable[id].window_proc, saved);
  EXPECT_EQ(RegisterWindowRoutine("NoSuchRoutineYet", nullptr), -1);
  EXPECT_EQ(routine_id("NoSuchRoutineYet"), -1);

  // A routine without arguments under the same name leaves no window
  // procedure behind; the next message still gets an answer.
  static int calls = 0;
  calls = 0;
  EXPECT_EQ(RegisterRoutine("ButtonWndProc", [] { ++calls; }), id);
  EXPECT_EQ(Send(button, WM_GETTEXTLENGTH), 5);
  char text[16] = {};
  EXPECT_EQ(Send(button, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text)), 5);
  EXPECT_STREQ(text, "press");
  RedrawWindow(ToHwnd(button), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  PumpMessages();
  EXPECT_EQ(calls, 0);

  EXPECT_EQ(RegisterWindowRoutine("ButtonWndProc", saved), id);
  EXPECT_EQ(Send(button, WM_GETTEXTLENGTH), 5);
}

TEST_F(ControlsTest, TheMainWindowWhoseRoutineLostItsWindowProcedureIsAnsweredByDefault) {
  const int32_t id = routine_id("WndProc");
  ASSERT_GE(id, 0);
  const WindowRoutine saved = RoutineTable[id].window_proc;
  EXPECT_EQ(RegisterRoutine("WndProc", [] {}), id);
  SetWindowTextA(ToHwnd(Host()), "host!");
  EXPECT_EQ(Send(Host(), WM_GETTEXTLENGTH), 5);
  RedrawWindow(ToHwnd(Host()), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  PumpMessages();
  EXPECT_EQ(RegisterWindowRoutine("WndProc", saved), id);
  SetWindowTextA(ToHwnd(Host()), "host");
  EXPECT_EQ(Send(Host(), WM_GETTEXTLENGTH), 4);
}
