// Control deletion: the rows dropped (one level of the window tree), the
// procedures given back before the window is destroyed, dialog windows with
// their controls, and the main window and handle 0.
#include "windows_fixture.h"

namespace wintest {
namespace {

uint32_t Main() {
  static uint32_t h = Window("Delete", 0, 0, 800, 600);
  return h;
}

class DeleteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main_ = Main();
    ParentWindow = main_;
  }
  void TearDown() override { ParentWindow = main_; }
  uint32_t main_ = 0;
};

// The rows of the table without those of the given handles, in order.
std::vector<uint32_t> HandlesWithout(const std::vector<ControlEntry>& rows,
                                     const std::vector<uint32_t>& gone) {
  std::vector<uint32_t> out;
  for (const ControlEntry& r : rows) {
    bool dropped = false;
    for (uint32_t g : gone) dropped = dropped || r.Handle == g;
    if (!dropped) out.push_back(r.Handle);
  }
  return out;
}

TEST_F(DeleteTest, TheMainWindowIsNeverDeleted) {
  uint32_t before = Control(PushButton, "stays", 0, 0, 50, 20);
  uint32_t d = Window("Parent for now", 10, 10, 200, 100);
  std::vector<ControlEntry> table = ControlTable;
  DeleteControl(MainWindow);
  EXPECT_TRUE(IsWindow(ToHwnd(main_)));
  EXPECT_TRUE(IsWindow(ToHwnd(before)));
  EXPECT_TRUE(SameRows(ControlTable, table));
  EXPECT_EQ(ParentWindow, d);  // not even reset
}

// The window procedure of each window that DestroyWindow is asked to destroy,
// read as the call starts; the call then goes on to the system.
std::vector<std::pair<uint32_t, uint32_t>> ProcsAtDestroy;
decltype(Win32Bindings.DestroyWindow)::Fn RealDestroyWindow = nullptr;
int32_t __stdcall ReadProcThenDestroy(uint32_t h) {
  ProcsAtDestroy.push_back({h, ProcOf(h)});
  return RealDestroyWindow(h);
}

// Controls of every kind: the kind's own procedure is back on the window
// before it is destroyed, so the toolkit's procedure sees none of the
// destruction; its row goes and the rows after it move up.
TEST_F(DeleteTest, EachKindGetsItsClassProcedureBackBeforeItIsDestroyed) {
  struct Case {
    int32_t type;
    const char* routine;
    const uint32_t* saved;  // the class procedure saved for the kind
  } cases[] = {
      {PushButton, "ButtonWndProc", &ButtonClassProc},
      {CheckBox, "ButtonWndProc", &ButtonClassProc},
      {EditBox, "EditWndProc", &EditClassProc},
      {MultiEditPlain, "EditWndProc", &EditClassProc},
      {ListBox, "ListBoxWndProc", &ListBoxClassProc},
      {MultiSelListBox, "ListBoxWndProc", &ListBoxClassProc},
      {Label, "StaticBoxWndProc", &StaticBoxClassProc},
      {PlainClickPicture, "StaticBoxWndProc", &StaticBoxClassProc},
      {PlainPicture, "StaticBoxWndProc", &StaticBoxClassProc},
      {ProgressBar, "ProgressWndProc", &ProgressClassProc},
      {DropDownList, "ComboBoxWndProc", &ComboBoxClassProc},
      {RichEdit, "RichEditWndProc", &RichEditClassProc},
      {ListView, "ListViewWndProc", &ListViewClassProc},
  };
  testsupport::SlotSwap<decltype(Win32Bindings.DestroyWindow)> destroy(Win32Bindings.DestroyWindow,
                                                                        &ReadProcThenDestroy);
  RealDestroyWindow = destroy.saved();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    uint32_t h = Control(c.type, "gone", 0, 0, 100, 50);
    uint32_t after = Control(Label, "after", 0, 60, 100, 20);
    ASSERT_NE(h, 0u);
    std::vector<ControlEntry> table = ControlTable;
    int32_t rowOfAfter = GetControlIndex(after);
    // The procedure of the window's own class, which the toolkit saved
    // when it put its procedure in its place.
    const uint32_t classProc = ClassProcOf(h);
    ASSERT_EQ(*c.saved, classProc);

    RoutineSpy<0> spy(c.routine);
    SendMessageA(ToHwnd(h), WM_NULL, 0, 0);
    ASSERT_GT(RoutineSpy<0>::For(h), 0) << "the toolkit procedure is not installed";
    RoutineSpy<0>::Seen().clear();

    // A drop-down list's own list row follows it and goes with it.
    const int32_t at = GetControlIndex(h);
    const uint32_t list = c.type == DropDownList ? ControlTable[at].Handle : 0;
    ProcsAtDestroy.clear();
    DeleteControl(h);
    EXPECT_EQ(ProcsAtDestroy, (std::vector<std::pair<uint32_t, uint32_t>>{{h, classProc}}));
    EXPECT_EQ(RoutineSpy<0>::For(h), 0);
    EXPECT_FALSE(IsWindow(ToHwnd(h)));
    EXPECT_EQ(GetControlIndex(h), 0);
    EXPECT_EQ(Handles(ControlTable),
              HandlesWithout(table, list != 0 ? std::vector<uint32_t>{h, list}
                                              : std::vector<uint32_t>{h}));
    EXPECT_EQ(GetControlIndex(after), rowOfAfter - (list != 0 ? 2 : 1));
    EXPECT_EQ(ParentWindow, main_);
    // The saved procedures stay those of the kinds, for the controls left.
    EXPECT_EQ(ClassProcOf(after), StaticBoxClassProc);
    EXPECT_EQ(ProcOf(after), StaticBoxProcAddress);
  }
}

