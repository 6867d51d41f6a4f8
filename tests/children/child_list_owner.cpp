// A second program that owns a list box, for the tests that read items of
// another program's list. Its main window takes the title given on the
// command line; the list holds one item of each length below, every item
// "x...xE", in that order. It runs until the test ends it.
#include <string>

#include "core/bindings.h"
#include "core/platform.h"
#include "corvix.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  corvix::ModuleInstance = corvix::word(instance);
  corvix::ToolkitStartup();
  corvix::Window(commandLine ? commandLine : "", 0, 0, 300, 200);
  const uint32_t list = corvix::Control(corvix::ListBox, "", 5, 5, 120, 150);
  for (size_t length : {3u, 511u, 600u, 5000u}) {
    std::string item(length, 'x');
    item.back() = 'E';
    corvix::ListAdd(list, item);
  }
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
  return 0;
}
