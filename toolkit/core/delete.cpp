// Control deletion: a control or a dialog window and the controls in it.
#include <algorithm>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

namespace {

// The procedure a window of this type gets back before it is destroyed, so
// that the toolkit's procedures never see the destruction; 0 for none. A
// control gets its class's own procedure again.
uint32_t ProcedureToRestore(int32_t type) {
  // A dialog window must not raise events while it is destroyed.
  if (type == DialogWindow) return call_back(routine_id("DummyWndProc"));
  const ControlKind* kind = KindOfType(type);
  return kind ? *kind->classProc : 0;
}

// Whether a window of the table other than the dropped ones still shows its
// tips through this tooltip control.
bool ToolTipStillUsed(uint32_t toolTip) {
  for (const ControlEntry& row : ControlTable) {
    if (IsTopLevelRow(row.ControlType) && row.ToolTipWindow == toolTip) return true;
  }
  return false;
}

// What the toolkit made for the windows whose rows were dropped, now that
// nothing can use it: their brushes and a dialog window's own tooltip
// control. The tooltip is owned by the window that was the parent when the
// dialog was made, so destroying the dialog does not destroy it; it goes
// after the dialog, once its tools (the dialog's controls) are gone.
void ReleaseWhatWasMadeFor(const std::vector<ControlEntry>& dropped) {
  for (const ControlEntry& row : dropped) {
    if (GetControlIndex(row.Handle) == 0) ReleaseControlBrushes(row.Handle);
  }
  for (const ControlEntry& row : dropped) {
    if (row.ControlType == DialogWindow && row.ToolTipWindow != 0 &&
        !ToolTipStillUsed(row.ToolTipWindow))
      Win32Bindings.DestroyWindow(row.ToolTipWindow);
  }
}

// Whether a row goes when window id is deleted: it is id's, or its parent
// is id. Handle 0 names no window and is the parent of none: it takes only
// the rows of creations that failed, never a row of a live window.
bool GoesWith(const ControlEntry& row, uint32_t id) {
  return row.Handle == id || (id != 0 && row.Parent == id);
}

bool Holds(const std::vector<uint32_t>& handles, uint32_t h) {
  return std::find(handles.begin(), handles.end(), h) != handles.end();
}

}  // namespace

void DeleteControl(uint32_t id) {
  if (id == MainWindow) return;
  // A drop-down list's own list has a row, found by the list window that
  // the drop-down list names. It goes with its drop-down list, and
  // otherwise only when it is id itself: its Parent column (0 under Wine)
  // names no window that was asked for. The toolkit never put its procedure
  // on that list. A drop-down list that goes is asked for its list once its
  // own class procedure is back, so the toolkit's sees nothing of the
  // deletion.
  std::vector<uint32_t> listsStaying, listsGoing;
  for (size_t i = 1; i < ControlTable.size(); ++i) {
    const ControlEntry& row = ControlTable[i];
    if (row.ControlType == DropDownList && !GoesWith(row, id))
      listsStaying.push_back(OwnListOf(row.Handle));
  }
  std::vector<ControlEntry> kept, dropped;
  kept.push_back(ControlTable[0]);
  // One level only: the window itself and the rows whose parent it is.
  for (size_t i = 1; i < ControlTable.size(); ++i) {
    const ControlEntry row = ControlTable[i];
    const bool ownList = row.ControlType == ListBox && row.Handle != 0 &&
                         (Holds(listsStaying, row.Handle) || Holds(listsGoing, row.Handle));
    const bool goes =
        ownList ? row.Handle == id || Holds(listsGoing, row.Handle) : GoesWith(row, id);
    if (!goes) {
      kept.push_back(row);
      continue;
    }
    if (!ownList) {
      uint32_t proc = ProcedureToRestore(GetControlType(row.Handle));
      if (proc != 0) SetWindowLong(row.Handle, GWL_WNDPROC, proc);
      if (row.ControlType == DropDownList) listsGoing.push_back(OwnListOf(row.Handle));
    }
    dropped.push_back(row);
  }
  ControlTable = kept;
  Win32Bindings.DestroyWindow(id);
  // The icons the toolkit loaded that only the window and its controls
  // showed, which the platform leaves behind.
  ReleaseControlImages();
  ReleaseWhatWasMadeFor(dropped);
  ParentWindow = MainWindow;
}

}  // namespace corvix
