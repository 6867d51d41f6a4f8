// Window classes and top-level windows: the main window (made once in this
// process, with the default WindowType 3001 and no topmost), dialog windows
// made by later Window calls, and the centring arithmetic. Other window types
// of the main window, the implicit main window and the fatal failures need a
// fresh process each: they run in child_window.exe.
#include <cstdio>

#include "child.h"
#include "windows_fixture.h"

namespace wintest {
namespace {

constexpr int32_t kX = 100, kY = 120, kW = 401, kH = 301;
// Windows itself decides whether a top-level window has WS_EX_WINDOWEDGE (from
// its frame) before any hook sees the creation, so creation logs leave it out.
constexpr uint32_t kEdge = WS_EX_WINDOWEDGE;

// The state around the first Window call of the process.
struct FirstCall {
  uint32_t mainBefore = 0;
  ControlEntry rowBefore;
  uint32_t handle = 0;
  uint32_t mainAfter = 0, parentAfter = 0, targetAfter = 0;
  std::vector<ControlEntry> tableAfter;
  Creation created;
  std::vector<Creation> allCreated;
};

const FirstCall& First() {
  static FirstCall f = [] {
    FirstCall r;
    r.mainBefore = MainWindow;
    r.rowBefore = ControlTable[0];
    CreationLog log;
    r.handle = Window("Corvix main", kX, kY, kW, kH);
    r.mainAfter = MainWindow;
    r.parentAfter = ParentWindow;
    r.targetAfter = DrawingTarget;
    r.tableAfter = ControlTable;
    r.created = log.Of(r.handle);
    r.allCreated = log.made;
    return r;
  }();
  return f;
}

TEST(MainWindow, FirstWindowBecomesMainParentAndDrawingTarget) {
  const FirstCall& f = First();
  EXPECT_EQ(f.mainBefore, 0u);
  EXPECT_EQ(f.rowBefore.Handle, 1u);  // the placeholder row
  ASSERT_NE(f.handle, 0u);
  EXPECT_TRUE(IsWindow(ToHwnd(f.handle)));
  EXPECT_EQ(f.mainAfter, f.handle);
  EXPECT_EQ(f.parentAfter, f.handle);
  EXPECT_EQ(f.targetAfter, f.handle);
  EXPECT_EQ(GetControlIndex(f.handle), 1);
  EXPECT_EQ(GetControlType(f.handle), MainWindowEntry);
}

TEST(MainWindow, IsCreatedAsAskedAndShownWithItsCaption) {
  const FirstCall& f = First();
  const Creation& c = f.created;
  EXPECT_EQ(c.cls, "CorvixApp");
  EXPECT_EQ(c.text, "Corvix main");
  EXPECT_EQ(c.style, 0x008A0000u);  // WindowFixed: border, minimise box, system menu
  EXPECT_EQ(c.exStyle & ~kEdge, 0x00010010u);
  EXPECT_EQ(c.parent, 0u);
  EXPECT_EQ(c.x, kX);
  EXPECT_EQ(c.y, kY);
  EXPECT_EQ(c.cx, kW);
  EXPECT_EQ(c.cy, kH);
  EXPECT_TRUE(SameClass(ClassOf(f.handle), "CorvixApp"));
  EXPECT_EQ(ExStyleOf(f.handle), 0x00010110u);
  EXPECT_EQ(StyleOf(f.handle) & 0x008A0000u, 0x008A0000u);
  EXPECT_TRUE(IsWindowVisible(ToHwnd(f.handle)));
  EXPECT_EQ(CaptionOf(f.handle), "Corvix main");
  RECT r;
  GetWindowRect(ToHwnd(f.handle), &r);
  EXPECT_EQ(r.left, kX);
  EXPECT_EQ(r.top, kY);
  EXPECT_EQ(r.right - r.left, kW);
  EXPECT_EQ(r.bottom - r.top, kH);
}

TEST(MainWindow, TableHoldsOnlyTheMainRowWithItsOwnTooltip) {
  const FirstCall& f = First();
  ASSERT_EQ(f.tableAfter.size(), 1u);
  uint32_t tt = f.tableAfter[0].ToolTipWindow;
  ExpectRow(f.tableAfter[0], Row(f.handle, kX, kY, kW, kH, 0, 0, MainWindowEntry, tt), "row 1");
  ASSERT_NE(tt, 0u);
  EXPECT_TRUE(IsWindow(ToHwnd(tt)));
  EXPECT_TRUE(SameClass(ClassOf(tt), "tooltips_class32"));
  EXPECT_EQ(OwnerOf(tt), f.handle);
  EXPECT_EQ(GetControlIndex(tt), 0);  // the tooltip has no row
  bool tooltipMade = false;
  for (const Creation& c : f.allCreated) {
    if (c.hwnd == tt) {
      tooltipMade = true;
      EXPECT_EQ(c.parent, f.handle);  // its owner
      EXPECT_EQ(c.style, 0x80000003u);
    }
  }
  EXPECT_TRUE(tooltipMade);
}

TEST(MainWindow, BothClassesAreRegisteredWithTheToolkitProcedure) {
  First();
  HINSTANCE instance = GetModuleHandleA(nullptr);
  for (const char* name : {"CorvixApp", "CorvixDialog"}) {
    SCOPED_TRACE(name);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    ASSERT_TRUE(GetClassInfoExA(instance, name, &wc));
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_VREDRAW | CS_HREDRAW));
    EXPECT_EQ(ToNumber(wc.lpfnWndProc), call_back(routine_id("WndProc")));
    EXPECT_EQ(wc.cbClsExtra, 0);
    EXPECT_EQ(wc.cbWndExtra, 0);
    EXPECT_EQ(wc.hIcon, nullptr);  // no class icon: windows get theirs later
    EXPECT_EQ(wc.hCursor, LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(ToNumber(wc.hbrBackground), 16u);  // COLOR_BTNFACE + 1
    EXPECT_EQ(wc.lpszMenuName, nullptr);
  }
}

TEST(Centring, HalvesAreExactAndOnlyTheDifferenceIsRoundedDown) {
  struct Case {
    int32_t screen, size, want;
  } cases[] = {
      {1366, 401, 482},   // floor(683 - 200.5)
      {768, 301, 233},    // floor(384 - 150.5)
      {1367, 400, 483},   // floor(683.5 - 200)
      {1367, 401, 483},   // 683.5 - 200.5, exact
      {800, 1001, -101},  // wider than the screen: floor(400 - 500.5)
      {800, 801, -1},     // floor(400 - 400.5)
      {1920, 400, 760},  {1920, 0, 960},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CentredPosition(c.screen, c.size), c.want) << c.screen << " " << c.size;
  }
}

