// Status bars and progress bars, made with CreateWindowExA in a test window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wrappers_fixture.h"

namespace cx = corvix;
using namespace wrapperstest;

namespace {

class Bars : public ::testing::Test {
 protected:
  void SetUp() override {
    // The toolkit's start-up has registered the common-control classes.
    // Hidden: the bars work the same, and a hidden window goes away at once.
    parent_ = MakeWindow("bars", WS_OVERLAPPEDWINDOW);
    ASSERT_NE(parent_, nullptr);
  }
  void TearDown() override {
    DestroyWindow(parent_);
    Pump();
  }
  HWND Make(const char* cls, DWORD style = 0) {
    HWND w = CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, 10, 10, 300, 24, parent_,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    EXPECT_NE(w, nullptr);
    return w;
  }
  HWND parent_ = nullptr;
};

std::string PartText(HWND bar, int part) {
  char buf[256] = {};
  SendMessageA(bar, SB_GETTEXTA, part, reinterpret_cast<LPARAM>(buf));
  return buf;
}

// ---------------------------------------------------------------------------
// Status bar

TEST_F(Bars, SetPartsSendsTheCountAndTheRightEdges) {
  HWND bar = Make(STATUSCLASSNAMEA);
  struct Case {
    cx::Value edges;
    std::vector<int32_t> sent;
  };
  const Case cases[] = {
      {{100, 250, -1}, {100, 250, -1}},
      {{50.9, -1}, {50, -1}},  // a fraction is dropped
      {{-1}, {-1}},
      {{10, 20, 30, 40, 50, 60, 70, -1}, {10, 20, 30, 40, 50, 60, 70, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent.size());
    {
      SubclassRecorder rec(bar, SB_SETPARTS, SB_SETPARTS);
      cx::sb_SetParts(word(bar), c.edges);
      ASSERT_EQ(rec.seen.size(), 1u);  // sent: there before the call returned
      EXPECT_EQ(rec.seen[0].wParam, c.sent.size());
      EXPECT_EQ(rec.edges, c.sent);
    }
    // The bar took them.
    std::vector<INT> edges(c.sent.size() + 1);
    int n = static_cast<int>(
        SendMessageA(bar, SB_GETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data())));
    ASSERT_EQ(n, static_cast<int>(c.sent.size()));
    edges.resize(n);
    EXPECT_EQ(std::vector<int32_t>(edges.begin(), edges.end()), c.sent);
  }
}

TEST_F(Bars, SetPartsWithNoEdgesSendsZeroParts) {
  HWND bar = Make(STATUSCLASSNAMEA);
  SubclassRecorder rec(bar, SB_SETPARTS, SB_SETPARTS);
  cx::sb_SetParts(word(bar), cx::Value(std::vector<cx::Value>{}));
  ASSERT_EQ(rec.seen.size(), 1u);
  EXPECT_EQ(rec.seen[0].wParam, 0u);
}

TEST_F(Bars, SetTextSetsThePartItNames) {
  HWND bar = Make(STATUSCLASSNAMEA);
  cx::sb_SetParts(word(bar), {100, 200, -1});
  cx::sb_SetText(word(bar), "first", 0);
  cx::sb_SetText(word(bar), "second", 1);
  cx::sb_SetText(word(bar), 42, 2);  // a number is shown as its digits
  EXPECT_EQ(PartText(bar, 0), "first");
  EXPECT_EQ(PartText(bar, 1), "second");
  EXPECT_EQ(PartText(bar, 2), "42");
  cx::sb_SetText(word(bar), "", 1);
  EXPECT_EQ(PartText(bar, 1), "");
  EXPECT_EQ(PartText(bar, 0), "first");
}

TEST_F(Bars, SetTextPassesTheHighBitsOfThePartUnchanged) {
  HWND bar = Make(STATUSCLASSNAMEA);
  cx::sb_SetParts(word(bar), {100, -1});
  {
    SubclassRecorder rec(bar, SB_SETTEXTA, SB_SETTEXTA);
    cx::sb_SetText(word(bar), "raised", 1 | SBT_POPOUT);
    ASSERT_EQ(rec.seen.size(), 1u);
    EXPECT_EQ(rec.seen[0].wParam, static_cast<uint32_t>(1 | SBT_POPOUT));
  }
  LRESULT len = SendMessageA(bar, SB_GETTEXTLENGTHA, 1, 0);
  EXPECT_EQ(LOWORD(len), 6);
  EXPECT_EQ(HIWORD(len), SBT_POPOUT);
  EXPECT_EQ(PartText(bar, 1), "raised");
}

TEST_F(Bars, SetIconPutsTheIconIntoThePart) {
  HWND bar = Make(STATUSCLASSNAMEA);
  cx::sb_SetParts(word(bar), {100, -1});
  HICON icon =
      static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), "TESTICON", IMAGE_ICON, 16, 16, 0));
  ASSERT_NE(icon, nullptr);
  cx::sb_SetIcon(word(bar), word(icon), 0);
  EXPECT_EQ(SendMessageA(bar, SB_GETICON, 0, 0), reinterpret_cast<LRESULT>(icon));
  EXPECT_EQ(SendMessageA(bar, SB_GETICON, 1, 0), 0);
  cx::sb_SetIcon(word(bar), 0, 0);  // and takes it out again
  EXPECT_EQ(SendMessageA(bar, SB_GETICON, 0, 0), 0);
  DestroyIcon(icon);
}

