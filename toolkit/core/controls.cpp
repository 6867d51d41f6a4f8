// Control creation: every control type, dialog windows, tooltips and controls
// of the caller's own class.
#include <string>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

namespace {

struct ControlClass {
  int32_t type;
  const char* cls;
  uint32_t style;
  uint32_t exStyle;
  const char* kind;  // the ControlKinds routine of its kind, nullptr for none
};

const ControlClass kControlClasses[] = {
    {PushButton, "Button", 0x50012000, 0, "ButtonWndProc"},
    {BitmapButton, "Button", 0x50012080, 0, "ButtonWndProc"},
    {EditBox, "EDIT", 0x508110C0, 0, "EditWndProc"},
    {FixedEditBox, "EDIT", 0x50810000, 0, "EditWndProc"},
    {MultiEdit, "EDIT", 0x503100C4, 0, "EditWndProc"},
    {MultiEditV, "EDIT", 0x50210044, 0, "EditWndProc"},
    {Label, "STATIC", 0x50010000, 0, "StaticBoxWndProc"},
    {SunkenLabel, "STATIC", 0x50011000, 0, "StaticBoxWndProc"},
    {ClickLabel, "STATIC", 0x50010100, 0, "StaticBoxWndProc"},
    {CenterLabel, "STATIC", 0x50010001, 0, "StaticBoxWndProc"},
    {CenterClickLabel, "STATIC", 0x50010101, 0, "StaticBoxWndProc"},
    {GroupBox, "BUTTON", 0x50010007, 0, nullptr},
    {CheckBox, "BUTTON", 0x50010003, 0, "ButtonWndProc"},
    {ManualCheckBox, "BUTTON", 0x50010002, 0, "ButtonWndProc"},
    {RadioButton, "Button", 0x50010009, 0, "ButtonWndProc"},
    {ManualRadioButton, "Button", 0x50010004, 0, "ButtonWndProc"},
    {Picture, "STATIC", 0x5001024E, 0, "StaticBoxWndProc"},
    {ClickPicture, "STATIC", 0x5001034E, 0, "StaticBoxWndProc"},
    {ListBox, "LISTBOX", 0x50310141, 0, "ListBoxWndProc"},
    {SortedListBox, "LISTBOX", 0x50310143, 0, "ListBoxWndProc"},
    {MultiColumnListBox, "LISTBOX", 0x50010341, 0, "ListBoxWndProc"},
    {ToggleButton, "Button", 0x50013003, 0, "ButtonWndProc"},
    {BitmapToggleButton, "Button", 0x50013083, 0, "ButtonWndProc"},
    {DialogWindow, "CorvixDialog", 0, 0, nullptr},  // styles by WindowType
    {MultiSelListBox, "LISTBOX", 0x50310901, 0, "ListBoxWndProc"},
    {SortedMultiSelListBox, "LISTBOX", 0x50310903, 0, "ListBoxWndProc"},
    {IconButton, "Button", 0x50012040, 0, "ButtonWndProc"},
    {ProgressBar, "msctls_progress32", 0x50000000, 0, "ProgressWndProc"},
    {DropDownList, "ComboBox", 0x50200203, 0, "ComboBoxWndProc"},
    {StatusBar, "msctls_statusbar32", 0x50000100, 0, nullptr},
    {ListView, "SysListView32", 0x50000201, 0, "ListViewWndProc"},
    {RichEdit, "RichEdit20A", 0x50314004, 0, "RichEditWndProc"},
    {PlainClickPicture, "STATIC", 0x5001014E, 0, "StaticBoxWndProc"},
    {PlainPicture, "STATIC", 0x5001004E, 0, "StaticBoxWndProc"},
    {MultiEditPlain, "EDIT", 0x50010044, 0, "EditWndProc"},
    {ToolTip, "tooltips_class32", 0x80000003, 0x88, nullptr},
};

const ControlClass* FindClass(int32_t type) {
  for (const ControlClass& c : kControlClasses) {
    if (c.type == type) return &c;
  }
  return nullptr;
}

// The character set of the procedure saved goes with it: the window says
// whether its own procedure takes wide texts only while that procedure is
// still on it.
void Subclass(uint32_t h, const ControlKind* kind) {
  if (!kind) return;
  const bool wide = IsWindowUnicode(reinterpret_cast<HWND>(static_cast<uintptr_t>(h))) != FALSE;
  if (kind->readsClassProcFirst) {
    // Such a control keeps its own procedure when it cannot be read.
    uint32_t p = GetWindowLong(h, GWL_WNDPROC);
    if (p != 0) {
      *kind->classProc = p;
      *kind->classProcWide = wide;
      SetWindowLong(h, GWL_WNDPROC, *kind->entryPoint);
    }
  } else {
    uint32_t p = SetWindowLong(h, GWL_WNDPROC, *kind->entryPoint);
    if (p != 0) {
      *kind->classProc = p;
      *kind->classProcWide = wide;
    }
  }
}

}  // namespace

