// The control table: one row per window or control the toolkit made, and the
// operations that change a row's attributes.
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

namespace {

// The handle a list element names: a whole number, taken as a 32-bit value.
// Anything else (a fraction, a text, a list) names no window.
bool AsHandle(const Value& v, uint32_t& handle) {
  if (!v.is_number() || !v.is_whole()) return false;
  handle = static_cast<uint32_t>(v.as_int());
  return true;
}

// A label's style is replaced as a whole: child, visible, tab stop and the
// STATIC alignment bits.
void AlignLabel(uint32_t label, uint32_t alignment) {
  const uint32_t style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | alignment;
  SetWindowLong(label, GWL_STYLE, style);
  // Setting the same text again makes the label repaint with its new style.
  std::string text = GetText(label);
  SetText(label, text, 0);
}

}  // namespace

int32_t GetControlIndex(uint32_t handle) {
  for (size_t i = 0; i < ControlTable.size(); ++i) {
    if (ControlTable[i].Handle == handle) return static_cast<int32_t>(i) + 1;
  }
  return 0;
}

int32_t GetControlType(uint32_t handle) {
  int32_t i = GetControlIndex(handle);
  return i > 0 ? ControlTable[i - 1].ControlType : 0;
}

bool IsTopLevelRow(int32_t type) { return type == MainWindowEntry || type == DialogWindow; }

uint32_t OwnListOf(uint32_t dropDown) {
  if (dropDown == 0) return 0;
  const std::vector<uint32_t> info = GetComboBoxInfo(dropDown);  // {list, item, combo, button}
  return info.empty() ? 0 : info[0];
}

int32_t OwnListRow(uint32_t dropDown) {
  const uint32_t list = OwnListOf(dropDown);
  if (list == 0) return 0;
  const int32_t i = GetControlIndex(list);
  return i > 0 && ControlTable[i - 1].ControlType == ListBox ? i : 0;
}

void SetControlGroup(const Value& controls, uint32_t group) {
  const std::vector<Value> elements = controls.items();
  for (const Value& element : elements) {
    uint32_t handle = 0;
    if (!AsHandle(element, handle)) continue;
    int32_t i = GetControlIndex(handle);
    if (i > 0) ControlTable[i - 1].Group = group;
  }
}

void SetGroup(const Value& controls, uint32_t group) { SetControlGroup(controls, group); }

void ctlSetResize(uint32_t control, int32_t mode) {
  // The main window's row is left out: it never follows a resize.
  for (size_t i = 1; i < ControlTable.size(); ++i) {
    if (ControlTable[i].Handle == control) {
      ControlTable[i].ResizeMode = mode;
      return;
    }
  }
}

// The names and the alignment values do not pair up the obvious way: "R"
// centres and "C" right-aligns. Programs built on the toolkit rely on it.
void LabelAdjL(uint32_t label) { AlignLabel(label, SS_LEFT); }
void LabelAdjR(uint32_t label) { AlignLabel(label, SS_CENTER); }
void LabelAdjC(uint32_t label) { AlignLabel(label, SS_RIGHT); }

}  // namespace corvix
