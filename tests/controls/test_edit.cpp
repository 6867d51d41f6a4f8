#include "controls_helpers.h"

using namespace ctltest;

namespace {

std::string Text(uint32_t h) {
  int n = GetWindowTextLengthA(ToHwnd(h));
  std::string s(static_cast<size_t>(n) + 1, '\0');
  int m = GetWindowTextA(ToHwnd(h), &s[0], n + 1);
  s.resize(static_cast<size_t>(m));
  return s;
}

void SetTextDirect(uint32_t h, const std::string& s) { SetWindowTextA(ToHwnd(h), s.c_str()); }

// The colour of one character of a rich-edit control.
COLORREF CharColour(uint32_t re, int pos) {
  SendMessageA(ToHwnd(re), EM_SETSEL, pos, pos + 1);
  CHARFORMATA cf{};
  cf.cbSize = sizeof cf;
  SendMessageA(ToHwnd(re), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
  return cf.crTextColor;
}

using Ints = std::vector<int32_t>;

// Plain multi-line edits and rich-edit controls share the selection and line
// operations.
class EditOps : public ControlsTest, public testing::WithParamInterface<int32_t> {
 protected:
  uint32_t MakeEdit(const std::string& text) {
    uint32_t e = Make(GetParam(), "", 10, 10, 400, 200);
    SetTextDirect(e, text);
    return e;
  }
};

INSTANTIATE_TEST_SUITE_P(Kinds, EditOps, testing::Values(MultiEdit, RichEdit),
                         [](const testing::TestParamInfo<int32_t>& i) {
                           return i.param == MultiEdit ? std::string("MultiEdit")
                                                       : std::string("RichEdit");
                         });

// The end of the whole text as the control counts it: a rich-edit control
// counts its final paragraph mark too.
int32_t WholeEnd(uint32_t e) {
  SendMessageA(ToHwnd(e), EM_SETSEL, 0, -1);
  DWORD start = 0, end = 0;
  SendMessageA(ToHwnd(e), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  return static_cast<int32_t>(end);
}

TEST_P(EditOps, SelectionsReadBackInBothForms) {
  uint32_t e = MakeEdit("Hello world, hello");
  const int32_t all = WholeEnd(e);
  EXPECT_EQ(all, GetParam() == RichEdit ? 19 : 18);
  struct Case {
    int32_t start, end;
    Ints selection, editSel;
  };
  const Case cases[] = {
      {2, 5, {2, 5}, {2, 4}},          {7, 7, {7, 7}, {7, 6}}, {0, 0, {0, 0}, {0, -1}},
      {0, -1, {0, all}, {0, all - 1}}, {5, 2, {2, 5}, {2, 4}},
  };
  for (const Case& c : cases) {
    SetSelection(e, c.start, c.end);
    EXPECT_EQ(GetSelection(e), c.selection) << c.start << ".." << c.end;
    EXPECT_EQ(GetEditSel(e), c.editSel) << c.start << ".." << c.end;
    SetEditSel(e, 0, 0);
    SetEditSel(e, c.start, c.end);
    EXPECT_EQ(GetSelection(e), c.selection) << c.start << ".." << c.end;
  }
}

TEST_P(EditOps, ReplaceSelectionCanBeUndone) {
  uint32_t e = MakeEdit("Hello world");
  Send(e, EM_EMPTYUNDOBUFFER);
  SetSelection(e, 6, 11);
  ReplaceSelection(e, "there");
  EXPECT_EQ(Text(e), "Hello there");
  EXPECT_EQ(GetSelection(e), (Ints{11, 11}));
  EXPECT_NE(Send(e, EM_CANUNDO), 0);
  Send(e, EM_UNDO);
  EXPECT_EQ(Text(e), "Hello world");

  SetSelection(e, 5, 5);
  ReplaceSelection(e, "");
  EXPECT_EQ(Text(e), "Hello world");
  SetSelection(e, 0, 0);
  ReplaceSelection(e, std::string(3000, 'z'));
  EXPECT_EQ(Text(e), std::string(3000, 'z') + "Hello world");
}

TEST_P(EditOps, LinesPositionsAndLengths) {
  uint32_t e = MakeEdit("ab\r\ncdef\r\n\r\nx");
  EXPECT_EQ(edt_GetLineCount(e), 4);
  const bool rich = GetParam() == RichEdit;
  // The rich-edit control counts a line break as one character.
  const int32_t brk = rich ? 1 : 2;
  EXPECT_EQ(LineIndex(e, 0), 0);
  EXPECT_EQ(LineIndex(e, 1), 2 + brk);
  EXPECT_EQ(LineIndex(e, 3), 6 + 3 * brk);
  EXPECT_EQ(LineIndex(e, 4), -1);
  EXPECT_EQ(LineIndex(e, 100), -1);
  EXPECT_EQ(LineFromChar(e, 0), 0);
  EXPECT_EQ(LineFromChar(e, 2 + brk + 1), 1);
  EXPECT_EQ(LineFromChar(e, 6 + 3 * brk), 3);
  EXPECT_EQ(LineLength(e, LineIndex(e, 1)), 4);
  EXPECT_EQ(LineLength(e, LineIndex(e, 2)), 0);
  EXPECT_EQ(LineLength(e, 0), 2);

  // A rich-edit control copies each line with its paragraph mark.
  const std::string mark = rich ? "\r" : "";
  EXPECT_EQ(edt_GetLine(e, 0), "ab" + mark);
  EXPECT_EQ(edt_GetLine(e, 1), "cdef" + mark);
  EXPECT_EQ(edt_GetLine(e, 2), mark);
  EXPECT_EQ(edt_GetLine(e, 3), "x" + mark);
  EXPECT_EQ(edt_GetLine(e, 4), "");
  EXPECT_EQ(edt_GetLine(e, 1000), "");
}

TEST_F(ControlsTest, EmptyLineReadsEmpty) {
  uint32_t e = Make(MultiEdit, "", 10, 10, 400, 200);
  SetTextDirect(e, "ab\r\n\r\ncd");
  EXPECT_EQ(edt_GetLine(e, 1), "");
  EXPECT_EQ(edt_GetLine(e, 2), "cd");
}

TEST_F(ControlsTest, LinesOfTheBufferSizeAndAbove) {
  uint32_t e = Make(MultiEdit, "", 10, 10, 400, 200);
  struct Case {
    size_t length;
    bool whole;
  };
  for (Case c :
       {Case{2047, true}, Case{2048, false}, Case{2049, false}, Case{5000, false}, Case{1, true}}) {
    std::string line;
    for (size_t i = 0; i < c.length; ++i) line.push_back(static_cast<char>('a' + i % 26));
    SetTextDirect(e, "first\r\n" + line + "\r\nlast");
    EXPECT_EQ(edt_GetLine(e, 1), c.whole ? line : "") << c.length;
    EXPECT_EQ(edt_GetLine(e, 2), "last") << c.length;
  }
}

TEST_F(ControlsTest, GotoLineScrollsTheLineToTheTop) {
  uint32_t e = Make(MultiEdit, "", 10, 10, 300, 120);
  std::string text;
  for (int i = 0; i < 60; ++i) text += "line " + std::to_string(i) + "\r\n";
  SetTextDirect(e, text);
  EXPECT_EQ(edt_GetActLine(e), 0);
  edt_GotoLine(e, 10);
  EXPECT_EQ(edt_GetActLine(e), 10);
  edt_GotoLine(e, 10);  // already at the top: scrolls by 0
  EXPECT_EQ(edt_GetActLine(e), 10);
  edt_GotoLine(e, 3);
  EXPECT_EQ(edt_GetActLine(e), 3);
  edt_GotoLine(e, 0);
  EXPECT_EQ(edt_GetActLine(e), 0);
}

class RichEditTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    re_ = Make(RichEdit, "", 10, 10, 400, 200);
    PumpMessages();
  }
  uint32_t re_ = 0;
};

TEST_F(RichEditTest, FindTextIsCaseSensitiveAndForward) {
  SetTextDirect(re_, "find the Word in a Wordy text, word");
  const int32_t len = WholeEnd(re_);
  struct Case {
    const char* text;
    int32_t start, end, whole;
    Value expected;
  };
  const Case cases[] = {
      {"Word", 0, -1, 0, Value{9, 13}},  {"Word", 10, -1, 0, Value{19, 23}},
      {"word", 0, -1, 0, Value{31, 35}}, {"WORD", 0, -1, 0, -1},
      {"Wordy", 0, 15, 0, -1},  // beyond the range
      {"Word", 10, -1, 1, -1},  // only inside "Wordy"
      {"Word", 0, -1, 1, Value{9, 13}},  {"absent", 0, -1, 0, -1},
  };
  for (const Case& c : cases) {
    Value got = FindText(re_, c.text, c.start, c.end, c.whole);
    EXPECT_EQ(got, c.expected) << c.text << " " << c.start << ".." << c.end << " " << c.whole;
    // The search range stays selected; the match is not.
    Ints range = {c.start, c.end == -1 ? len : c.end};
    EXPECT_EQ(GetSelection(re_), range) << c.text;
  }
}

// A plain edit does not search: nothing is found, not "found at 0".
TEST_F(ControlsTest, FindTextInAWindowThatDoesNotSearchFindsNothing) {
  const uint32_t edit = Make(EditBox, "x marks the spot", 10, 10, 200, 24);
  EXPECT_EQ(FindText(edit, "x", 0, -1, 0), Value(-1));
}

TEST_F(RichEditTest, WholeTextColourThenSelectionColour) {
  SetTextDirect(re_, "abcdef");
  corvix::SetTextColor(re_, 0x0000FF);
  SetSelection(re_, 2, 4);
  ColorSelection(re_, 0xFF0000);
  const COLORREF expected[] = {0x0000FF, 0x0000FF, 0xFF0000, 0xFF0000, 0x0000FF, 0x0000FF};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(CharColour(re_, i), expected[i]) << i;

  // Only the colour changes: the effects stay as they were.
  CHARFORMATA cf{};
  cf.cbSize = sizeof cf;
  SendMessageA(ToHwnd(re_), EM_SETSEL, 0, 1);
  SendMessageA(ToHwnd(re_), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
  EXPECT_EQ(cf.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_AUTOCOLOR), 0u);
}

TEST_F(RichEditTest, CharacterNearAPoint) {
  SetTextDirect(re_, "0123456789\r\nabcdefghij");
  for (int pos : {0, 3, 9, 14}) {
    POINTL p{};
    SendMessageA(ToHwnd(re_), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&p), pos);
    EXPECT_EQ(GetCharFromPos(re_, p.x + 1, p.y + 1), pos) << pos;
  }
}

