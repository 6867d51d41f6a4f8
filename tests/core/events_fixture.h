// Shared by the tests of the window procedures and the event loop: a real main
// window running the toolkit's window procedure and real subclassed controls;
// the state guard of tests/support puts the toolkit state back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"
#include "corvix.h"
#include "fixtures.h"
#include "state_guard.h"

namespace evtest {

using namespace corvix;
using testsupport::PumpMessages;
using testsupport::StateGuard;
using testsupport::StdoutCapture;
using testsupport::ToHwnd;
using testsupport::ToNumber;
using testsupport::ToPointer;

constexpr int32_t kMainX = 100, kMainY = 100, kMainW = 400, kMainH = 200;

// The program's main window: a plain pop-up, 400 x 200 at (100, 100), made
// once per test program by the toolkit's own Window.
inline uint32_t MainWin() {
  if (MainWindow != 0) return MainWindow;
  int32_t type = WindowType;
  WindowType = WindowPopup;
  Window("Events", kMainX, kMainY, kMainW, kMainH);
  WindowType = type;
  return MainWindow;
}

// A dialog window (every Window call after the first makes one); the main
// window stays the parent of new controls.
inline uint32_t MakeDialog(int32_t x, int32_t y, int32_t cx, int32_t cy) {
  MainWin();
  int32_t type = WindowType;
  WindowType = WindowPopup;
  uint32_t h = Window("Dialog", x, y, cx, cy);
  WindowType = type;
  ParentWindow = MainWindow;
  return h;
}

// The eight kinds of subclassed controls.
enum class CtlKind { Button, Edit, ListBox, Static, Progress, Combo, RichEdit, ListView };

inline int32_t TypeOf(CtlKind k) {
  switch (k) {
    case CtlKind::Button: return PushButton;
    case CtlKind::Edit: return EditBox;
    case CtlKind::ListBox: return ListBox;
    case CtlKind::Static: return Label;
    case CtlKind::Progress: return ProgressBar;
    case CtlKind::Combo: return DropDownList;
    case CtlKind::RichEdit: return RichEdit;
    case CtlKind::ListView: return ListView;
  }
  return 0;
}

// Where the kind keeps its class's own procedure.
inline uint32_t* ClassProcOf(CtlKind k) {
  switch (k) {
    case CtlKind::Button: return &ButtonClassProc;
    case CtlKind::Edit: return &EditClassProc;
    case CtlKind::ListBox: return &ListBoxClassProc;
    case CtlKind::Static: return &StaticBoxClassProc;
    case CtlKind::Progress: return &ProgressClassProc;
    case CtlKind::Combo: return &ComboBoxClassProc;
    case CtlKind::RichEdit: return &RichEditClassProc;
    case CtlKind::ListView: return &ListViewClassProc;
  }
  return nullptr;
}

inline const char* NameOf(CtlKind k) {
  static const char* names[] = {"button", "edit", "listbox", "static",
                                "progress", "combo", "richedit", "listview"};
  return names[static_cast<int>(k)];
}

constexpr CtlKind kAllKinds[] = {CtlKind::Button, CtlKind::Edit,     CtlKind::ListBox,
                                 CtlKind::Static, CtlKind::Progress, CtlKind::Combo,
                                 CtlKind::RichEdit, CtlKind::ListView};

// A control of that kind made by the toolkit's Control in `parent` (the main
// window when 0), subclassed with the toolkit's procedure of its kind.
inline uint32_t MakeControl(CtlKind k, int32_t x, int32_t y, int32_t cx, int32_t cy,
                            uint32_t parent = 0) {
  MainWin();
  ParentWindow = parent ? parent : MainWindow;
  uint32_t h = Control(TypeOf(k), "", x, y, cx, cy);
  ParentWindow = MainWindow;
  return h;
}

inline ControlEntry& RowOf(uint32_t h) {
  int32_t i = GetControlIndex(h);
  EXPECT_GT(i, 0);
  return ControlTable[i > 0 ? i - 1 : 0];
}

inline void ClearPending() {
  PendingEventType = 0;
  PendingEventSource = 0;
  PendingEventParam = 0;
}

// Removes a message posted to `window` from the queue, if one is there.
inline bool TakePosted(uint32_t window, uint32_t msg, MSG* out = nullptr) {
  MSG m;
  if (!PeekMessageA(&m, ToHwnd(window), msg, msg, PM_REMOVE)) return false;
  if (out) *out = m;
  return true;
}

// Routines that tests register: each appends its name to Calls.
inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

}  // namespace evtest
