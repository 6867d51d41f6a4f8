// Control creation: every control type made for real, the drop-down list's
// list row, failed creations, controls of the caller's own class, dialog
// windows and the controls made in them, and the steps after creation.
#include "windows_fixture.h"

namespace wintest {
namespace {

constexpr uint32_t kBogusWindow = 0x7FFF0;  // names no window

uint32_t Main() {
  static uint32_t h = Window("Controls", 0, 0, 800, 600);
  return h;
}

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main_ = Main();
    mainTip_ = ControlTable[0].ToolTipWindow;
    ParentWindow = main_;
  }
  void TearDown() override { ParentWindow = main_; }
  uint32_t main_ = 0, mainTip_ = 0;
};

// One row of the control-type table. The read-back style is compared outside
// the bits that the class itself manages: edit controls draw their own border
// instead of WS_BORDER, list boxes, combo boxes and rich edits keep the scroll
// bar bits only while a bar is shown, a sunken static gets WS_EX_STATICEDGE and
// a tooltip gives itself a border.
struct TypeCase {
  int32_t type;
  const char* cls;
  uint32_t style, exStyle;
  const uint32_t* installed;  // the kind's procedure; nullptr: kind none
  const uint32_t* saved;
  uint32_t managedStyle, managedEx;
  bool keepsText, keepsFont;
};

constexpr uint32_t kBars = WS_HSCROLL | WS_VSCROLL;
#define BUTTON &ButtonProcAddress, &ButtonClassProc
#define EDIT &EditProcAddress, &EditClassProc
#define LISTBOX &ListBoxProcAddress, &ListBoxClassProc
#define STATIC &StaticBoxProcAddress, &StaticBoxClassProc
#define NONE nullptr, nullptr

const TypeCase kTypes[] = {
    {PushButton, "Button", 0x50012000, 0, BUTTON, 0, 0, true, true},
    {BitmapButton, "Button", 0x50012080, 0, BUTTON, 0, 0, true, true},
    {EditBox, "Edit", 0x508110C0, 0, EDIT, WS_BORDER, 0, true, true},
    {FixedEditBox, "Edit", 0x50810000, 0, EDIT, WS_BORDER, 0, true, true},
    {MultiEdit, "Edit", 0x503100C4, 0, EDIT, 0, 0, true, true},
    {MultiEditV, "Edit", 0x50210044, 0, EDIT, 0, 0, true, true},
    {Label, "Static", 0x50010000, 0, STATIC, 0, 0, true, true},
    {SunkenLabel, "Static", 0x50011000, 0, STATIC, 0, WS_EX_STATICEDGE, true, true},
    {ClickLabel, "Static", 0x50010100, 0, STATIC, 0, 0, true, true},
    {CenterLabel, "Static", 0x50010001, 0, STATIC, 0, 0, true, true},
    {CenterClickLabel, "Static", 0x50010101, 0, STATIC, 0, 0, true, true},
    {GroupBox, "Button", 0x50010007, 0, NONE, 0, 0, true, true},
    {CheckBox, "Button", 0x50010003, 0, BUTTON, 0, 0, true, true},
    {ManualCheckBox, "Button", 0x50010002, 0, BUTTON, 0, 0, true, true},
    {RadioButton, "Button", 0x50010009, 0, BUTTON, 0, 0, true, true},
    {ManualRadioButton, "Button", 0x50010004, 0, BUTTON, 0, 0, true, true},
    // Bitmap statics keep no font.
    {Picture, "Static", 0x5001024E, 0, STATIC, 0, 0, true, false},
    {ClickPicture, "Static", 0x5001034E, 0, STATIC, 0, 0, true, false},
    {ListBox, "ListBox", 0x50310141, 0, LISTBOX, kBars, 0, true, true},
    {SortedListBox, "ListBox", 0x50310143, 0, LISTBOX, kBars, 0, true, true},
    {MultiColumnListBox, "ListBox", 0x50010341, 0, LISTBOX, 0, 0, true, true},
    {ToggleButton, "Button", 0x50013003, 0, BUTTON, 0, 0, true, true},
    {BitmapToggleButton, "Button", 0x50013083, 0, BUTTON, 0, 0, true, true},
    {MultiSelListBox, "ListBox", 0x50310901, 0, LISTBOX, kBars, 0, true, true},
    {SortedMultiSelListBox, "ListBox", 0x50310903, 0, LISTBOX, kBars, 0, true, true},
    {IconButton, "Button", 0x50012040, 0, BUTTON, 0, 0, true, true},
    {ProgressBar, "msctls_progress32", 0x50000000, 0, &ProgressProcAddress, &ProgressClassProc, 0,
     0, true, true},
    // A drop-down list has no window text of its own.
    {DropDownList, "ComboBox", 0x50200203, 0, &ComboBoxProcAddress, &ComboBoxClassProc, WS_VSCROLL,
     0, false, true},
    {StatusBar, "msctls_statusbar32", 0x50000100, 0, NONE, 0, 0, true, true},
    {ListView, "SysListView32", 0x50000201, 0, &ListViewProcAddress, &ListViewClassProc, 0, 0, true,
     true},
    // A rich edit answers no WM_GETFONT.
    {RichEdit, "RichEdit20A", 0x50314004, 0, &RichEditProcAddress, &RichEditClassProc, kBars, 0,
     true, false},
    {PlainClickPicture, "Static", 0x5001014E, 0, STATIC, 0, 0, true, false},
    {PlainPicture, "Static", 0x5001004E, 0, STATIC, 0, 0, true, false},
    {MultiEditPlain, "Edit", 0x50010044, 0, EDIT, 0, 0, true, true},
    // A tooltip keeps a copy of its font and no text.
    {ToolTip, "tooltips_class32", 0x80000003, 0x88, NONE, WS_BORDER | WS_CLIPSIBLINGS, 0, false,
     false},
};

