// The gadget's own binding of user32's GetCursorPos(POINT*), private to the
// gadget. It is a slot of the toolkit's binding kind, so that a call while it
// holds -1 is the toolkit's fatal run-time error like any other missing entry.
#pragma once

#include <cstdint>

#include "core/bindings.h"

namespace pravel {

extern corvix::Slot<int32_t(uint32_t)> cursor_pos_binding;

}  // namespace pravel
