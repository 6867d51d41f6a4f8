// Toolkit start-up: state, long-lived blocks, bindings, version, common
// controls, the first pen and brush, control procedures and stock objects.
#include <new>

#include "core/bindings.h"
#include "core/console.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

uint8_t* AllocBlock(uint32_t size) {
  void* p = HeapAlloc(GetProcessHeap(), 0, size);
  if (!p) FatalError("out of memory");
  return static_cast<uint8_t*>(p);
}

void FreeBlock(uint8_t*& block) {
  if (block) HeapFree(GetProcessHeap(), 0, block);
  block = nullptr;
}

void RegisterToolkitRoutines() {
  RegisterWindowRoutine("WndProc", &WndProc);
  RegisterWindowRoutine("DummyWndProc", &DummyWndProc);
  for (const ControlKind& k : AllControlKinds()) RegisterWindowRoutine(k.routine, k.proc);
}

void InitCommonControls() {
  INITCOMMONCONTROLSEX icc;
  static_assert(sizeof icc == 8, "INITCOMMONCONTROLSEX is an 8-byte record");
  icc.dwSize = sizeof icc;
  icc.dwICC = 0xFFFF;  // every class, the ones newer than this system's headers too
  Win32Bindings.InitCommonControlsEx(&icc);
}

void InitDefaults() {
  FixedFont = Win32Bindings.GetStockObject(SYSTEM_FIXED_FONT);
  DefaultFont = Win32Bindings.GetStockObject(ANSI_VAR_FONT);
  HollowBrush = Win32Bindings.GetStockObject(NULL_BRUSH);
  DrawingFont = DefaultFont;
  PrinterFont = DefaultFont;
  EventSource = 0;
  EventType = 0;
  EventParam = 0;
  DragEventType = 0;
  DragEventSource = 0;
}

void ToolkitStartup() {
  // Running out of memory anywhere in the toolkit is a fatal run-time error.
  std::set_new_handler([] { FatalError("out of memory"); });
  RegisterToolkitRoutines();

  MessageBuffer = AllocBlock(40);
  WideStringBuffer = AllocBlock(4096);
  SpareBuffer = AllocBlock(8);
  IpcTextBuffer = AllocBlock(8192);
  IpcCopyData = AllocBlock(12);

  LinkWin32();
  DetectWinVersion();
  InitCommonControls();

  PenColor = 0;
  SetBrushCol(0);
  SetPenCol(0);
  PrinterPenColor = 0;

  for (const ControlKind& k : AllControlKinds()) {
    *k.entryPoint = call_back(routine_id(k.routine));
  }

  InitDefaults();
}

}  // namespace corvix
