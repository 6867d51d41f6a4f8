// Menu bars and pop-up menus. The toolkit keeps no menu state: a menu is its
// Win32 handle, which the program holds.
#include <string>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

namespace {

// An integer or a number as its "%d" text, the whole number however large;
// any other value unchanged.
Value NumberAsText(const Value& v) {
  if (v.is_number()) return Value(WholeNumberText(v));
  return v;
}

}  // namespace

uint32_t CreateMenu() { return Win32Bindings.CreateMenu(); }

uint32_t CreatePopupMenu() { return Win32Bindings.CreatePopupMenu(); }

int32_t DrawMenuBar(uint32_t window) { return Win32Bindings.DrawMenuBar(window); }

uint32_t TrackPopupMenu(uint32_t menu, int32_t x, int32_t y, uint32_t window,
                        int32_t returnCommand) {
  uint32_t flags = returnCommand != 0 ? (TPM_RIGHTBUTTON | TPM_RETURNCMD) : TPM_RIGHTBUTTON;
  return Win32Bindings.TrackPopupMenu(menu, flags, x, y, 0, window, nullptr);
}

int32_t ConnectMenu(uint32_t window, uint32_t menu) {
  const int32_t r = static_cast<int32_t>(Win32Bindings.SetMenu(window, menu));
  Win32Bindings.DrawMenuBar(window);
  return r;
}

uint32_t DestroyMenu(uint32_t menu) { return Win32Bindings.DestroyMenu(menu); }

int32_t AppendMenu(uint32_t menu, uint32_t flags, uint32_t id, const Value& text) {
  if (!IsString(text)) return -1;
  std::string copy = text.as_text();
  return static_cast<int32_t>(Win32Bindings.AppendMenuA(menu, flags, id, copy.c_str()));
}

void AppendTextItem(uint32_t menu, uint32_t firstId, const Value& items) {
  Value all = NumberAsText(items);
  std::vector<Value> list = IsString(all) ? std::vector<Value>{all} : all.list();
  uint32_t id = firstId;
  for (const Value& item : list) {
    if (IsString(item) && item.as_text() == "--") {
      AppendSeparator(menu);
    } else {
      // The id is used up also when the item is no text and nothing is
      // appended.
      AppendMenu(menu, MF_STRING, id, item);
      ++id;
    }
  }
}

int32_t AppendSeparator(uint32_t menu) { return AppendMenu(menu, MF_SEPARATOR, 0, ""); }

int32_t AppendPopup(uint32_t menu, uint32_t subMenu, const Value& text) {
  return AppendMenu(menu, MF_POPUP, subMenu, NumberAsText(text));
}

void EnableItem(uint32_t menu, const Value& ids, int32_t enable) {
  uint32_t flags = enable != 0 ? MF_BYCOMMAND | MF_ENABLED : MF_GRAYED;
  if (ids.is_number()) {
    Win32Bindings.EnableMenuItem(menu, ids.as_u32(), flags);
  } else if (IsString(ids)) {
    for (const Value& id : ids.items()) Win32Bindings.EnableMenuItem(menu, id.as_u32(), flags);
  }
}

}  // namespace corvix