#undef BUTTON
#undef EDIT
#undef LISTBOX
#undef STATIC
#undef NONE

TEST_F(ControlTest, EveryTypeIsCreatedWithItsClassStylesRowAndProcedure) {
  for (const TypeCase& c : kTypes) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    CreationLog log;
    uint32_t h = Control(c.type, "Text", 10, 20, 120, 60);
    ASSERT_NE(h, 0u);

    // As CreateWindowExA was asked.
    Creation made = log.Of(h);
    EXPECT_TRUE(SameClass(made.cls, c.cls)) << made.cls;
    EXPECT_EQ(made.style, c.style);
    EXPECT_EQ(made.exStyle & ~WS_EX_WINDOWEDGE, c.exStyle);
    EXPECT_EQ(made.parent, main_);
    EXPECT_EQ(made.text, "Text");
    EXPECT_EQ(made.x, 10);
    EXPECT_EQ(made.y, 20);
    EXPECT_EQ(made.cx, 120);
    EXPECT_EQ(made.cy, 60);

    // As the window has it.
    EXPECT_TRUE(SameClass(ClassOf(h), c.cls)) << ClassOf(h);
    EXPECT_EQ(StyleOf(h) & ~c.managedStyle, c.style & ~c.managedStyle);
    EXPECT_EQ(ExStyleOf(h) & ~c.managedEx, c.exStyle);
    if (c.keepsText) {
      EXPECT_EQ(CaptionOf(h), "Text");
    }
    if (c.keepsFont) {
      EXPECT_EQ(static_cast<uint32_t>(SendMessageA(ToHwnd(h), WM_GETFONT, 0, 0)), DefaultFont);
    }

    // Its row: parent, resize mode 1 and the parent's tooltip.
    ExpectRow(RowOf(h), Row(h, 10, 20, 120, 60, main_, 1, c.type, mainTip_), "row");

    // The kind's procedure is installed, and the one the class gave the
    // control is kept for it.
    if (c.installed) {
      EXPECT_EQ(ProcOf(h), *c.installed);
      EXPECT_NE(*c.installed, 0u);
      EXPECT_EQ(*c.saved, ClassProcOf(h));
    } else {
      EXPECT_EQ(ProcOf(h), ClassProcOf(h));
    }
  }
}

TEST_F(ControlTest, DropDownListIsAtLeast40WideAndGetsARowForItsList) {
  struct Case {
    int32_t cx, want;
  } cases[] = {{25, 40}, {39, 40}, {40, 40}, {45, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cx);
    CreationLog log;
    size_t rowsBefore = ControlTable.size();
    uint32_t h = Control(DropDownList, "", 10, 10, c.cx, 100);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(log.Of(h).cx, c.want);
    RECT r;
    GetWindowRect(ToHwnd(h), &r);
    EXPECT_EQ(r.right - r.left, c.want);

    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    SendMessageA(ToHwnd(h), CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.hwndList, nullptr);
    EXPECT_TRUE(SameClass(ClassOf(ToNumber(info.hwndList)), "ComboLBox"));

    ASSERT_EQ(ControlTable.size(), rowsBefore + 2);
    ExpectRow(ControlTable[rowsBefore],
              Row(h, 10, 10, c.want, 100, main_, 1, DropDownList, mainTip_), "combo row");
    ExpectRow(
        ControlTable[rowsBefore + 1],
        Row(ToNumber(info.hwndList), 10, 10, c.want, 100, ToNumber(info.hwndItem), 1, ListBox, 0),
        "list row");
    EXPECT_EQ(GetControlType(ToNumber(info.hwndList)), ListBox);
  }
}