ControlEntry MakeRow(uint32_t h, int32_t x, int32_t y, int32_t cx, int32_t cy, uint32_t parent,
                     int32_t resize, int32_t type, uint32_t toolTip) {
  ControlEntry row;
  row.Handle = h;
  row.X = x;
  row.Y = y;
  row.Width = cx;
  row.Height = cy;
  row.Parent = parent;
  row.ResizeMode = resize;
  row.ControlType = type;
  row.ToolTipWindow = toolTip;
  return row;
}

uint32_t MakeOwnToolTip() {
  std::vector<ControlEntry> kept = ControlTable;
  uint32_t tt = Control(ToolTip, "", 0, 0, 0, 0);
  ControlTable = kept;
  return tt;
}

const ControlKind* KindOfType(int32_t type) {
  const ControlClass* c = FindClass(type);
  return c ? FindControlKind(c->kind) : nullptr;
}

uint32_t Control(const Value& type, const Value& text, int32_t x, int32_t y, int32_t cx,
                 int32_t cy) {
  if (MainWindow == 0) {
    Window("AppWindow", -1, -1, 400, 200);
    ParentWindow = MainWindow;
  }
  uint32_t parent = ParentWindow;
  uint32_t style = WS_CHILD | WS_VISIBLE;
  uint32_t exStyle = 0;
  std::string textCopy = text.as_text();
  std::string cls;
  const ControlKind* kind = nullptr;
  int32_t code;

  if (type.is_list()) {
    // The caller's own class, used exactly as given.
    const std::vector<Value>& items = type.list();
    cls = items.size() > 0 ? items[0].as_text() : "";
    style = items.size() > 1 ? items[1].as_u32() : 0;
    code = CustomControl;
  } else {
    code = type.as_i32();
    if (code == DialogWindow) {
      if (x == -1) x = CentredPosition(ScreenWidth(), cx);
      if (y == -1) y = CentredPosition(ScreenHeight(), cy);
    }
    if (code == DropDownList && cx < 40) cx = 40;
    if (const ControlClass* c = FindClass(code)) {
      cls = c->cls;
      kind = FindControlKind(c->kind);
      if (code == DialogWindow) {
        WindowStyles s = TopLevelStyles(WindowType, true);
        style = s.style;
        exStyle = s.exStyle;
        parent = MainWindow;
      } else {
        style = c->style;
        exStyle = c->exStyle;
      }
    } else {
      // Nobody registers this class, so the creation fails and is reported.
      cls = "Undefined Control";
    }
  }

  uint32_t h = Win32Bindings.CreateWindowExA(exStyle, cls.c_str(), textCopy.c_str(), style, x, y,
                                             cx, cy, parent, 0, 0, 0);
  if (h == 0) WarnMsg("Couldn't create Control : ", "Corvix internal error: function control");

  if (h != 0) Subclass(h, kind);
  if (code == ProgressBar) {
    pb_SetRange(h, 1, 100);
    pb_SetStep(h, 1);
  }

  if (code == DialogWindow) {
    ControlTable.push_back(MakeRow(h, x, y, cx, cy, MainWindow, 0, DialogWindow, 0));
    size_t row = ControlTable.size() - 1;
    // The dialog's own tooltip is owned by the window that is the parent now.
    uint32_t tt = MakeOwnToolTip();
    ControlTable[row].ToolTipWindow = tt;
    Win32Bindings.ShowWindow(h, SW_SHOWNORMAL);
    Win32Bindings.UpdateWindow(h);
  } else {
    int32_t p = GetControlIndex(parent);
    uint32_t toolTip = p > 0 ? ControlTable[p - 1].ToolTipWindow : 0;
    ControlTable.push_back(MakeRow(h, x, y, cx, cy, parent, 1, code, toolTip));
  }

  // The limits are posted: they take effect once the next message is dispatched.
  if (code == MultiEdit || code == MultiEditV) PostMessage(h, EM_LIMITTEXT, 0, 0);
  if (code == RichEdit) PostMessage(h, EM_EXLIMITTEXT, 0, 0xFFFFF);

  SendMessage(h, WM_SETFONT, DefaultFont, 1);

  if (code == DropDownList) {
    std::vector<uint32_t> info = GetComboBoxInfo(h);  // {list, item, combo, button state}
    uint32_t list = info.size() > 0 ? info[0] : 0;
    uint32_t item = info.size() > 1 ? info[1] : 0;
    ControlTable.push_back(MakeRow(list, x, y, cx, cy, item, 1, ListBox, 0));
  }

  SetText(h, textCopy, 0);

  if (code == DialogWindow) {
    SendMessage(h, WM_USER + 1, 1, 0);
    ParentWindow = h;
  }
  if (code == ListView) {
    const uint32_t ex = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_ONECLICKACTIVATE;
    SendMessage(h, LVM_SETEXTENDEDLISTVIEWSTYLE, ex, ex);
  }
  return h;
}

}  // namespace corvix
