// List-box and drop-down-list operations. One set of operations serves both:
// a DropDownList gets the combo-box message, every other handle the list-box
// message of the same meaning.
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/list_items.h"
#include "core/platform.h"

namespace corvix {

namespace {

bool IsDropDown(uint32_t control) { return GetControlType(control) == DropDownList; }

// A list-box message and the combo-box message of the same meaning.
struct ListMessage {
  uint32_t listBox, comboBox;
};
constexpr ListMessage kAddString = {LB_ADDSTRING, CB_ADDSTRING};
constexpr ListMessage kResetContent = {LB_RESETCONTENT, CB_RESETCONTENT};
constexpr ListMessage kInitStorage = {LB_INITSTORAGE, CB_INITSTORAGE};
constexpr ListMessage kGetCurSel = {LB_GETCURSEL, CB_GETCURSEL};
constexpr ListMessage kSetCurSel = {LB_SETCURSEL, CB_SETCURSEL};
constexpr ListMessage kDeleteString = {LB_DELETESTRING, CB_DELETESTRING};
constexpr ListMessage kInsertString = {LB_INSERTSTRING, CB_INSERTSTRING};
constexpr ListMessage kGetCount = {LB_GETCOUNT, CB_GETCOUNT};
constexpr ListMessage kGetTextLen = {LB_GETTEXTLEN, CB_GETLBTEXTLEN};
constexpr ListMessage kGetText = {LB_GETTEXT, CB_GETLBTEXT};

// The message of that meaning for a drop-down list (combo) or any other
// handle.
uint32_t MessageFor(bool combo, const ListMessage& m) { return combo ? m.comboBox : m.listBox; }

// A number as an item's text: numbers from -2147483648 to 2147483647 lose
// their fraction toward zero, numbers beyond (2147483647.7 included) are
// written as the nearest whole number.
std::string NumberText(const Value& v) {
  if (v.is_int()) return std::to_string(v.as_int());
  double d = v.as_real();
  if (!std::isfinite(d)) return v.as_text();
  if (InInt32Range(d)) return std::to_string(static_cast<int64_t>(std::trunc(d)));
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.0f", std::nearbyint(d));
  return buf;
}

// True when a list holds a text or a list: it is then a list of items rather
// than one text given as character codes.
bool HoldsList(const Value& v) {
  if (!v.is_list()) return false;
  for (const Value& e : v.list()) {
    if (e.is_list() || e.is_text()) return true;
  }
  return false;
}

// Another program's list answers the ANSI text message under Wine with wide
// characters, two bytes each and a wide terminator, written into the
// caller's buffer: a buffer sized from the length answer would be overrun by
// about as much again, and a very long item faults inside the call. Such an
// item is read only up to this length, into kLeastItemRoom, which holds
// twice as much with room to spare.
constexpr int32_t kLongestItemOfAnotherProgram = 511;

bool OfThisProgram(uint32_t window) {
  uint32_t process = 0;
  Win32Bindings.GetWindowThreadProcessId(window, word(&process));
  return process != 0 && process == GetCurrentProcessId();
}

// Reads one item with the given length and text messages; `combo` says they
// are the combo box's. A list of this program whose procedure takes wide
// texts is asked in wide characters and answers with the whole item. Any
// other is asked in ANSI: an ANSI procedure of this program (the toolkit's
// own lists among them, whose procedure answers the text message whole in
// either kind of program) up to kLongestListItem, another program's list up
// to kLongestItemOfAnotherProgram. A length the control cannot give, or an
// item above the limit, reads as the empty text.
std::string ReadItem(uint32_t control, int32_t index, bool combo) {
  const uint32_t lenMsg = MessageFor(combo, kGetTextLen), textMsg = MessageFor(combo, kGetText);
  // The wide messages go out directly, not through SendToWindow: a broadcast
  // handle must not reach them, as it would reach every top-level window.
  const bool ours = !IsBroadcast(control) && OfThisProgram(control);
  std::string text;
  if (ours && IsWindowUnicode(reinterpret_cast<HWND>(static_cast<uintptr_t>(control))) &&
      ListHoldsStrings(control, combo)) {
    auto call = [control](uint32_t m, uint32_t w, LPARAM l) {
      return SendMessageW(reinterpret_cast<HWND>(static_cast<uintptr_t>(control)), m, w, l);
    };
    return ReadWideItem(call, lenMsg, textMsg, static_cast<uint32_t>(index), text) ? text : "";
  }
  auto call = [control](uint32_t m, uint32_t w, LPARAM l) {
    return SendToWindow(control, m, w, static_cast<uint32_t>(l), LB_ERR);
  };
  const int32_t longest = ours ? kLongestListItem : kLongestItemOfAnotherProgram;
  return ReadAnsiItem(call, lenMsg, textMsg, static_cast<uint32_t>(index), longest, text) ? text
                                                                                          : "";
}

}  // namespace

void ListAdd(uint32_t control, const Value& item) {
  if (HoldsList(item)) {
    for (const Value& e : item.list()) ListAdd(control, e);
    return;
  }
  std::string text = item.is_number() ? NumberText(item) : item.as_text();
  SendToWindow(control, MessageFor(IsDropDown(control), kAddString), 0, word(text.c_str()));
}

void ListClear(uint32_t control) {
  const bool combo = IsDropDown(control);
  SendToWindow(control, MessageFor(combo, kResetContent), 0, 0);
  SendToWindow(control, MessageFor(combo, kInitStorage), 0xFFFF, 255);
}

void ListDel(uint32_t control) {
  const bool combo = IsDropDown(control);
  int32_t index = SendToWindow(control, MessageFor(combo, kGetCurSel), 0, 0, LB_ERR);
  if (index < 0) return;
  SendToWindow(control, MessageFor(combo, kDeleteString), static_cast<uint32_t>(index), 0);
  ListSeek(control, index - 1);
}

void ListIns(uint32_t control, const std::string& text) {
  const bool combo = IsDropDown(control);
  int32_t index = SendToWindow(control, MessageFor(combo, kGetCurSel), 0, 0, LB_ERR);
  if (index < 0) return;
  SendToWindow(control, MessageFor(combo, kInsertString), static_cast<uint32_t>(index),
               word(text.c_str()));
}

void ListPut(uint32_t control, const std::string& text) {
  ListIns(control, text);
  ListDel(control);
}

void ListSeek(uint32_t control, int32_t index) {
  SendToWindow(control, MessageFor(IsDropDown(control), kSetCurSel), static_cast<uint32_t>(index),
               0);
}

int32_t GetCount(uint32_t control) {
  return SendToWindow(control, MessageFor(IsDropDown(control), kGetCount), 0, 0, LB_ERR);
}

int32_t GetIndex(uint32_t control) {
  return SendToWindow(control, MessageFor(IsDropDown(control), kGetCurSel), 0, 0, LB_ERR);
}

std::string GetItem(uint32_t control) {
  int32_t index = GetIndex(control);
  if (index <= -1) return "";
  return ReadItem(control, index, IsDropDown(control));
}

int32_t GetListItemHeight(uint32_t listBox) {
  return SendToWindow(listBox, LB_GETITEMHEIGHT, 0, 0);
}

// A column width of 0 or less is not sent: the list box would divide by it at
// its next repaint.
void SetListCWidth(uint32_t listBox, int32_t width) {
  if (width <= 0) return;
  SendToWindow(listBox, LB_SETCOLUMNWIDTH, static_cast<uint32_t>(width), 0);
}

std::string GetListItemText(uint32_t listBox, int32_t index) {
  return ReadItem(listBox, index, false);
}

std::vector<std::string> GetSelec(uint32_t listBox) {
  std::vector<std::string> result;
  int32_t count = SendToWindow(listBox, LB_GETSELCOUNT, 0, 0, LB_ERR);
  if (count <= 0) return result;
  // The count is the window's answer: a window that claims more selected items
  // than a list box can hold is read for that many at most, so that its answer
  // cannot ask for more memory than there is.
  constexpr int32_t kMostSelected = 1 << 22;
  if (count > kMostSelected) count = kMostSelected;
  std::unique_ptr<int32_t[]> indexes(new (std::nothrow) int32_t[static_cast<size_t>(count)]);
  if (!indexes) return result;
  int32_t m =
      SendToWindow(listBox, LB_GETSELITEMS, static_cast<uint32_t>(count), word(indexes.get()));
  if (m <= 0) return result;
  if (m > count) m = count;
  // The first selected item always counts; later ones only with two or more
  // characters.
  result.push_back(GetListItemText(listBox, indexes[0]));
  for (int32_t i = 1; i < m; ++i) {
    std::string text = GetListItemText(listBox, indexes[i]);
    if (text.size() >= 2) result.push_back(std::move(text));
  }
  return result;
}

}  // namespace corvix