TEST_F(ControlTest, CodesWithoutAClassWarnAndLeaveARowWithHandleZero) {
  const int32_t codes[] = {32, 33, CustomControl, MainWindowEntry, 0, 37, 48, 53, -1};
  for (int32_t code : codes) {
    SCOPED_TRACE(code);
    const uint32_t savedButton = ButtonClassProc, savedEdit = EditClassProc,
                   savedStatic = StaticBoxClassProc;
    size_t rowsBefore = ControlTable.size();
    BoxRecorder boxes;
    CreationLog log;
    EXPECT_EQ(Control(code, "x", 1, 2, 30, 40), 0u);

    ASSERT_EQ(boxes.calls().size(), 1u);
    const BoxCall& box = boxes.calls()[0];
    EXPECT_EQ(box.owner, main_);
    EXPECT_EQ(box.text, "Couldn't create Control : ");
    EXPECT_EQ(box.title, "Corvix internal error: function control");
    EXPECT_EQ(box.style, 0x30u);

    ASSERT_EQ(ControlTable.size(), rowsBefore + 1);
    ExpectRow(ControlTable.back(), Row(0, 1, 2, 30, 40, main_, 1, code, mainTip_), "row");
    EXPECT_TRUE(log.made.empty());
    EXPECT_EQ(ButtonClassProc, savedButton);
    EXPECT_EQ(EditClassProc, savedEdit);
    EXPECT_EQ(StaticBoxClassProc, savedStatic);
  }
}

TEST_F(ControlTest, ACustomClassIsUsedExactlyAsGiven) {
  testsupport::RegisterTestClass("CorvixTestOwnClass", DefWindowProcA);

  struct Case {
    const char* cls;
    uint32_t style;
    bool visible, child;
  } cases[] = {
      {"Button", WS_CHILD | BS_GROUPBOX, false, true},  // no WS_VISIBLE added
      {"Static", WS_CHILD | WS_VISIBLE | SS_CENTER, true, true},
      {"CorvixTestOwnClass", WS_POPUP | WS_VISIBLE, true, false},  // no WS_CHILD added
      {"CorvixTestOwnClass", WS_CHILD | WS_VISIBLE | WS_BORDER, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.style));
    const uint32_t savedButton = ButtonClassProc, savedStatic = StaticBoxClassProc;
    CreationLog log;
    uint32_t h = Control(Value{c.cls, c.style}, "Own", 5, 6, 70, 30);
    ASSERT_NE(h, 0u);
    Creation made = log.Of(h);
    EXPECT_EQ(made.cls, c.cls);
    EXPECT_EQ(made.style, c.style);
    EXPECT_EQ(made.exStyle & ~WS_EX_WINDOWEDGE, 0u);
    EXPECT_EQ(made.parent, main_);
    EXPECT_EQ(IsWindowVisible(ToHwnd(h)) != 0, c.visible);
    EXPECT_EQ((StyleOf(h) & WS_CHILD) != 0, c.child);
    // No toolkit procedure, and no saved class procedure touched.
    EXPECT_EQ(ProcOf(h), ClassProcOf(h));
    EXPECT_EQ(ButtonClassProc, savedButton);
    EXPECT_EQ(StaticBoxClassProc, savedStatic);
    ExpectRow(RowOf(h), Row(h, 5, 6, 70, 30, main_, 1, CustomControl, mainTip_), "row");
  }

  // A class that does not exist, or a list that names none, fails like any
  // other creation and is recorded as 50.
  const Value bad[] = {Value{"CorvixNoSuchClass", WS_CHILD}, Value(std::vector<Value>{}),
                       Value{Value{1, 2}}};
  for (const Value& type : bad) {
    BoxRecorder boxes;
    EXPECT_EQ(Control(type, "", 0, 0, 10, 10), 0u);
    EXPECT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(ControlTable.back().Handle, 0u);
    EXPECT_EQ(ControlTable.back().ControlType, CustomControl);
  }
}

