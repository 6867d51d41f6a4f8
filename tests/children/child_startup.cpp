// A program that runs the toolkit's start-up and then does what its first
// argument asks, so tests can watch start-up and fatal errors from outside.
//   (none)       end with exit code 0
//   printer      call GetDefaultPrinterA through its binding
//   unbound      the same, after its slot was set to -1 as for a missing export
//   version      print the detected version
#include <cstdio>
#include <cstring>
#include <string>

#include "core/bindings.h"
#include "core/console.h"
#include "core/platform.h"
#include "corvix.h"

using namespace corvix;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  ModuleInstance = word(instance);
  ToolkitStartup();
  std::string arg = commandLine ? commandLine : "";
  if (arg == "unbound") {
    Win32Bindings.GetDefaultPrinterA.fn =
        reinterpret_cast<decltype(Win32Bindings.GetDefaultPrinterA)::Fn>(static_cast<intptr_t>(-1));
    arg = "printer";
  }
  if (arg == "printer") {
    char name[256];
    uint32_t size = sizeof name;
    Win32Bindings.GetDefaultPrinterA(name, &size);
    ConsoleWrite("printer call returned\n");
  } else if (arg == "version") {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%g|%d|%d|%d|%d|%s|%s\n", WinVersion, WinMajorVersion,
                  WinMinorVersion, WinBuildNumber, WinPlatformId, WinServicePack.c_str(),
                  WinVersionName.c_str());
    ConsoleWrite(buf);
  }
  ExitProcess(0);
}
