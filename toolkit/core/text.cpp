// Window and control texts, the parent of new controls, and visibility.
#include <new>
#include <string>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

namespace {

// A group list element matches a row's group when it is the same whole
// 32-bit number.
bool SameNumber(const Value& v, uint32_t n) {
  return v.is_number() && v.is_whole() && static_cast<uint32_t>(v.as_int()) == n;
}

// The longest text that is read. The length is another window's answer, and
// no answer may make the program ask for more memory than a window text can
// sensibly need; a longer text is read as its first kLongestText characters.
constexpr int32_t kLongestText = 1 << 24;

}  // namespace

void SetText(uint32_t control, const Value& text, int32_t part) {
  // A number is not a text: nothing is sent.
  if (text.is_number()) return;
  if (GetControlType(control) == StatusBar) {
    sb_SetText(control, text, part);
    return;
  }
  // The zero-terminated copy lives until the message has been answered.
  const std::string copy = text.as_text();
  DiscardedResult = SendToWindow(control, WM_SETTEXT, 0, word(copy.c_str()));
}

std::string GetText(uint32_t control) {
  int32_t n = SendToWindow(control, WM_GETTEXTLENGTH, 0, 0);
  if (n <= 0) return "";
  if (n > kLongestText) n = kLongestText;
  std::string buffer;
  try {
    buffer.assign(static_cast<size_t>(n) + 1, '\0');
  } catch (const std::bad_alloc&) {
    // A length no buffer can hold: the text cannot be read.
    return "";
  }
  const int32_t m =
      SendToWindow(control, WM_GETTEXT, static_cast<uint32_t>(n) + 1, word(buffer.data()));
  // The answer is the number of bytes copied; never trust it beyond the buffer.
  if (m <= 0) return "";
  buffer.resize(m < n ? static_cast<size_t>(m) : static_cast<size_t>(n));
  return buffer;
}

void SetParentWindow(uint32_t window) { ParentWindow = window; }

void SetVisible(const Value& target, int32_t flag) {
  const int32_t command = flag == 1 ? SW_SHOWNORMAL : SW_HIDE;
  if (target.is_number()) {
    ShowWindow(target.as_u32(), command);
    return;
  }
  const std::vector<Value> groups = target.items();
  for (const Value& g : groups) {
    // Showing a window runs window procedures, so the table is re-read on
    // every step rather than walked through a reference.
    for (size_t i = 1; i < ControlTable.size(); ++i) {
      if (SameNumber(g, ControlTable[i].Group)) ShowWindow(ControlTable[i].Handle, command);
    }
  }
}

}  // namespace corvix