TEST_F(ControlTest, DialogWindowIsCentredOwnedShownAndBecomesTheParent) {
  size_t rowsBefore = ControlTable.size();
  CreationLog log;
  uint32_t d = Control(DialogWindow, "Dialog", -1, -1, 300, 200);
  ASSERT_NE(d, 0u);
  const int32_t x = 810, y = 440;  // centred on 1920 x 1080
  Creation made = log.Of(d);
  EXPECT_EQ(made.cls, "CorvixDialog");
  EXPECT_EQ(made.style, 0x008A0000u);  // WindowType 3001, without WS_CHILD or WS_VISIBLE
  EXPECT_EQ(made.x, x);
  EXPECT_EQ(made.y, y);
  EXPECT_EQ(made.parent, main_);
  EXPECT_EQ(OwnerOf(d), main_);
  EXPECT_TRUE(IsWindowVisible(ToHwnd(d)));
  EXPECT_EQ(CaptionOf(d), "Dialog");
  EXPECT_EQ(ParentWindow, d);

  // One row only: the dialog's own tooltip has none.
  ASSERT_EQ(ControlTable.size(), rowsBefore + 1);
  uint32_t tip = ControlTable.back().ToolTipWindow;
  ExpectRow(ControlTable.back(), Row(d, x, y, 300, 200, main_, 0, DialogWindow, tip), "dialog");
  ASSERT_NE(tip, 0u);
  EXPECT_NE(tip, mainTip_);
  EXPECT_TRUE(SameClass(ClassOf(tip), "tooltips_class32"));
  EXPECT_EQ(GetControlIndex(tip), 0);
  EXPECT_EQ(OwnerOf(tip), main_);  // the ParentWindow when the dialog was made

  // Controls made next go into the dialog and carry its tooltip.
  uint32_t e = Control(EditBox, "in dialog", 4, 4, 100, 20);
  EXPECT_EQ(ToNumber(GetParent(ToHwnd(e))), d);
  ExpectRow(RowOf(e), Row(e, 4, 4, 100, 20, d, 1, EditBox, tip), "edit in dialog");
}

TEST_F(ControlTest, AControlInAWindowWithoutARowGetsNoTooltip) {
  HWND outside = CreateWindowExA(0, "STATIC", "outside", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                                 nullptr, nullptr);
  SetParentWindow(ToNumber(outside));
  uint32_t b = Control(PushButton, "b", 1, 1, 50, 20);
  EXPECT_EQ(GetParent(ToHwnd(b)), outside);
  ExpectRow(RowOf(b), Row(b, 1, 1, 50, 20, ToNumber(outside), 1, PushButton, 0), "button");
}

LRESULT CALLBACK ForwardToButtonClass(HWND h, UINT m, WPARAM w, LPARAM l);
WNDPROC OriginalButtonClass = nullptr;
LRESULT CALLBACK ForwardToButtonClass(HWND h, UINT m, WPARAM w, LPARAM l) {
  return CallWindowProcA(OriginalButtonClass, h, m, w, l);
}

TEST_F(ControlTest, SavedClassProcedureIsTheOneTheNewestControlOfTheKindHad) {
  uint32_t first = Control(PushButton, "first", 0, 0, 50, 20);
  OriginalButtonClass = reinterpret_cast<WNDPROC>(ClassProcOf(first));
  EXPECT_EQ(ButtonClassProc, ToNumber(OriginalButtonClass));

  // Buttons made from now on start with another procedure.
  SetClassLongPtrA(ToHwnd(first), GCLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ForwardToButtonClass));
  uint32_t second = Control(CheckBox, "second", 0, 30, 50, 20);
  SetClassLongPtrA(ToHwnd(first), GCLP_WNDPROC, reinterpret_cast<LONG_PTR>(OriginalButtonClass));
  EXPECT_EQ(ButtonClassProc, ToNumber(&ForwardToButtonClass));
  EXPECT_EQ(ProcOf(second), ButtonProcAddress);
  // Both buttons still answer through the saved procedure.
  SendMessageA(ToHwnd(first), BM_SETCHECK, BST_CHECKED, 0);
  SendMessageA(ToHwnd(second), BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(SendMessageA(ToHwnd(second), BM_GETCHECK, 0, 0), BST_CHECKED);

  // A button whose creation fails leaves it alone.
  BoxRecorder boxes;
  SetParentWindow(kBogusWindow);
  EXPECT_EQ(Control(PushButton, "third", 0, 60, 50, 20), 0u);
  EXPECT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(ButtonClassProc, ToNumber(&ForwardToButtonClass));
  ExpectRow(ControlTable.back(), Row(0, 0, 60, 50, 20, kBogusWindow, 1, PushButton, 0), "failed");

  ButtonClassProc = ToNumber(OriginalButtonClass);
}

