// The three message boxes and the program's end.
#include <gtest/gtest.h>

#include <string>

#include "child.h"
#include "wrappers_fixture.h"

using namespace corvix;
using namespace wrapperstest;

namespace {

using BoxFn = void (*)(const Value&, const Value&);
void Ask(const Value& text, const Value& title) { AskMsg(text, title); }

struct BoxKind {
  const char* name;
  BoxFn show;
  uint32_t style;
};

const BoxKind kBoxes[] = {
    {"WarnMsg", &WarnMsg, 0x30},
    {"InfoMsg", &InfoMsg, 0x40},
    {"AskMsg", &Ask, 0x24},
};

TEST(MessageBoxes, EachBoxHasItsStyleTextTitleAndTheMainWindowAsOwner) {
  HWND owner = MakeWindow("owner of the boxes");
  ASSERT_NE(owner, nullptr);
  Scoped<uint32_t> main(MainWindow, word(owner));
  for (const BoxKind& box : kBoxes) {
    SCOPED_TRACE(box.name);
    BoxRecorder boxes;
    box.show("Something happened", "Title here");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].owner, word(owner));
    EXPECT_EQ(boxes.calls()[0].text, "Something happened");
    EXPECT_EQ(boxes.calls()[0].title, "Title here");
    EXPECT_EQ(boxes.calls()[0].style, box.style);
  }
  DestroyWindow(owner);
}

TEST(MessageBoxes, BeforeAnyWindowTheBoxHasNoOwner) {
  Scoped<uint32_t> main(MainWindow, 0);
  for (const BoxKind& box : kBoxes) {
    SCOPED_TRACE(box.name);
    BoxRecorder boxes;
    box.show("text", "title");
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].owner, 0u);
  }
}

TEST(MessageBoxes, NumbersAreShownInDecimal) {
  struct Case {
    Value text, title;
    const char *shown_text, *shown_title;
  };
  const Case cases[] = {
      {42, "Title", "42", "Title"},
      {"Text", 7, "Text", "7"},
      {-15, 0, "-15", "0"},
      // A fraction is dropped, as "%d" shows whole numbers.
      {3.7, -2.9, "3", "-2"},
      // A text of digits stays a text.
      {"0042", "", "0042", ""},
  };
  for (const BoxKind& box : kBoxes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(box.name) + " " + c.shown_text + " / " + c.shown_title);
      BoxRecorder boxes;
      box.show(c.text, c.title);
      ASSERT_EQ(boxes.calls().size(), 1u);
      EXPECT_EQ(boxes.calls()[0].text, c.shown_text);
      EXPECT_EQ(boxes.calls()[0].title, c.shown_title);
    }
  }
}

TEST(MessageBoxes, AskMsgIsOneOnlyForYesAndEveryAnswerIsKept) {
  struct Kept {
    int32_t answer, asked, kept;
  };
  // 0 (Windows) and -1 (Wine) are the answers of a box that could not be
  // shown; both are kept as 0.
  const Kept cases[] = {{IDYES, 1, IDYES}, {IDNO, 0, IDNO}, {0, 0, 0},
                        {-1, 0, 0},        {IDOK, 0, IDOK}, {IDCANCEL, 0, IDCANCEL}};
  for (const Kept& c : cases) {
    SCOPED_TRACE(c.answer);
    BoxRecorder boxes(c.answer);
    LastMsgBoxAnswer = -99;
    EXPECT_EQ(AskMsg("Continue?", "Question"), c.asked);
    EXPECT_EQ(LastMsgBoxAnswer, c.kept);
  }
}

TEST(MessageBoxes, WarnAndInfoKeepTheAnswerToo) {
  BoxRecorder boxes(IDOK);
  LastMsgBoxAnswer = -99;
  InfoMsg("done", "corvix");
  EXPECT_EQ(LastMsgBoxAnswer, IDOK);
  boxes.answer(0);  // the box could not be shown
  WarnMsg("careful", "corvix");
  EXPECT_EQ(LastMsgBoxAnswer, 0);
  boxes.answer(IDOK);
  WarnMsg("careful", "corvix");
  EXPECT_EQ(LastMsgBoxAnswer, IDOK);
}

// A real box that cannot be shown: its owner is no window. MessageBoxA then
// fails at once, without waiting for anyone (Windows answers 0, Wine -1).
TEST(MessageBoxes, ABoxWithoutAValidOwnerAnswersZero) {
  Scoped<uint32_t> main(MainWindow, 0x7FFF0123u);
  LastMsgBoxAnswer = -99;
  EXPECT_EQ(AskMsg("Shown?", "No"), 0);
  EXPECT_EQ(LastMsgBoxAnswer, 0);
}

// CloseApp ends the process, so it runs in a child program.
std::string Child(const std::string& args) {
  return testsupport::ExeDirectory() + "\\child_closeapp.exe " + args;
}

TEST(CloseApp, EndsTheProcessWithTheWholePartOfTheCode) {
  struct Case {
    const char* code;
    uint32_t exit_code;
  };
  const Case cases[] = {{"0", 0}, {"3", 3}, {"3.7", 3}, {"-2.5", 0xFFFFFFFEu}, {"255.99", 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    testsupport::ChildResult r = testsupport::RunChild(Child(std::string("exit ") + c.code));
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, c.exit_code);
    // Nothing after CloseApp runs.
    EXPECT_EQ(r.output.find("returned"), std::string::npos) << r.output;
  }
}

// What CloseApp deletes. The child prints its pen and brush, then one line
// per DeleteObject, each saying whether the long-lived blocks were already
// gone, and one per DeleteDC where it watches them.
TEST(CloseApp, DeletesWhatTheToolkitHoldsAndNothingElse) {
  struct Case {
    const char* mode;
    uint32_t exit_code;
    const char* deleted;  // after the pen and the brush
  };
  const Case cases[] = {
      // Only the placeholder rows: just the pen and the brush.
      {"plain", 0, ""},
      // Brushes b1, b2 and the high handle h of the colour table (the 0 rows
      // are passed over), then the bitmaps m1 (still selected into its DC,
      // so its deletion fails) and m2 of the bitmap table.
      {"objects", 5,
       "delete b1 blocks freed\n"
       "delete b2 blocks freed\n"
       "delete h blocks freed\n"
       "delete m1 blocks freed\n"
       "delete m2 blocks freed\n"},
      // What the toolkit made for a memory bitmap goes too, its memory DC
      // after the tables' objects; the picture loaded onto a control is the
      // program's, which LastPicture names, and stays.
      {"loaded", 0,
       "delete mb blocks freed\n"
       "delete DC of mb\n"},
      // A memory bitmap put on the clipboard is the clipboard's: the other
      // bitmap goes, not that one.
      {"clipboard", 0, "delete kept blocks freed\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    testsupport::ChildResult r = testsupport::RunChild(Child(c.mode));
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, c.exit_code);
    EXPECT_EQ(r.output, std::string("pen P brush B\n"
                                    "delete P blocks freed\n"
                                    "delete B blocks freed\n") +
                            c.deleted)
        << r.output;
  }
}

}  // namespace
