// Edit and rich-edit operations: selections, replacement, search, colouring
// and lines. Each is one message (or a message with a small record) to the
// control's handle; the control table is not consulted.
#include <cstring>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

namespace {

static_assert(sizeof(CHARFORMATA) == 60, "CHARFORMATA is a 60-byte record");
static_assert(sizeof(FINDTEXTEXA) == 20, "FINDTEXTEXA is a 20-byte record");

// CHARFORMATA with only the text colour in its mask; the effects stay 0, so
// the colour is not replaced by the automatic one.
void SendColour(uint32_t richEdit, uint32_t scope, uint32_t colour) {
  CHARFORMATA format;
  std::memset(&format, 0, sizeof format);
  format.cbSize = sizeof format;
  format.dwMask = CFM_COLOR;
  format.dwEffects = 0;
  format.crTextColor = colour;
  SendToWindow(richEdit, EM_SETCHARFORMAT, scope, word(&format));
}

struct Selection {
  int32_t start = 0, end = 0;
};

Selection ReadSelection(uint32_t edit) {
  uint32_t start = 0, end = 0;
  SendToWindow(edit, EM_GETSEL, word(&start), word(&end));
  return {static_cast<int32_t>(start), static_cast<int32_t>(end)};
}

// EM_GETLINE's buffer; its first (16-bit) word tells the control how much room
// it has.
constexpr uint32_t kLineBuffer = 2048;

}  // namespace

void ColorSelection(uint32_t richEdit, uint32_t colour) {
  SendColour(richEdit, SCF_SELECTION, colour);
}

void SetTextColor(uint32_t richEdit, uint32_t colour) { SendColour(richEdit, SCF_ALL, colour); }

void SetSelection(uint32_t edit, int32_t start, int32_t end) {
  SendToWindow(edit, EM_SETSEL, static_cast<uint32_t>(start), static_cast<uint32_t>(end));
}

void SetEditSel(uint32_t edit, int32_t start, int32_t end) { SetSelection(edit, start, end); }

void HideSelection(uint32_t richEdit, int32_t hide) {
  SendToWindow(richEdit, EM_HIDESELECTION, static_cast<uint32_t>(hide), 0);
}

// wParam 1: the replacement can be undone.
void ReplaceSelection(uint32_t edit, const std::string& text) {
  SendToWindow(edit, EM_REPLACESEL, 1, word(text.c_str()));
}

std::vector<int32_t> GetSelection(uint32_t edit) {
  Selection s = ReadSelection(edit);
  return {s.start, s.end};
}

// The end is the position of the last selected character.
std::vector<int32_t> GetEditSel(uint32_t edit) {
  Selection s = ReadSelection(edit);
  return {s.start, s.end - 1};
}

int32_t GetCharFromPos(uint32_t richEdit, int32_t x, int32_t y) {
  POINTL point = {x, y};
  return SendToWindow(richEdit, EM_CHARFROMPOS, 0, word(&point));
}

int32_t LineFromChar(uint32_t edit, int32_t position) {
  return SendToWindow(edit, EM_LINEFROMCHAR, static_cast<uint32_t>(position), 0);
}

int32_t LineIndex(uint32_t edit, int32_t line) {
  return SendToWindow(edit, EM_LINEINDEX, static_cast<uint32_t>(line), 0);
}

int32_t LineLength(uint32_t edit, int32_t position) {
  return SendToWindow(edit, EM_LINELENGTH, static_cast<uint32_t>(position), 0);
}

// Always forward and case-sensitive. The range becomes the selection and stays
// so; the match is not selected.
Value FindText(uint32_t richEdit, const std::string& text, int32_t start, int32_t end,
               int32_t wholeWord) {
  uint32_t flags = FR_DOWN | FR_MATCHCASE;
  if (wholeWord != 0) flags |= FR_WHOLEWORD;
  SetSelection(richEdit, start, end);
  FINDTEXTEXA find;
  std::memset(&find, 0, sizeof find);
  find.chrg.cpMin = start;
  find.chrg.cpMax = end;
  find.lpstrText = text.c_str();
  // The found range starts out as "none", so that a window that does not
  // understand the request (and answers 0) does not read as "found at 0".
  find.chrgText.cpMin = -1;
  find.chrgText.cpMax = -1;
  int32_t answer = SendToWindow(richEdit, EM_FINDTEXTEX, flags, word(&find), -1);
  if (answer <= -1) return answer;
  if (find.chrgText.cpMin < 0) return -1;
  return Value{static_cast<int32_t>(find.chrgText.cpMin),
               static_cast<int32_t>(find.chrgText.cpMax)};
}

// A line that fills the whole buffer (or more) is not returned cut short: it
// reads as the empty text, as an empty or missing line does.
std::string edt_GetLine(uint32_t edit, int32_t line) {
  uint8_t buffer[kLineBuffer] = {};
  const WORD room = kLineBuffer;
  std::memcpy(buffer, &room, sizeof room);
  int32_t n = SendToWindow(edit, EM_GETLINE, static_cast<uint32_t>(line), word(buffer));
  if (n <= 0 || n >= static_cast<int32_t>(kLineBuffer)) return "";
  return std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(n));
}

int32_t edt_GetLineCount(uint32_t edit) { return SendToWindow(edit, EM_GETLINECOUNT, 0, 0); }

int32_t edt_GetActLine(uint32_t edit) { return SendToWindow(edit, EM_GETFIRSTVISIBLELINE, 0, 0); }

// Scrolls until the line is the topmost visible one, as far as the text allows.
void edt_GotoLine(uint32_t edit, int32_t line) {
  int32_t first = edt_GetActLine(edit);
  SendToWindow(edit, EM_LINESCROLL, 0, static_cast<uint32_t>(int64_t{line} - first));
}

}  // namespace corvix
