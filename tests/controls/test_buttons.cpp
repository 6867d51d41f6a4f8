#include <tuple>

#include "controls_helpers.h"

using namespace ctltest;

namespace {

// The tool of a tooltip control registered for a window, or cbSize 0 when the
// tooltip control has none for it. The text is read into text.
TTTOOLINFOA ToolOf(uint32_t tip, uint32_t tool, std::string* text = nullptr) {
  static char buf[1024];
  TTTOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ti.uFlags = TTF_IDISHWND;
  ti.uId = tool;
  if (!Send(tip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&ti))) return TTTOOLINFOA{};
  if (text) {
    buf[0] = 0;
    TTTOOLINFOA q{};
    q.cbSize = sizeof q;
    q.uFlags = TTF_IDISHWND;
    q.uId = tool;
    q.lpszText = buf;
    Send(tip, TTM_GETTEXTA, sizeof buf, reinterpret_cast<LPARAM>(&q));
    *text = buf;
  }
  return ti;
}

// The size of the bubble that a tooltip control would show for a tool: a
// title, and an icon beside it, make it larger.
struct Bubble {
  int width = 0, height = 0;
  bool operator==(const Bubble& o) const { return width == o.width && height == o.height; }
};

Bubble BubbleOf(uint32_t tip, uint32_t tool) {
  TTTOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ti.uFlags = TTF_IDISHWND;
  ti.uId = tool;
  uint32_t size =
      static_cast<uint32_t>(Send(tip, TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(&ti)));
  return {static_cast<int>(size & 0xFFFF), static_cast<int>(size >> 16)};
}

TEST_F(ControlsTest, CheckStatesFollowTheFlag) {
  for (int32_t type : {CheckBox, RadioButton, ToggleButton}) {
    uint32_t b = Make(type, "b", 10, 10, 100, 24);
    EXPECT_EQ(IsChecked(b), 0) << type;
    for (int32_t flag : {1, 2, -1, 0x10000, 0}) {
      SetCheck(b, flag);
      const int32_t want = flag != 0 ? 1 : 0;
      EXPECT_EQ(Send(b, BM_GETCHECK), want) << type << " flag " << flag;
      EXPECT_EQ(IsChecked(b), want) << type << " flag " << flag;
    }
  }
}

TEST_F(ControlsTest, IndeterminateNonButtonsAndNoWindowReadUnchecked) {
  uint32_t three = Unlisted("BUTTON", BS_AUTO3STATE, "three");
  Send(three, BM_SETCHECK, BST_INDETERMINATE);
  ASSERT_EQ(Send(three, BM_GETCHECK), BST_INDETERMINATE);
  EXPECT_EQ(IsChecked(three), 0);
  Send(three, BM_SETCHECK, BST_CHECKED);
  EXPECT_EQ(IsChecked(three), 1);

  EXPECT_EQ(IsChecked(Make(Label, "label", 10, 40, 100, 20)), 0);
  EXPECT_EQ(IsChecked(Make(EditBox, "1", 10, 70, 100, 20)), 0);
  EXPECT_EQ(IsChecked(kNoWindow), 0);
  SetCheck(kNoWindow, 1);
}

TEST_F(ControlsTest, EnableAndDisable) {
  uint32_t b = Make(PushButton, "b", 10, 10, 100, 24);
  uint32_t e = Make(EditBox, "", 10, 40, 100, 20);
  for (uint32_t w : {b, e}) {
    SetEnable(w, 0);
    EXPECT_FALSE(IsWindowEnabled(ToHwnd(w)));
    SetEnable(w, 1);
    EXPECT_TRUE(IsWindowEnabled(ToHwnd(w)));
    SetEnable(w, 0);
    SetEnable(w, 7);
    EXPECT_TRUE(IsWindowEnabled(ToHwnd(w)));
  }
  SetEnable(kNoWindow, 0);
}

