// Check states, enabling, and tooltips shown by each window's own tooltip
// control.
#include <cstring>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

namespace {

static_assert(sizeof(TTTOOLINFOA) == 48, "TOOLINFOA is a 48-byte record");

// The tooltip control of a control's window, from its row; false when the
// control table does not hold the control.
bool ToolTipOf(uint32_t control, uint32_t& toolTip) {
  int32_t i = GetControlIndex(control);
  if (i <= 0) return false;
  toolTip = ControlTable[i - 1].ToolTipWindow;
  return true;
}

}  // namespace

// Only a plain check counts; the indeterminate state and non-buttons give 0.
int32_t IsChecked(uint32_t button) {
  return SendToWindow(button, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void SetCheck(uint32_t button, int32_t flag) {
  SendToWindow(button, BM_SETCHECK, flag != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
}

void SetEnable(uint32_t window, int32_t flag) { Win32Bindings.EnableWindow(window, flag); }

// The whole tool window is the tool, and the tooltip control watches its
// mouse messages itself. The maximum width applies to every tool of that
// tooltip control; the control keeps its own copy of the text.
void tt_AddTool(uint32_t toolTip, uint32_t tool, const std::string& text, int32_t maxWidth) {
  TTTOOLINFOA info;
  std::memset(&info, 0, sizeof info);
  info.cbSize = sizeof info;
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS | TTF_PARSELINKS;
  info.hwnd = nullptr;
  info.uId = tool;
  info.lpszText = const_cast<char*>(text.c_str());  // only read
  SendToWindow(toolTip, TTM_ADDTOOLA, 0, word(&info));
  SendToWindow(toolTip, TTM_SETMAXTIPWIDTH, 0, static_cast<uint32_t>(maxWidth));
}

void AddToolTip(uint32_t control, const std::string& text, int32_t maxWidth) {
  uint32_t toolTip = 0;
  if (ToolTipOf(control, toolTip)) tt_AddTool(toolTip, control, text, maxWidth);
}

// The title (and icon) belongs to the window's one tooltip control, so it
// shows on the tips of every control of that window.
void SetIconToolTip(uint32_t control, uint32_t icon, const std::string& title) {
  uint32_t toolTip = 0;
  if (!ToolTipOf(control, toolTip)) return;
  SendToWindow(toolTip, TTM_SETTITLEA, icon, word(title.c_str()));
  ImageShownAt(toolTip, TTM_SETTITLEA, 0, icon);
}

}  // namespace corvix
