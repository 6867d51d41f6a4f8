#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/bindings.h"
#include "core/platform.h"
#include "corvix.h"
#include "fixtures.h"
#include "state_guard.h"

using namespace corvix;
using testsupport::ToHwnd;
using testsupport::ToNumber;

namespace {

// A window class that records the text messages it gets and the order in
// which its windows are shown.
struct Seen {
  uint32_t msg;
  HWND window;
  WPARAM wParam;
};
std::vector<Seen> g_seen;

LRESULT CALLBACK RecordingProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      g_seen.push_back({msg, w, wp});
      break;
    case WM_SHOWWINDOW:
      g_seen.push_back({msg, w, wp});
      break;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

const char* RecordingClass() {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TextTestRecorder";
    RegisterClassA(&wc);
    registered = true;
  }
  return "TextTestRecorder";
}

std::vector<uint32_t> SeenMessages() {
  std::vector<uint32_t> out;
  for (const Seen& s : g_seen) out.push_back(s.msg);
  return out;
}

ControlEntry Row(uint32_t handle, int32_t type, uint32_t group = 0) {
  ControlEntry e;
  e.Handle = handle;
  e.ControlType = type;
  e.Group = group;
  return e;
}

std::string WindowText(HWND w) {
  int n = GetWindowTextLengthA(w);
  std::string s(n + 1, '\0');
  int m = GetWindowTextA(w, &s[0], n + 1);
  s.resize(m);
  return s;
}

class TextTest : public testing::Test {
 protected:
  void SetUp() override {
    g_seen.clear();
    top_ = Make(RecordingClass(), "top", WS_POPUP, 0, 0, 400, 300, nullptr);
  }
  HWND Make(const char* cls, const char* text, DWORD style, int x, int y, int cx, int cy,
            HWND parent) {
    return windows_.Make(cls, text, style, x, y, cx, cy, parent);
  }
  HWND Child(const char* cls, DWORD style = 0) {
    return Make(cls, "initial", WS_CHILD | style, 0, 0, 100, 20, top_);
  }

  HWND top_ = nullptr;

 private:
  testsupport::TestWindows windows_;
  testsupport::StateGuard guard_;  // goes first: the state is back before the windows go
};

}  // namespace

TEST_F(TextTest, TextsRoundTripOnWindowsAndControls) {
  const std::string big = [] {
    std::string s(65536, '\0');
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>('a' + i % 26);
    return s;
  }();
  struct Target {
    const char* cls;
    DWORD style;
  } targets[] = {
      {"STATIC", 0},
      {"BUTTON", BS_PUSHBUTTON},
      {"EDIT", ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL},
      {"EDIT", ES_AUTOHSCROLL},
      {RecordingClass(), 0},
  };
  const std::string texts[] = {"Hello", "", "x", "with\ttab and \xE9", big};
  for (const Target& t : targets) {
    HWND w = Child(t.cls, t.style);
    ControlTable.push_back(Row(ToNumber(w), Label));  // a row or none makes no difference here
    for (const std::string& text : texts) {
      SetText(ToNumber(w), text, 5);
      EXPECT_EQ(WindowText(w), text) << t.cls << " " << text.size();
      EXPECT_EQ(GetText(ToNumber(w)), text) << t.cls << " " << text.size();
    }
  }
  // A top-level window without a row: its caption.
  SetText(ToNumber(top_), "Caption");
  EXPECT_EQ(GetText(ToNumber(top_)), "Caption");
}

TEST_F(TextTest, ATextGivenAsBytesIsAText) {
  HWND w = Child("STATIC");
  SetText(ToNumber(w), Value{72, 105, 33});
  EXPECT_EQ(GetText(ToNumber(w)), "Hi!");
  SetText(ToNumber(w), Value(std::vector<Value>{}));
  EXPECT_EQ(GetText(ToNumber(w)), "");
}