TEST_F(ControlsTest, ToolTipsAreRegisteredWithTheWindowsToolTipControl) {
  const uint32_t tip = HostToolTip();
  const int32_t before = Send(tip, TTM_GETTOOLCOUNT);
  uint32_t a = Make(PushButton, "a", 10, 10, 100, 24);
  uint32_t b = Make(CheckBox, "b", 10, 40, 100, 24);
  ASSERT_EQ(ControlTable[GetControlIndex(a) - 1].ToolTipWindow, tip);

  AddToolTip(a, "Tip of a", 100);
  EXPECT_EQ(Send(tip, TTM_GETMAXTIPWIDTH), 100);
  std::string long_text(900, 't');
  AddToolTip(b, long_text, 300);
  EXPECT_EQ(Send(tip, TTM_GETTOOLCOUNT), before + 2);
  // The width is the tooltip control's: the last one set holds for both.
  EXPECT_EQ(Send(tip, TTM_GETMAXTIPWIDTH), 300);

  std::string text;
  TTTOOLINFOA ti = ToolOf(tip, a, &text);
  ASSERT_NE(ti.cbSize, 0u);
  EXPECT_EQ(text, "Tip of a");
  EXPECT_EQ(ti.uFlags & (TTF_IDISHWND | TTF_SUBCLASS | TTF_PARSELINKS),
            static_cast<UINT>(TTF_IDISHWND | TTF_SUBCLASS | TTF_PARSELINKS));
  EXPECT_EQ(ti.hwnd, nullptr);
  // The tooltip control keeps its own copy of the whole text; it gives back
  // at most 79 characters of it.
  ASSERT_NE(ToolOf(tip, b, &text).cbSize, 0u);
  EXPECT_GE(text.size(), 79u);
  EXPECT_EQ(text, long_text.substr(0, text.size()));

  // A tool straight onto a tooltip control of the test's own.
  uint32_t own = ToNumber(CreateWindowExA(WS_EX_TOPMOST, "tooltips_class32", "", WS_POPUP, 0, 0, 0,
                                          0, ToHwnd(Host()), nullptr, nullptr, nullptr));
  tt_AddTool(own, a, "direct", -1);
  EXPECT_EQ(Send(own, TTM_GETTOOLCOUNT), 1);
  EXPECT_EQ(Send(own, TTM_GETMAXTIPWIDTH), -1);
  ASSERT_NE(ToolOf(own, a, &text).cbSize, 0u);
  EXPECT_EQ(text, "direct");
  DestroyWindow(ToHwnd(own));

  Send(tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
  TTTOOLINFOA tb = ToolOf(tip, b);
  Send(tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tb));
}

TEST_F(ControlsTest, ToolTipTitleBelongsToTheWholeWindow) {
  const uint32_t tip = HostToolTip();
  uint32_t a = Make(PushButton, "a", 10, 10, 100, 24);
  uint32_t b = Make(PushButton, "b", 10, 40, 100, 24);
  AddToolTip(a, "first tip", 400);
  AddToolTip(b, "second tip", 400);
  SetIconToolTip(a, 0, "");
  const Bubble plainA = BubbleOf(tip, a), plainB = BubbleOf(tip, b);

  const std::string title = "A rather long title for every tip";
  SetIconToolTip(a, 2, title);
  const Bubble iconA = BubbleOf(tip, a), iconB = BubbleOf(tip, b);
  SetIconToolTip(a, 0, title);
  const Bubble titleA = BubbleOf(tip, a), titleB = BubbleOf(tip, b);

  // The title widens the tips of both controls; the icon beside it widens
  // them further.
  for (const auto& [plain, withTitle, withIcon] :
       {std::tuple{plainA, titleA, iconA}, std::tuple{plainB, titleB, iconB}}) {
    EXPECT_GT(withTitle.width, plain.width);
    EXPECT_GT(withIcon.width, withTitle.width);
  }
  EXPECT_EQ(titleA.width, titleB.width);

  SetIconToolTip(a, 0, "");
  TTTOOLINFOA ti = ToolOf(tip, a), tb = ToolOf(tip, b);
  Send(tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
  Send(tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tb));
}

TEST_F(ControlsTest, ToolTipsForAHandleTheTableDoesNotHoldSendNothing) {
  const uint32_t tip = HostToolTip();
  uint32_t a = Make(PushButton, "a", 10, 10, 100, 24);
  AddToolTip(a, "tip", 300);
  SetIconToolTip(a, 1, "Kept");
  Send(tip, TTM_SETMAXTIPWIDTH, 0, 77);
  const int32_t count = Send(tip, TTM_GETTOOLCOUNT);
  const Bubble kept = BubbleOf(tip, a);
  uint32_t stray = Unlisted("Button", BS_PUSHBUTTON, "stray");
  for (uint32_t h : {stray, kNoWindow}) {
    AddToolTip(h, "never", 500);
    SetIconToolTip(h, 3, "never, and a much longer title than the kept one");
  }
  EXPECT_EQ(Send(tip, TTM_GETTOOLCOUNT), count);
  EXPECT_EQ(Send(tip, TTM_GETMAXTIPWIDTH), 77);
  EXPECT_EQ(BubbleOf(tip, a), kept);
  EXPECT_EQ(ToolOf(tip, stray).cbSize, 0u);
  SetIconToolTip(a, 0, "");
  TTTOOLINFOA ti = ToolOf(tip, a);
  Send(tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}

}  // namespace