// ---------------------------------------------------------------------------
// Progress bar

struct Range {
  int low, high;
};
Range RangeOf(HWND bar) {
  PBRANGE r{};
  SendMessageA(bar, PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&r));
  return {r.iLow, r.iHigh};
}
int StepOf(HWND bar) { return static_cast<int>(SendMessageA(bar, PBM_GETSTEP, 0, 0)); }

TEST_F(Bars, RangeAndStepTakeEffectWhenTheQueueIsDispatched) {
  HWND bar = Make(PROGRESS_CLASSA);
  ASSERT_EQ(RangeOf(bar).low, 0);  // the control's own start values
  ASSERT_EQ(RangeOf(bar).high, 100);
  cx::pb_SetRange(word(bar), 1, 100);
  cx::pb_SetStep(word(bar), 1);
  EXPECT_EQ(RangeOf(bar).low, 0);  // only posted so far
  EXPECT_NE(StepOf(bar), 1);
  Pump();
  EXPECT_EQ(RangeOf(bar).low, 1);
  EXPECT_EQ(RangeOf(bar).high, 100);
  EXPECT_EQ(StepOf(bar), 1);

  // The whole 32-bit range reaches the bar, negative limits included.
  cx::pb_SetRange(word(bar), -500, 70000);
  cx::pb_SetStep(word(bar), -7);
  Pump();
  EXPECT_EQ(RangeOf(bar).low, -500);
  EXPECT_EQ(RangeOf(bar).high, 70000);
  EXPECT_EQ(StepOf(bar), -7);
}

TEST_F(Bars, StepsAdvanceOnlyOnceDispatched) {
  HWND bar = Make(PROGRESS_CLASSA);
  cx::pb_SetRange(word(bar), 1, 100);
  cx::pb_SetStep(word(bar), 1);
  Pump();
  int start = cx::pb_GetPos(word(bar));
  cx::pb_Step(word(bar));
  cx::pb_Step(word(bar));
  cx::pb_Step(word(bar));
  EXPECT_EQ(cx::pb_GetPos(word(bar)), start);
  Pump();
  EXPECT_EQ(cx::pb_GetPos(word(bar)), start + 3);
}

TEST_F(Bars, SetPosIsQueuedAfterTheRangeAndGetPosAsksAtOnce) {
  HWND bar = Make(PROGRESS_CLASSA);
  cx::pb_SetRange(word(bar), 1, 100);
  Pump();
  int before = cx::pb_GetPos(word(bar));
  EXPECT_NE(cx::pb_SetPos(word(bar), 50), 0);
  EXPECT_EQ(cx::pb_GetPos(word(bar)), before);
  Pump();
  EXPECT_EQ(cx::pb_GetPos(word(bar)), 50);

  // A range posted first is in force when the position is taken.
  cx::pb_SetRange(word(bar), 200, 300);
  cx::pb_SetPos(word(bar), 250);
  Pump();
  EXPECT_EQ(cx::pb_GetPos(word(bar)), 250);
}

TEST_F(Bars, OperationsOnAWindowThatDoesNotExistDoNothing) {
  const uint32_t gone = 0x0BADF00Du;
  EXPECT_EQ(cx::pb_SetPos(gone, 5), 0);
  EXPECT_EQ(cx::pb_GetPos(gone), 0);
  cx::pb_Step(gone);
  cx::pb_SetRange(gone, 1, 2);
  cx::pb_SetStep(gone, 1);
  cx::pb_MakeVertical(gone);
  cx::sb_SetParts(gone, {1, -1});
  cx::sb_SetText(gone, "x", 0);
  cx::sb_SetIcon(gone, 0, 0);
  Pump();
}