// Later Window calls make dialog windows. They are left alone afterwards
// (destroying a shown top-level window costs two seconds under Wine in Xvfb);
// only ParentWindow goes back to the main window.
class DialogWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { main_ = First().handle; }
  void TearDown() override {
    WindowType = 3001;
    WindowTopMost = 0;
    ParentWindow = main_;
  }
  uint32_t Make(const std::string& title, int32_t x, int32_t y, int32_t cx, int32_t cy) {
    return Window(title, x, y, cx, cy);
  }
  uint32_t main_ = 0;
};

TEST_F(DialogWindowTest, SecondWindowIsACentredDialogOwnedByTheMainWindow) {
  std::vector<ControlEntry> before = ControlTable;
  CreationLog log;
  uint32_t d = Make("Second", -1, -1, 401, 301);
  ASSERT_NE(d, 0u);
  EXPECT_EQ(MainWindow, main_);
  EXPECT_EQ(DrawingTarget, main_);
  EXPECT_EQ(ParentWindow, d);
  // 1920 x 1080 screen: floor(960 - 200.5), floor(540 - 150.5).
  const int32_t x = 759, y = 389;
  Creation c = log.Of(d);
  EXPECT_EQ(c.cls, "CorvixDialog");
  EXPECT_EQ(c.x, x);
  EXPECT_EQ(c.y, y);
  EXPECT_EQ(c.parent, main_);
  RECT r;
  GetWindowRect(ToHwnd(d), &r);
  EXPECT_EQ(r.left, x);
  EXPECT_EQ(r.top, y);
  EXPECT_EQ(OwnerOf(d), main_);
  EXPECT_TRUE(IsWindowVisible(ToHwnd(d)));
  EXPECT_EQ(CaptionOf(d), "Second");

  ASSERT_EQ(ControlTable.size(), before.size() + 1);
  const ControlEntry& row = ControlTable.back();
  ExpectRow(row, Row(d, x, y, 401, 301, main_, 0, DialogWindow, row.ToolTipWindow), "dialog");
  ASSERT_NE(row.ToolTipWindow, 0u);
  EXPECT_TRUE(SameClass(ClassOf(row.ToolTipWindow), "tooltips_class32"));
  EXPECT_EQ(GetControlIndex(row.ToolTipWindow), 0);
  EXPECT_NE(row.ToolTipWindow, ControlTable[0].ToolTipWindow);
  // The main window's row is untouched.
  EXPECT_TRUE(SameRows({ControlTable[0]}, {before[0]}));
}