TEST_F(TextTest, ANumberIsNotSent) {
  HWND w = Child(RecordingClass());
  g_seen.clear();
  for (const Value& v : {Value(42), Value(4.5), Value(0), Value(-1)}) SetText(ToNumber(w), v);
  EXPECT_TRUE(g_seen.empty());
  EXPECT_EQ(WindowText(w), "initial");
}

TEST_F(TextTest, MessagesOfSettingAndReadingAText) {
  HWND w = Child(RecordingClass());

  g_seen.clear();
  SetText(ToNumber(w), "");
  ASSERT_EQ(SeenMessages(), std::vector<uint32_t>{WM_SETTEXT});
  EXPECT_EQ(WindowText(w), "");

  // An empty text is read with the length message alone.
  g_seen.clear();
  EXPECT_EQ(GetText(ToNumber(w)), "");
  EXPECT_EQ(SeenMessages(), std::vector<uint32_t>{WM_GETTEXTLENGTH});

  SetText(ToNumber(w), "abcde");
  g_seen.clear();
  EXPECT_EQ(GetText(ToNumber(w)), "abcde");
  ASSERT_EQ(SeenMessages(), (std::vector<uint32_t>{WM_GETTEXTLENGTH, WM_GETTEXT}));
  EXPECT_EQ(g_seen[1].wParam, 6u);  // the text and its terminating zero
}

TEST_F(TextTest, GetTextOfANonWindowIsEmpty) {
  HWND gone = Child("STATIC");
  SetText(ToNumber(gone), "soon gone");
  DestroyWindow(gone);
  for (uint32_t h : {0u, ToNumber(gone), 0xDEAD0000u}) EXPECT_EQ(GetText(h), "") << h;
  SetText(0xDEAD0000u, "nowhere", 2);  // fails silently
}

TEST_F(TextTest, BroadcastHandlesAreNoWindowForTexts) {
  // Every top-level window, hidden ones too, would answer a broadcast.
  HWND w = Make(RecordingClass(), "mine", WS_POPUP, 0, 0, 10, 10, nullptr);
  g_seen.clear();
  for (uint32_t h : {0xFFFFu, 0xFFFFFFFFu}) {
    EXPECT_EQ(GetText(h), "") << h;
    SetText(h, "renamed", 0);
  }
  EXPECT_TRUE(g_seen.empty());
  EXPECT_EQ(WindowText(w), "mine");
}

TEST_F(TextTest, StatusBarTextGoesToTheGivenPart) {
  HWND sb = Make(STATUSCLASSNAMEA, "", WS_CHILD, 0, 0, 0, 0, top_);
  ASSERT_NE(sb, nullptr);
  int edges[] = {60, 120, -1};
  SendMessageA(sb, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges));
  auto part = [&](int i) {
    char buf[64] = {};
    SendMessageA(sb, SB_GETTEXTA, i, reinterpret_cast<LPARAM>(buf));
    return std::string(buf);
  };

  // Without a row the status bar is a window like any other: WM_SETTEXT
  // sets its first part and the part number is ignored.
  SetText(ToNumber(sb), "plain", 2);
  EXPECT_EQ(part(0), "plain");
  EXPECT_EQ(part(2), "");

  // With a status-bar row the text goes to the part asked for, and nothing
  // else is sent.
  ControlTable.push_back(Row(ToNumber(sb), StatusBar));
  SetText(ToNumber(sb), "second", 2);
  EXPECT_EQ(part(2), "second");
  EXPECT_EQ(part(0), "plain");
  SetText(ToNumber(sb), "first", 1);
  EXPECT_EQ(part(1), "first");
  EXPECT_EQ(part(0), "plain");
}

TEST_F(TextTest, SetParentWindowStoresAnyValue) {
  for (uint32_t v : {ToNumber(top_), 0u, 0xDEAD0000u}) {
    SetParentWindow(v);
    EXPECT_EQ(ParentWindow, v);
  }
}

