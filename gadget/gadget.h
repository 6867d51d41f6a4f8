// Pravel: two eyeballs that follow the mouse pointer.
#pragma once

#include <cstdint>

#include "corvix.h"

namespace pravel {

// The program's main routine: the toolkit's start-up, then the gadget.
void ProgramStart(uint32_t instance, uint32_t previous, const char* commandLine, int32_t show);

}  // namespace pravel