TEST_F(DialogWindowTest, CentringAWindowLargerThanTheScreenGivesANegativePosition) {
  uint32_t d = Make("Big", -1, -1, 2001, 1201);
  const ControlEntry row = RowOf(d);
  EXPECT_EQ(row.X, -41);  // floor(960 - 1000.5)
  EXPECT_EQ(row.Y, -61);  // floor(540 - 600.5)
  RECT r;
  GetWindowRect(ToHwnd(d), &r);
  EXPECT_EQ(r.left, -41);

  // Only -1 centres: -2 is an ordinary position.
  uint32_t e = Make("Minus two", -2, -2, 300, 200);
  EXPECT_EQ(RowOf(e).X, -2);
  EXPECT_EQ(RowOf(e).Y, -2);
}

TEST_F(DialogWindowTest, DialogStyleFollowsWindowTypeButNeverTopmost) {
  struct Case {
    int32_t type;
    uint32_t style, exStyle;
  } cases[] = {
      {WindowFixed, 0x008A0000, 0x10110},
      {WindowNoMinimize, 0x00880000, 0x10110},
      {WindowNoSysMenu, 0x00800000, 0x10110},
      {WindowPopupFrame, 0x80400000, 0x310},
      {WindowPopup, 0x80000000, 0x110},
      {3006, 0x00800000, 0x110},  // unlisted: a border, unlike the main window's 0
      {0, 0x00800000, 0x110},
  };
  WindowTopMost = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    WindowType = c.type;
    CreationLog log;
    uint32_t d = Make("Typed", 10, 10, 200, 100);
    Creation made = log.Of(d);
    EXPECT_EQ(made.style, c.style);
    EXPECT_EQ(made.exStyle & ~kEdge, c.exStyle & ~kEdge);
    EXPECT_EQ(ExStyleOf(d) & WS_EX_TOPMOST, 0u);
    EXPECT_EQ(GetControlType(d), DialogWindow);
  }
}

TEST_F(DialogWindowTest, ControlsGoIntoTheNewestDialogAndShareItsTooltip) {
  uint32_t d = Make("Holder", 50, 50, 300, 200);
  uint32_t dialogTip = RowOf(d).ToolTipWindow;
  uint32_t b = Control(PushButton, "In dialog", 5, 5, 80, 24);
  EXPECT_EQ(ToNumber(GetParent(ToHwnd(b))), d);
  EXPECT_EQ(RowOf(b).Parent, d);
  EXPECT_EQ(RowOf(b).ToolTipWindow, dialogTip);

  // A dialog made while another dialog is the ParentWindow: its tooltip is
  // owned by that dialog, the dialog itself still by the main window.
  uint32_t inner = Make("Inner", 60, 60, 200, 100);
  EXPECT_EQ(OwnerOf(inner), main_);
  EXPECT_EQ(RowOf(inner).Parent, main_);
  EXPECT_EQ(OwnerOf(RowOf(inner).ToolTipWindow), d);
}