// GetWindowLongA as the system has it, except that a control's procedure
// cannot be read; the reads of it are counted.
decltype(Win32Bindings.GetWindowLongA)::Fn RealGetWindowLong = nullptr;
int ProcReads = 0;
uint32_t __stdcall UnreadableProc(uint32_t window, uint32_t index) {
  if (static_cast<int32_t>(index) != GWL_WNDPROC) return RealGetWindowLong(window, index);
  ++ProcReads;
  return 0;
}

TEST_F(ControlTest, OnlyRichEditAndListViewReadTheirProcedureFirstAndKeepItWhenUnreadable) {
  struct Case {
    int32_t type;
    uint32_t* installed;
    uint32_t* saved;
    bool readsFirst;
  } cases[] = {
      {PushButton, &ButtonProcAddress, &ButtonClassProc, false},
      {EditBox, &EditProcAddress, &EditClassProc, false},
      {ListBox, &ListBoxProcAddress, &ListBoxClassProc, false},
      {Label, &StaticBoxProcAddress, &StaticBoxClassProc, false},
      {ProgressBar, &ProgressProcAddress, &ProgressClassProc, false},
      {DropDownList, &ComboBoxProcAddress, &ComboBoxClassProc, false},
      {RichEdit, &RichEditProcAddress, &RichEditClassProc, true},
      {ListView, &ListViewProcAddress, &ListViewClassProc, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    const uint32_t saved = *c.saved;
    *c.saved = 0;
    uint32_t h;
    {
      testsupport::SlotSwap<decltype(Win32Bindings.GetWindowLongA)> swap(
          Win32Bindings.GetWindowLongA, &UnreadableProc);
      RealGetWindowLong = swap.saved();
      ProcReads = 0;
      h = Control(c.type, "", 10, 10, 120, 60);
      ASSERT_NE(h, 0u);
      EXPECT_EQ(ProcReads, c.readsFirst ? 1 : 0);
    }
    if (c.readsFirst) {
      EXPECT_EQ(ProcOf(h), ClassProcOf(h));
      EXPECT_EQ(*c.saved, 0u);
    } else {
      EXPECT_EQ(ProcOf(h), *c.installed);
      EXPECT_EQ(*c.saved, ClassProcOf(h));
    }
    *c.saved = saved;
  }
}

TEST_F(ControlTest, ListViewProgressBarAndLimitsAreSetUpAfterCreation) {
  uint32_t lv = Control(ListView, "", 0, 0, 200, 100);
  const uint32_t ex = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_ONECLICKACTIVATE;
  EXPECT_EQ(
      static_cast<uint32_t>(SendMessageA(ToHwnd(lv), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0)) & ex, ex);

  // The progress bar's range and step and the text limits are posted: they
  // hold once the next messages are dispatched.
  uint32_t pb = Control(ProgressBar, "", 0, 0, 200, 20);
  struct Case {
    int32_t type;
    uint32_t before, after;
  } cases[] = {
      {MultiEdit, 30000, 0xFFFFFFFF},  // a limit of 0: the largest there is
      {MultiEditV, 30000, 0xFFFFFFFF}, {RichEdit, 32767, 0xFFFFF},
      {EditBox, 30000, 30000},  // single-line edits keep the default
      {MultiEditPlain, 30000, 30000},
  };
  std::vector<uint32_t> made;
  for (const Case& c : cases) {
    uint32_t h = Control(c.type, "", 0, 0, 100, 50);
    made.push_back(h);
    EXPECT_EQ(static_cast<uint32_t>(SendMessageA(ToHwnd(h), EM_GETLIMITTEXT, 0, 0)), c.before)
        << c.type;
  }
  PumpMessages();
  EXPECT_EQ(SendMessageA(ToHwnd(pb), PBM_GETRANGE, TRUE, 0), 1);
  EXPECT_EQ(SendMessageA(ToHwnd(pb), PBM_GETRANGE, FALSE, 0), 100);
  EXPECT_EQ(SendMessageA(ToHwnd(pb), PBM_GETSTEP, 0, 0), 1);
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(static_cast<uint32_t>(SendMessageA(ToHwnd(made[i]), EM_GETLIMITTEXT, 0, 0)),
              cases[i].after)
        << cases[i].type;
  }
}

}  // namespace
}  // namespace wintest
