// List-view operations: columns, rows and cell texts of a report view. Any
// handle is sent list-view messages; the control table is not consulted.
#include <cstring>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

namespace {

// The published LVITEMA and LVCOLUMNA layouts.
constexpr size_t kItemSize = 52, kColumnSize = 32;
constexpr size_t kItemMask = 0, kItemRow = 4, kItemColumn = 8, kItemText = 20, kItemTextMax = 24;
constexpr size_t kColumnMask = 0, kColumnWidth = 8, kColumnText = 12, kColumnTextMax = 16;

// A cell read through a buffer of this size gives at most 255 bytes.
constexpr size_t kCellBuffer = 256;

// refused: the operation's answer when the record cannot be sent.
int32_t SendItem(uint32_t listView, uint32_t message, int32_t row, int32_t column,
                 const std::string& text, int32_t refused) {
  uint8_t item[kItemSize] = {};
  PutField32(item, kItemMask, LVIF_TEXT);
  PutField32(item, kItemRow, static_cast<uint32_t>(row));
  PutField32(item, kItemColumn, static_cast<uint32_t>(column));
  PutField32(item, kItemText, word(text.c_str()));
  PutField32(item, kItemTextMax, 0);
  return SendToWindow(listView, message, 0, word(item), refused);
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
  uint8_t column[kColumnSize] = {};
  PutField32(column, kColumnMask, LVCF_WIDTH | LVCF_TEXT);
  PutField32(column, kColumnWidth, static_cast<uint32_t>(width));
  PutField32(column, kColumnText, word(text.c_str()));
  PutField32(column, kColumnTextMax, static_cast<uint32_t>(text.size() + 1));
  return SendToWindow(listView, LVM_INSERTCOLUMNA, 0, word(column), -1);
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
  uint8_t item[kItemSize] = {};
  PutField32(item, kItemMask, LVIF_TEXT);
  PutField32(item, kItemRow, static_cast<uint32_t>(row));
  PutField32(item, kItemColumn, static_cast<uint32_t>(column));
  PutField32(item, kItemText, word(buffer));
  PutField32(item, kItemTextMax, kCellBuffer);
  SendToWindow(listView, LVM_GETITEMTEXTA, static_cast<uint32_t>(row), word(item));
  // The list view may point the record at its own copy of the text instead.
  const uint32_t text = GetField32(item, kItemText);
  if (text == word(buffer)) return std::string(buffer, strnlen(buffer, kCellBuffer - 1));
  if (text == 0 || text == word(LPSTR_TEXTCALLBACKA)) return "";
  return std::string(reinterpret_cast<const char*>(static_cast<uintptr_t>(text)));
}

}  // namespace corvix