std::string RunWindowChild(const std::string& args, testsupport::ChildResult* out = nullptr) {
  testsupport::ChildResult r =
      testsupport::RunChild("\"" + testsupport::ExeDirectory() + "\\child_window.exe\" " + args);
  if (out) *out = r;
  EXPECT_FALSE(r.timed_out) << args;
  return r.output;
}

TEST(MainWindowInChild, StyleComesFromWindowTypeAndTopmost) {
  struct Case {
    int32_t type, topmost;
    uint32_t style, exStyle;
  } cases[] = {
      {WindowFixed, 0, 0x008A0000, 0x10110},
      {WindowNoMinimize, 0, 0x00880000, 0x10110},
      {WindowNoSysMenu, 0, 0x00800000, 0x10110},
      {WindowPopupFrame, 0, 0x80400000, 0x310},
      {WindowPopup, 1, 0x80000000, 0x118},  // the gadget's window
      {WindowPopupFrame, 5, 0x80400000, 0x318},
      {3006, 0, 0, 0x110},  // unlisted: no style at all
      {7, 1, 0, 0x118},
  };
  for (const Case& c : cases) {
    std::string args = "styles " + std::to_string(c.type) + " " + std::to_string(c.topmost);
    SCOPED_TRACE(args);
    testsupport::ChildResult r;
    std::string out = RunWindowChild(args, &r);
    EXPECT_EQ(r.exit_code, 0u);
    unsigned style = 0, ex = 0, readEx = 0;
    int isMain = 0;
    ASSERT_EQ(
        std::sscanf(out.c_str(), "style=%x ex=%x readex=%x main=%d", &style, &ex, &readEx, &isMain),
        4)
        << out;
    EXPECT_EQ(style, c.style);
    EXPECT_EQ(ex & ~kEdge, c.exStyle & ~kEdge);
    EXPECT_EQ(isMain, 1);
    // The topmost bit is still there once the window exists.
    EXPECT_EQ((readEx & WS_EX_TOPMOST) != 0, c.topmost != 0);
  }
}

TEST(MainWindowInChild, ParentChosenBeforeTheFirstWindowMakesItAChild) {
  testsupport::ChildResult r;
  std::string out = RunWindowChild("parent", &r);
  EXPECT_EQ(r.exit_code, 0u);
  // WS_CHILD | WS_OVERLAPPEDWINDOW whatever WindowType says; the extended style
  // stays the one of the window type.
  EXPECT_EQ(out, "style=40CF0000 ex=00000110 parent=1 realparent=1 main=1\n");
}

TEST(MainWindowInChild, AControlBeforeAnyWindowMakesA400By200CentredMainWindow) {
  testsupport::ChildResult r;
  std::string out = RunWindowChild("implicit", &r);
  EXPECT_EQ(r.exit_code, 0u);
  // Centred on 1920 x 1080; the button is row 2, inside the main window.
  EXPECT_EQ(out,
            "title=AppWindow rect=760,440,400,200 rows=2 row1=1,51 row2=1,1,1 parentwindow=1 "
            "style=008A0000\n");
}

TEST(MainWindowInChild, FailuresWhileMakingTheMainWindowEndTheProgram) {
  struct Case {
    const char* args;
    const char* output;
    bool pauses;
  } cases[] = {
      {"noroutine", "routine_id failed!\n", false},
      {"register", "Couldn't register class\n", true},
      {"create", "Couldn't CreateWindow\n", true},
      {"implicitfail", "Couldn't CreateWindow\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    testsupport::ChildResult r;
    std::string out = RunWindowChild(c.args, &r);
    EXPECT_EQ(out, c.output);
    EXPECT_EQ(r.exit_code, 1u);
    // The 5-second pause before the end (or none at all).
    if (c.pauses) {
      EXPECT_GE(r.seconds, 4.9);
    } else {
      EXPECT_LT(r.seconds, 4.9);
    }
  }
}

}  // namespace
}  // namespace wintest