TEST_F(DeleteTest, DeletingAButtonResetsTheParentWindowFromADialog) {
  uint32_t b = Control(PushButton, "button", 0, 0, 50, 20);
  uint32_t d = Window("Dialog", 10, 10, 200, 100);
  ASSERT_EQ(ParentWindow, d);
  DeleteControl(b);
  EXPECT_FALSE(IsWindow(ToHwnd(b)));
  EXPECT_EQ(ParentWindow, main_);
  EXPECT_TRUE(IsWindow(ToHwnd(d)));
  EXPECT_NE(GetControlIndex(d), 0);
}

// A window procedure of the test's own, put on a control that the toolkit
// leaves alone, to watch what reaches it during the destruction.
std::vector<SpiedMessage> OwnSeen;
WNDPROC OwnNext = nullptr;
LRESULT CALLBACK OwnProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  OwnSeen.push_back({ToNumber(h), m});
  return CallWindowProcA(OwnNext, h, m, w, l);
}

TEST_F(DeleteTest, GroupBoxesAndStatusBarsKeepTheirProcedure) {
  for (int32_t type : {GroupBox, StatusBar}) {
    SCOPED_TRACE(type);
    uint32_t h = Control(type, "frame", 0, 0, 100, 50);
    OwnNext = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(ToHwnd(h), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OwnProc)));
    OwnSeen.clear();
    DeleteControl(h);
    bool sawDestroy = false;
    for (const SpiedMessage& m : OwnSeen) sawDestroy = sawDestroy || m.msg == WM_DESTROY;
    EXPECT_TRUE(sawDestroy) << "its procedure was replaced";
    EXPECT_FALSE(IsWindow(ToHwnd(h)));
    EXPECT_EQ(GetControlIndex(h), 0);
  }
}

TEST_F(DeleteTest, ADialogGoesWithItsControlsAndRaisesNoEvent) {
  uint32_t before = Control(PushButton, "before", 0, 0, 50, 20);
  uint32_t d = Window("Doomed", 100, 100, 300, 200);
  uint32_t tip = RowOf(d).ToolTipWindow;
  uint32_t b = Control(PushButton, "b", 5, 5, 60, 20);
  // A tool of the dialog's own tooltip, which goes with the dialog.
  AddToolTip(b, "tip", 100);
  uint32_t e = Control(EditBox, "e", 5, 30, 60, 20);
  uint32_t l = Control(PlainPicture, "", 5, 60, 60, 20);
  uint32_t g = Control(GroupBox, "g", 5, 90, 100, 60);
  // A control inside the group box: one level further down.
  SetParentWindow(g);
  uint32_t deeper = Control(CheckBox, "deeper", 5, 15, 60, 20);
  SetParentWindow(main_);
  uint32_t afterwards = Control(Label, "afterwards", 0, 30, 50, 20);
  std::vector<ControlEntry> table = ControlTable;

  RoutineSpy<0> dummy("DummyWndProc");
  RoutineSpy<1> toolkit("WndProc");
  RoutineSpy<2> buttons("ButtonWndProc");
  RoutineSpy<3> edits("EditWndProc");
  RoutineSpy<4> statics("StaticBoxWndProc");
  PendingEventType = 0;
  DeleteControl(d);

  // The dialog had DummyWndProc while it was destroyed; neither WndProc nor
  // the control procedures saw anything of it.
  EXPECT_TRUE(RoutineSpy<0>::Saw(d, WM_DESTROY));
  EXPECT_EQ(RoutineSpy<1>::For(d), 0);
  EXPECT_EQ(RoutineSpy<2>::For(b), 0);
  EXPECT_EQ(RoutineSpy<3>::For(e), 0);
  EXPECT_EQ(RoutineSpy<4>::For(l), 0);
  EXPECT_NE(PendingEventType, Close);

  for (uint32_t h : {d, b, e, l, g, deeper}) EXPECT_FALSE(IsWindow(ToHwnd(h))) << h;
  // The dialog's own tooltip is owned by the main window, not a child of the
  // dialog; it goes with the dialog all the same.
  EXPECT_FALSE(IsWindow(ToHwnd(tip)));
  EXPECT_TRUE(IsWindow(ToHwnd(ControlTable[0].ToolTipWindow)));
  EXPECT_TRUE(IsWindow(ToHwnd(before)));
  EXPECT_TRUE(IsWindow(ToHwnd(afterwards)));

  // The dialog's row and those of its direct children go; the row of the
  // control in the group box stays, with the handle of a destroyed window.
  EXPECT_EQ(Handles(ControlTable), HandlesWithout(table, {d, b, e, l, g}));
  EXPECT_NE(GetControlIndex(deeper), 0);
  EXPECT_EQ(ParentWindow, main_);
}

