// Reading a list item whole from a list whose texts are wide. The built-in
// list box and combo box (the common-controls 6 classes every toolkit program
// gets through its manifest) keep wide texts; an ANSI text message that
// reaches them is converted by Wine through a fixed buffer of 512 wide
// characters on the stack, which a longer item overruns. Asked in wide
// characters, they answer with the whole item, however long.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "core/bindings.h"
#include "core/platform.h"

namespace corvix {

// The longest item read, in characters, so that a length answer cannot ask
// for more memory than there is (GetText keeps the same bound).
constexpr int32_t kLongestListItem = 16 * 1024 * 1024;

// Whether a list box (or a combo box, `combo`) keeps texts rather than bare
// item data: the text message of an owner-drawn list without strings copies
// its 4-byte item data instead.
inline bool ListHoldsStrings(uint32_t window, bool combo) {
  const uint32_t style = static_cast<uint32_t>(Win32Bindings.GetWindowLongA(window, GWL_STYLE));
  const uint32_t ownerDrawn = combo ? (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)
                                    : (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE);
  const uint32_t hasStrings = combo ? CBS_HASSTRINGS : LBS_HASSTRINGS;
  return (style & ownerDrawn) == 0 || (style & hasStrings) != 0;
}

// Item `index` in the ANSI code page, asked in wide characters through
// `call(message, wParam, lParam)`: the length message, then the text message
// into a buffer of that length. False when the list refuses either or the
// item is beyond kLongestListItem.
template <typename Call>
bool ReadWideItem(Call call, uint32_t lenMsg, uint32_t textMsg, uint32_t index, std::string& out) {
  const int32_t length = static_cast<int32_t>(call(lenMsg, index, 0));
  if (length < 0 || length > kLongestListItem) return false;
  // The text message carries no size, and a window can answer a length
  // below what it then writes (its item grew, or it counts otherwise): the
  // buffer never holds less than kLeastWideRoom characters.
  constexpr int32_t kLeastWideRoom = 2048;
  const int32_t room = length + 1 < kLeastWideRoom ? kLeastWideRoom : length + 1;
  std::unique_ptr<wchar_t[]> wide(new (std::nothrow) wchar_t[static_cast<size_t>(room)]());
  if (!wide) return false;
  int32_t n = static_cast<int32_t>(call(textMsg, index, reinterpret_cast<LPARAM>(wide.get())));
  if (n < 0) return false;
  if (n > room - 1) n = room - 1;
  out.clear();
  if (n == 0) return true;
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.get(), n, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return false;
  out.resize(static_cast<size_t>(bytes));
  WideCharToMultiByte(CP_ACP, 0, wide.get(), n, &out[0], bytes, nullptr, nullptr);
  return true;
}

}  // namespace corvix
