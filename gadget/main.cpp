// Process entry of ommo.exe.
#include "core/platform.h"
#include "core/bindings.h"
#include "gadget.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  pravel::ProgramStart(corvix::word(instance), 0, commandLine, 10 /* SW_SHOWDEFAULT */);
  return 0;
}
