// Reading one item of a list box or combo box, for the list operations and
// for the toolkit's own list procedures alike. A reader gives the two
// messages (the length, then the text into a buffer) and `call`, which asks
// the window in the character set that it answers: wide (ReadWideItem) or
// ANSI (ReadAnsiItem). A list that keeps wide texts must be asked in wide
// characters: an ANSI text message that reaches it is converted by Wine
// through a fixed buffer of 512 wide characters on the stack, which a longer
// item overruns. A list that answers in ANSI must be asked in ANSI: asked in
// wide characters it writes its bytes all the same, and they would be taken
// as wide characters.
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

// The text messages carry no size, and a window can answer a length below
// what it then writes (its item grew, another program counts otherwise, an
// owner-drawn list without strings copies its 4-byte item data whatever
// length it reports): the buffer never holds less than this many zero-filled
// characters.
constexpr int32_t kLeastItemRoom = 2048;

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

namespace list_items {

// The length answer, or -1 when the window refuses it or it is above
// `longest`.
template <typename Call>
int32_t ItemLength(Call& call, uint32_t lenMsg, uint32_t index, int32_t longest) {
  const int32_t length = static_cast<int32_t>(call(lenMsg, index, 0));
  return length < 0 || length > longest ? -1 : length;
}

// The text message into zero-filled room for a length of `length`; the
// count of characters written, never beyond the room, or -1 when the window
// refuses or there is no memory.
template <typename Char, typename Call>
int32_t ReadInto(Call& call, uint32_t textMsg, uint32_t index, int32_t length,
                 std::unique_ptr<Char[]>& room) {
  const int32_t size = length + 1 < kLeastItemRoom ? kLeastItemRoom : length + 1;
  room.reset(new (std::nothrow) Char[static_cast<size_t>(size)]());
  if (!room) return -1;
  const int32_t n = static_cast<int32_t>(call(textMsg, index, reinterpret_cast<LPARAM>(room.get())));
  if (n < 0) return -1;
  return n > size - 1 ? size - 1 : n;
}

}  // namespace list_items

// Item `index` in the ANSI code page, asked in wide characters through
// `call(message, wParam, lParam)`. False when the list refuses either
// message or the item is beyond kLongestListItem.
template <typename Call>
bool ReadWideItem(Call call, uint32_t lenMsg, uint32_t textMsg, uint32_t index, std::string& out) {
  const int32_t length = list_items::ItemLength(call, lenMsg, index, kLongestListItem);
  if (length < 0) return false;
  std::unique_ptr<wchar_t[]> wide;
  const int32_t n = list_items::ReadInto(call, textMsg, index, length, wide);
  if (n < 0) return false;
  out.clear();
  if (n == 0) return true;
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.get(), n, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return false;
  out.resize(static_cast<size_t>(bytes));
  WideCharToMultiByte(CP_ACP, 0, wide.get(), n, &out[0], bytes, nullptr, nullptr);
  return true;
}

// Item `index` asked in ANSI through `call`, up to `longest` bytes. False
// when the list refuses either message or the item is longer.
template <typename Call>
bool ReadAnsiItem(Call call, uint32_t lenMsg, uint32_t textMsg, uint32_t index, int32_t longest,
                  std::string& out) {
  const int32_t length = list_items::ItemLength(call, lenMsg, index, longest);
  if (length < 0) return false;
  std::unique_ptr<char[]> bytes;
  const int32_t n = list_items::ReadInto(call, textMsg, index, length, bytes);
  if (n < 0) return false;
  out.assign(bytes.get(), static_cast<size_t>(n));
  return true;
}

}  // namespace corvix
