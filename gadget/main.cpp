// Process entry of ommo.exe.
#include <windows.h>

#include "gadget.h"

// Hands the module handle to ProgramStart, which ends in ExitProcess, so the return is never
// reached.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  pravel::ProgramStart(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(instance)), 0, commandLine, 10 /* SW_SHOWDEFAULT */);
  return 0;
}
