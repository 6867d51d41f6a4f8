// The gadget's own binding of GetCursorPos.
#include <windows.h>

#include "cursor_binding.h"
#include "gadget.h"

namespace pravel {

corvix::Slot<int32_t(uint32_t)> cursor_pos_binding;

void BindCursorPos() {
  using Fn = decltype(cursor_pos_binding)::Fn;
  cursor_pos_binding.name = "GetCursorPos";
  // A missing library or export leaves the slot at -1, which is fatal on the
  // first call; nothing is reported here.
  cursor_pos_binding.fn = reinterpret_cast<Fn>(static_cast<intptr_t>(-1));
  HMODULE user32 = LoadLibraryA("user32.dll");
  FARPROC entry = user32 ? GetProcAddress(user32, "GetCursorPos") : nullptr;
  if (entry) cursor_pos_binding.fn = reinterpret_cast<Fn>(reinterpret_cast<intptr_t>(entry));
}

}  // namespace pravel