TEST_F(TextTest, SetVisibleOnOneWindow) {
  // A child of a hidden window: its own visible style is what changes.
  HWND w = Make(RecordingClass(), "w", WS_CHILD, 10, 10, 50, 50, top_);
  auto visible = [&] { return (GetWindowLongA(w, GWL_STYLE) & WS_VISIBLE) != 0; };
  struct Step {
    Value target;
    int32_t flag;
    bool visible;
  } steps[] = {
      {ToNumber(w), 1, true},
      {ToNumber(w), 0, false},
      {ToNumber(w), 1, true},
      {ToNumber(w), 2, false},
      {static_cast<double>(ToNumber(w)), 1, true},
      {ToNumber(w), -1, false},
  };
  for (const Step& s : steps) {
    SetVisible(s.target, s.flag);
    EXPECT_EQ(visible(), s.visible) << s.flag;
  }
  SetVisible(0xDEAD0000u, 1);  // no window: nothing happens
}

TEST_F(TextTest, SetVisibleWalksGroupsInListThenTableOrder) {
  HWND a = Make(RecordingClass(), "a", WS_CHILD, 0, 0, 10, 10, top_);
  HWND b = Make(RecordingClass(), "b", WS_CHILD, 0, 0, 10, 10, top_);
  HWND c = Make(RecordingClass(), "c", WS_CHILD, 0, 0, 10, 10, top_);
  HWND d = Make(RecordingClass(), "d", WS_CHILD, 0, 0, 10, 10, top_);
  HWND mainw = Make(RecordingClass(), "main", WS_POPUP, 0, 0, 10, 10, nullptr);
  // The main window's row is in group 3 too, but is never matched by a group.
  ControlTable[0] = Row(ToNumber(mainw), MainWindowEntry, 3);
  // Table order differs from creation order.
  ControlTable.push_back(Row(ToNumber(c), Label, 5));
  ControlTable.push_back(Row(ToNumber(b), Label, 3));
  ControlTable.push_back(Row(ToNumber(d), Label, 4));
  ControlTable.push_back(Row(ToNumber(a), Label, 3));

  g_seen.clear();
  SetVisible({3, 5}, 1);
  std::vector<HWND> shown;
  for (const Seen& s : g_seen)
    if (s.msg == WM_SHOWWINDOW && s.wParam) shown.push_back(s.window);
  EXPECT_EQ(shown, (std::vector<HWND>{b, a, c}));
  EXPECT_FALSE(GetWindowLongA(d, GWL_STYLE) & WS_VISIBLE);
  EXPECT_FALSE(IsWindowVisible(mainw));

  // A group may be named more than once; hiding takes any flag but 1.
  SetVisible({5, 3, 5}, 0);
  for (HWND w : {a, b, c}) EXPECT_FALSE(GetWindowLongA(w, GWL_STYLE) & WS_VISIBLE);
  SetVisible({4}, 1);
  EXPECT_TRUE(GetWindowLongA(d, GWL_STYLE) & WS_VISIBLE);
  SetVisible({4}, 7);
  EXPECT_FALSE(GetWindowLongA(d, GWL_STYLE) & WS_VISIBLE);

  g_seen.clear();
  SetVisible(Value(std::vector<Value>{}), 1);
  SetVisible({99}, 1);
  EXPECT_TRUE(g_seen.empty());

  // Showing the main window's group does not show the main window.
  SetVisible({3}, 1);
  EXPECT_FALSE(IsWindowVisible(mainw));
}

