// Control deletion: a control or a dialog window and the controls in it.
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

}  // namespace

void DeleteControl(uint32_t id) {
  if (id == MainWindow) return;
  std::vector<ControlEntry> kept;
  kept.push_back(ControlTable[0]);
  // One level only: the window itself and the rows whose parent it is.
  for (size_t i = 1; i < ControlTable.size(); ++i) {
    const ControlEntry row = ControlTable[i];
    if (row.Handle == id || row.Parent == id) {
      uint32_t proc = ProcedureToRestore(GetControlType(row.Handle));
      if (proc != 0) SetWindowLong(row.Handle, GWL_WNDPROC, proc);
    } else {
      kept.push_back(row);
    }
  }
  ControlTable = kept;
  Win32Bindings.DestroyWindow(id);
  // The pictures and icons the toolkit loaded for the window and its
  // controls, which the platform leaves behind.
  ReleaseControlImages();
  ParentWindow = MainWindow;
}

}  // namespace corvix
