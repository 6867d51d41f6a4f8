// List-view operations: columns, rows and cell texts of a report view. Any
// handle is sent list-view messages; the control table is not consulted.
#include <cstddef>
#include <cstring>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

namespace {

// The records as the headers give them for this system: only the fields the
// masks name are read, and they have their published 32-bit places.
static_assert(sizeof(LVITEMA) == 60 && offsetof(LVITEMA, pszText) == 20 &&
                  offsetof(LVITEMA, cchTextMax) == 24,
              "LVITEMA has its 32-bit layout");
static_assert(sizeof(LVCOLUMNA) == 44 && offsetof(LVCOLUMNA, cx) == 8 &&
                  offsetof(LVCOLUMNA, cchTextMax) == 16,
              "LVCOLUMNA has its 32-bit layout");

// A record that names a cell's text (LVIF_TEXT); the text is only read.
LVITEMA CellRecord(int32_t row, int32_t column, const char* text, int32_t textMax) {
  LVITEMA item;
  std::memset(&item, 0, sizeof item);
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.iSubItem = column;
  item.pszText = const_cast<char*>(text);
  item.cchTextMax = textMax;
  return item;
}

// A cell read through a buffer of this size gives at most 255 bytes.
constexpr size_t kCellBuffer = 256;

// refused: the operation's answer when the record cannot be sent.
int32_t SendItem(uint32_t listView, uint32_t message, int32_t row, int32_t column,
                 const std::string& text, int32_t refused) {
  LVITEMA item = CellRecord(row, column, text.c_str(), 0);
  return SendToWindow(listView, message, 0, word(&item), refused);
}

}  // namespace

int32_t lv_GetItemCount(uint32_t listView) {
  return SendToWindow(listView, LVM_GETITEMCOUNT, 0, 0);
}

void lv_Clear(uint32_t listView) { SendToWindow(listView, LVM_DELETEALLITEMS, 0, 0); }

int32_t lv_GetIndex(uint32_t listView) {
  return SendToWindow(listView, LVM_GETSELECTIONMARK, 0, 0, -1);
}

int32_t lv_DeleteItem(uint32_t listView, int32_t row) {
  return SendToWindow(listView, LVM_DELETEITEM, static_cast<uint32_t>(row), 0);
}

// Every column goes in at index 0, so it becomes the leftmost one.
int32_t lv_AddColumn(uint32_t listView, const std::string& text, int32_t width) {
  LVCOLUMNA column;
  std::memset(&column, 0, sizeof column);
  column.mask = LVCF_WIDTH | LVCF_TEXT;
  column.cx = width;
  column.pszText = const_cast<char*>(text.c_str());  // only read
  column.cchTextMax = static_cast<int>(text.size() + 1);
  return SendToWindow(listView, LVM_INSERTCOLUMNA, 0, word(&column), -1);
}

int32_t lv_InsertRow(uint32_t listView, int32_t row, const std::string& text) {
  return SendItem(listView, LVM_INSERTITEMA, row, 0, text, -1);
}

// A row beyond the end gets one new empty row first, at the end.
int32_t lv_SetItem(uint32_t listView, int32_t row, int32_t column, const std::string& text) {
  if (lv_GetItemCount(listView) < int64_t{row} + 1) row = lv_InsertRow(listView, row, "");
  return SendItem(listView, LVM_SETITEMA, row, column, text, 0);
}

std::string lv_GetItem(uint32_t listView, int32_t row, int32_t column) {
  char buffer[kCellBuffer] = {};
  LVITEMA item = CellRecord(row, column, buffer, kCellBuffer);
  SendToWindow(listView, LVM_GETITEMTEXTA, static_cast<uint32_t>(row), word(&item));
  // The list view may point the record at its own copy of the text instead.
  const uint32_t text = word(item.pszText);
  if (text == word(buffer)) return std::string(buffer, strnlen(buffer, kCellBuffer - 1));
  if (text == 0 || text == word(LPSTR_TEXTCALLBACKA)) return "";
  return std::string(reinterpret_cast<const char*>(static_cast<uintptr_t>(text)));
}

}  // namespace corvix