// Handle 0 names no window and is the parent of none: it takes the rows of
// failed creations and never the row of a live window, such as a tooltip
// made while no window was the ParentWindow (its Parent is 0).
TEST_F(DeleteTest, HandleZeroDropsOnlyTheRowsOfFailedCreations) {
  BoxRecorder boxes;
  uint32_t kept = Control(PushButton, "kept", 0, 0, 50, 20);
  EXPECT_EQ(Control(33, "", 0, 0, 10, 10), 0u);
  EXPECT_EQ(Control(CustomControl, "", 0, 0, 10, 10), 0u);
  SetParentWindow(0);
  uint32_t orphanTip = Control(ToolTip, "", 0, 0, 0, 0);
  ASSERT_NE(orphanTip, 0u);
  ASSERT_EQ(RowOf(orphanTip).Parent, 0u);
  ASSERT_GE(GetControlIndex(0), 2);
  std::vector<ControlEntry> table = ControlTable;

  DeleteControl(0);
  EXPECT_EQ(GetControlIndex(0), 0);
  EXPECT_NE(GetControlIndex(orphanTip), 0);
  EXPECT_TRUE(IsWindow(ToHwnd(orphanTip)));
  EXPECT_TRUE(IsWindow(ToHwnd(kept)));
  std::vector<uint32_t> want;
  for (const ControlEntry& r : table) {
    if (r.Handle != 0) want.push_back(r.Handle);
  }
  EXPECT_EQ(Handles(ControlTable), want);
  EXPECT_EQ(ControlTable[0].Handle, main_);
  EXPECT_EQ(ParentWindow, main_);
}

// A drop-down list's own list row is found by the list window that the
// drop-down list names, not by its place or its Parent column (0 under
// Wine): neither handle 0 nor colouring or deleting the drop-down list
// touches the row of a coloured list box made right after it.
TEST_F(DeleteTest, ADropDownListTakesItsOwnListsRowAndNoOther) {
  uint32_t combo = Control(DropDownList, "", 0, 0, 100, 80);
  const uint32_t ownList = ControlTable[GetControlIndex(combo)].Handle;
  ASSERT_NE(ownList, 0u);
  uint32_t list = Control(ListBox, "", 0, 100, 100, 80);
  SetColor(list, 0x0000FF, 0x00FF00);
  const ControlEntry coloured = RowOf(list);
  ASSERT_NE(coloured.BackBrush, 0u);

  DeleteControl(0);
  EXPECT_EQ(GetControlIndex(ownList), GetControlIndex(combo) + 1);
  SetColor(combo, 0xFF0000, 0x0000FF);
  EXPECT_EQ(RowOf(ownList).BackColor, 0x0000FFu);
  EXPECT_TRUE(SameRows({RowOf(list)}, {coloured}));

  DeleteControl(combo);
  EXPECT_EQ(GetControlIndex(combo), 0);
  EXPECT_EQ(GetControlIndex(ownList), 0);
  ASSERT_NE(GetControlIndex(list), 0);
  EXPECT_TRUE(SameRows({RowOf(list)}, {coloured}));
  EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(coloured.BackBrush))),
            static_cast<DWORD>(OBJ_BRUSH));
  DeleteControl(list);
}

TEST_F(DeleteTest, AHandleWithoutARowIsStillDestroyed) {
  HWND loose = CreateWindowExA(0, "STATIC", "loose", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                               nullptr, nullptr);
  std::vector<ControlEntry> table = ControlTable;
  SetParentWindow(ToNumber(loose));
  DeleteControl(ToNumber(loose));
  EXPECT_FALSE(IsWindow(loose));
  EXPECT_TRUE(SameRows(ControlTable, table));
  EXPECT_EQ(ParentWindow, main_);
}

}  // namespace
}  // namespace wintest