// The first text line of a control as it is painted now.
std::vector<COLORREF> FirstLine(uint32_t h) {
  InvalidateRect(ToHwnd(h), nullptr, TRUE);
  UpdateWindow(ToHwnd(h));
  std::vector<COLORREF> look;
  HDC dc = GetDC(ToHwnd(h));
  for (int y = 2; y < 16; y += 2)
    for (int x = 2; x < 60; ++x) look.push_back(GetPixel(dc, x, y));
  ReleaseDC(ToHwnd(h), dc);
  return look;
}

TEST_F(RichEditTest, HideSelectionHidesTheHighlightAndKeepsTheSelection) {
  SetTextDirect(re_, "some text");
  // Shown also without the focus, so that no other window can hide it.
  Send(re_, EM_SETOPTIONS, ECOOP_OR, ECO_NOHIDESEL);
  const std::vector<COLORREF> plain = FirstLine(re_);
  SetSelection(re_, 1, 4);
  const std::vector<COLORREF> highlighted = FirstLine(re_);
  ASSERT_FALSE(highlighted == plain) << "the selection is not highlighted";

  HideSelection(re_, 1);
  EXPECT_TRUE(FirstLine(re_) == plain) << "the highlight is still shown";
  EXPECT_EQ(GetSelection(re_), (Ints{1, 4}));
  EXPECT_EQ(Send(re_, EM_GETOPTIONS) & ECO_NOHIDESEL, ECO_NOHIDESEL);
  HideSelection(re_, 0);
  EXPECT_TRUE(FirstLine(re_) == highlighted) << "the highlight is not shown again";
  EXPECT_EQ(GetSelection(re_), (Ints{1, 4}));
}

TEST_F(ControlsTest, EditOperationsOnAHandleThatIsNoWindow) {
  EXPECT_EQ(GetSelection(kNoWindow), (Ints{0, 0}));
  EXPECT_EQ(GetEditSel(kNoWindow), (Ints{0, -1}));
  EXPECT_EQ(edt_GetLine(kNoWindow, 0), "");
  EXPECT_EQ(FindText(kNoWindow, "x", 0, -1, 0), Value(-1));
  EXPECT_EQ(LineIndex(kNoWindow, 0), 0);
  edt_GotoLine(kNoWindow, 5);
  ReplaceSelection(kNoWindow, "x");
  corvix::SetTextColor(kNoWindow, 0);
  ColorSelection(kNoWindow, 0);
}

}  // namespace