// With the toolkit's own windows and controls.
TEST(TextWithToolkitWindows, TextsParentsAndGroups) {
  const uint32_t main = Window("text main", 40, 40, 300, 200);
  ASSERT_NE(main, 0u);
  EXPECT_EQ(GetText(main), "text main");
  SetText(main, "renamed");
  EXPECT_EQ(GetText(main), "renamed");

  const uint32_t dialog = Window("text dialog", 400, 40, 300, 200);
  ASSERT_NE(dialog, 0u);
  EXPECT_EQ(GetText(dialog), "text dialog");

  // Controls go into the window chosen last.
  SetParentWindow(main);
  const uint32_t inMain = Control(Label, "in main", 0, 0, 80, 20);
  SetParentWindow(dialog);
  const uint32_t inDialog = Control(Label, "in dialog", 0, 0, 80, 20);
  const uint32_t edit = Control(EditBox, "typed", 0, 30, 80, 20);
  EXPECT_EQ(word(GetParent(reinterpret_cast<HWND>(inMain))), main);
  EXPECT_EQ(word(GetParent(reinterpret_cast<HWND>(inDialog))), dialog);
  EXPECT_EQ(GetText(inDialog), "in dialog");
  EXPECT_EQ(GetText(edit), "typed");
  SetText(edit, 12);
  EXPECT_EQ(GetText(edit), "typed");
  SetText(edit, "");
  EXPECT_EQ(GetText(edit), "");

  // A status bar takes its texts by part.
  const uint32_t bar = Control(StatusBar, "", 0, 0, 0, 0);
  ASSERT_NE(bar, 0u);
  int edges[] = {50, 100, -1};
  SendMessageA(ToHwnd(bar), SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges));
  SetText(bar, "middle", 1);
  SetText(bar, "left");
  char buf[32] = {};
  SendMessageA(ToHwnd(bar), SB_GETTEXTA, 1, reinterpret_cast<LPARAM>(buf));
  EXPECT_STREQ(buf, "middle");
  SendMessageA(ToHwnd(bar), SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(buf));
  EXPECT_STREQ(buf, "left");

  // Groups of real controls; the main window's group is never shown or hidden.
  SetGroup({inDialog, edit}, 3);
  SetGroup(main, 3);
  auto visible = [](uint32_t h) {
    return (GetWindowLongA(ToHwnd(h), GWL_STYLE) & WS_VISIBLE) != 0;
  };
  ASSERT_TRUE(visible(main));
  SetVisible({3}, 0);
  EXPECT_FALSE(visible(inDialog));
  EXPECT_FALSE(visible(edit));
  EXPECT_TRUE(visible(inMain));
  EXPECT_TRUE(visible(main));
  SetVisible({3}, 1);
  EXPECT_TRUE(visible(inDialog));
  EXPECT_TRUE(visible(edit));
}

namespace {

// A window that claims a text of a huge length: it answers WM_GETTEXTLENGTH
// with HugeLength() and then copies either "abc" or as much as the buffer it
// is given holds.
int32_t& HugeLength() {
  static int32_t length = 0;
  return length;
}
bool& FillWhole() {
  static bool fill = false;
  return fill;
}
WPARAM& RoomGiven() {
  static WPARAM room = 0;
  return room;
}

LRESULT CALLBACK HugeTextProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_GETTEXTLENGTH) return HugeLength();
  if (msg == WM_GETTEXT) {
    RoomGiven() = wp;
    char* out = reinterpret_cast<char*>(lp);
    if (wp == 0) return 0;
    const std::string text = FillWhole() ? std::string(wp - 1, 'x') : "abc";
    const size_t n = std::min<size_t>(text.size(), wp - 1);
    std::memcpy(out, text.data(), n);
    out[n] = 0;
    return static_cast<LRESULT>(n);
  }
  return DefWindowProcA(w, msg, wp, lp);
}

}  // namespace

// Another window's answer for its length does not end the program: the text
// is read into a buffer of a sane size and is what the window really copied.
TEST(TextOfAnotherWindow, AHugeLengthReadsWhatWasCopied) {
  testsupport::TestWindows windows;
  HWND w = testsupport::MakeWindowOfProc(windows, "TextTestHugeLength", HugeTextProc);
  for (int32_t length : {0x30000000, 0x40000000, 0x7FFFFFFF}) {
    HugeLength() = length;
    FillWhole() = false;
    EXPECT_EQ(GetText(ToNumber(w)), "abc") << std::hex << length;
    // A window that fills the whole buffer gives its first characters.
    FillWhole() = true;
    const std::string text = GetText(ToNumber(w));
    ASSERT_GT(RoomGiven(), 1u);
    EXPECT_EQ(text.size(), RoomGiven() - 1) << std::hex << length;
    EXPECT_EQ(text.find_first_not_of('x'), std::string::npos) << std::hex << length;
  }
}
