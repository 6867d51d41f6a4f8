#include "core/platform.h"
#include "gadget.h"

namespace pravel {

void ProgramStart(uint32_t instance, uint32_t /*previous*/, const char* /*commandLine*/,
                  int32_t /*show*/) {
  corvix::ModuleInstance = instance;
  corvix::ToolkitStartup();
  ExitProcess(0);
}

}  // namespace pravel
