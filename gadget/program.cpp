#include <windows.h>

#include "gadget.h"

namespace pravel {

void ProgramStart(uint32_t instance, uint32_t /*previous*/, const char* /*commandLine*/,
                  int32_t /*show*/) {
  corvix::ModuleInstance = instance;
  corvix::ToolkitStartup();
  gadget_setup();
  gadget_run();
  // The event loop does not come back in normal use; if it does, the program
  // has ended normally.
  ExitProcess(0);
}

}  // namespace pravel
