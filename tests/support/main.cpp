// The main of every test executable: the toolkit starts as a program would,
// then the tests run.
#include <gtest/gtest.h>

#include "core/platform.h"
#include "corvix.h"

int main(int argc, char** argv) {
  corvix::ModuleInstance = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(GetModuleHandleA(nullptr)));
  corvix::ToolkitStartup();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
