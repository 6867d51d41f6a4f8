// Runs the gadget's set-up and one frame with GetCursorPos unbound, as when
// user32 has no such export: the frame's pointer reading is then a fatal
// run-time error.
#include "core/bindings.h"
#include "core/platform.h"
#include "corvix.h"
#include "cursor_binding.h"
#include "gadget.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  corvix::ModuleInstance = corvix::word(instance);
  corvix::ToolkitStartup();
  pravel::gadget_setup();
  pravel::cursor_pos_binding.fn =
      reinterpret_cast<decltype(pravel::cursor_pos_binding)::Fn>(static_cast<intptr_t>(-1));
  pravel::ontime();
  ExitProcess(0);  // not reached: the fatal error ends the program with 1
}