TEST_F(Bars, MakeVerticalAddsTheVerticalStyleOnce) {
  HWND bar = Make(PROGRESS_CLASSA);
  uint32_t style = cx::GetWindowLong(word(bar), GWL_STYLE);
  ASSERT_EQ(style & PBS_VERTICAL, 0u);
  for (double version : {1.0, 5.0, 6.1}) {  // the same on every version
    SCOPED_TRACE(version);
    Scoped<double> v(cx::WinVersion, version);
    cx::pb_MakeVertical(word(bar));
    EXPECT_EQ(cx::GetWindowLong(word(bar), GWL_STYLE), style | PBS_VERTICAL);
  }
}

// The marquee operations depend on the Windows version: from 5.1 they work,
// below it (an unrecognised version, 1, included) they only show a box.
struct VersionCase {
  double version;
  bool works;
  uint32_t added;  // by pb_MakeMarquee
};
const VersionCase kVersions[] = {
    {1, false, 0},     {4.0, false, 0},   {4.9, false, 0},   {5.0, false, 0},   {5.1, true, 0x08},
    {5.2, true, 0x08}, {6.0, true, 0x18}, {6.1, true, 0x18}, {6.3, true, 0x18},
};

TEST_F(Bars, MakeMarqueeAddsTheStylesOfTheVersionOrShowsItsBox) {
  HWND owner = MakeWindow("main");
  Scoped<uint32_t> main(cx::MainWindow, word(owner));
  for (const VersionCase& c : kVersions) {
    SCOPED_TRACE(c.version);
    HWND bar = Make(PROGRESS_CLASSA);
    uint32_t style = cx::GetWindowLong(word(bar), GWL_STYLE);
    ASSERT_EQ(style & 0x18u, 0u);
    Scoped<double> v(cx::WinVersion, c.version);
    BoxRecorder boxes;
    cx::pb_MakeMarquee(word(bar));
    EXPECT_EQ(cx::GetWindowLong(word(bar), GWL_STYLE), style | c.added);
    if (c.works) {
      EXPECT_TRUE(boxes.calls().empty());
    } else {
      ASSERT_EQ(boxes.calls().size(), 1u);
      EXPECT_EQ(boxes.calls()[0].text, "pb_MakeMarquee needs Windows XP and above.");
      EXPECT_EQ(boxes.calls()[0].title, "corvix");
      EXPECT_EQ(boxes.calls()[0].style, 0x40u);
      EXPECT_EQ(boxes.calls()[0].owner, word(owner));
      cx::pb_MakeMarquee(word(bar));  // each call shows it again
      EXPECT_EQ(boxes.calls().size(), 2u);
    }
    DestroyWindow(bar);
  }
  DestroyWindow(owner);
}

TEST_F(Bars, SetMarqueePostsOnAndTheIntervalOrShowsItsBox) {
  HWND owner = MakeWindow("main");
  Scoped<uint32_t> main(cx::MainWindow, word(owner));
  HWND bar = Make(PROGRESS_CLASSA, PBS_MARQUEE);
  for (const VersionCase& c : kVersions) {
    SCOPED_TRACE(c.version);
    Scoped<double> v(cx::WinVersion, c.version);
    BoxRecorder boxes;
    SubclassRecorder rec(bar, PBM_SETMARQUEE, PBM_SETMARQUEE);
    cx::pb_SetMarquee(word(bar), 1, 30);
    cx::pb_SetMarquee(word(bar), 0, 0);
    EXPECT_TRUE(rec.seen.empty());  // posted, not sent
    Pump();
    if (c.works) {
      ASSERT_EQ(rec.seen.size(), 2u);
      EXPECT_EQ(rec.seen[0].wParam, 1u);
      EXPECT_EQ(rec.seen[0].lParam, 30u);
      EXPECT_EQ(rec.seen[1].wParam, 0u);
      EXPECT_EQ(rec.seen[1].lParam, 0u);
      EXPECT_TRUE(boxes.calls().empty());
    } else {
      EXPECT_TRUE(rec.seen.empty());
      ASSERT_EQ(boxes.calls().size(), 2u);
      for (const BoxCall& b : boxes.calls()) {
        EXPECT_EQ(b.text, "pb_SetMarquee needs Windows XP and above.");
        EXPECT_EQ(b.title, "corvix");
        EXPECT_EQ(b.style, 0x40u);
        EXPECT_EQ(b.owner, word(owner));
      }
    }
  }
  DestroyWindow(owner);
}

}  // namespace
