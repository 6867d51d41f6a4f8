// The clipboard, foreground and activation, redrawing, the last key pressed
// and the mouse cursor.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

namespace {

// The system cursor id that a cursor code names; 0 and the unnamed codes
// load no cursor, which hides the pointer.
uint32_t CursorId(uint32_t code) {
  switch (code) {
    case CursorSizeWE:
      return word(IDC_SIZEWE);
    case CursorSizeNS:
      return word(IDC_SIZENS);
    case CursorSizeAll:
      return word(IDC_SIZEALL);
    case CursorUpArrow:
      return word(IDC_UPARROW);
    case CursorWait:
      return word(IDC_WAIT);
    case CursorNone:
      return 0;
    case CursorHelp:
      return word(IDC_HELP);
    default:
      return code;
  }
}

// Memory bitmaps that the clipboard took: the clipboard owns them from then
// on. Only rows of MemoryBitmapTable matter (CloseApp deletes those), so the
// list never holds more than the table does.
std::vector<uint32_t> ClipboardBitmaps;

bool InBitmapTable(uint32_t bitmap) {
  for (size_t k = 1; k < MemoryBitmapTable.size(); ++k) {
    if (MemoryBitmapTable[k].bitmap == bitmap) return true;
  }
  return false;
}

}  // namespace

void CopyImageToClipboard(uint32_t bitmap) {
  Win32Bindings.OpenClipboard(MainWindow);
  Win32Bindings.EmptyClipboard();
  uint32_t placed = Win32Bindings.SetClipboardData(CF_BITMAP, bitmap);
  Win32Bindings.CloseClipboard();
  if (placed == 0 || bitmap == 0) return;
  ClipboardBitmaps.erase(std::remove_if(ClipboardBitmaps.begin(), ClipboardBitmaps.end(),
                                        [](uint32_t b) { return !InBitmapTable(b); }),
                         ClipboardBitmaps.end());
  if (InBitmapTable(bitmap) && !IsClipboardsBitmap(bitmap)) ClipboardBitmaps.push_back(bitmap);
}

bool IsClipboardsBitmap(uint32_t bitmap) {
  return std::find(ClipboardBitmaps.begin(), ClipboardBitmaps.end(), bitmap) !=
         ClipboardBitmaps.end();
}

void CopyTextToClipboard(const Value& text) {
  if (!IsString(text)) return;
  std::string bytes = text.as_text();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
  if (block == nullptr) return;  // no memory for the copy: the clipboard is left alone
  char* p = static_cast<char*>(GlobalLock(block));
  if (p == nullptr) {
    GlobalFree(block);
    return;
  }
  std::memcpy(p, bytes.data(), bytes.size());
  p[bytes.size()] = 0;
  GlobalUnlock(block);

  Win32Bindings.OpenClipboard(MainWindow);
  Win32Bindings.EmptyClipboard();
  uint32_t placed = Win32Bindings.SetClipboardData(CF_OEMTEXT, block);
  Win32Bindings.CloseClipboard();
  // A block the clipboard took is the clipboard's; one it refused is ours.
  if (placed == 0) GlobalFree(block);
}

uint32_t GetForegroundWindow() { return Win32Bindings.GetForegroundWindow(); }

int32_t BringWindowToTop(uint32_t window) { return Win32Bindings.BringWindowToTop(window); }

int32_t SetForegroundWindow(uint32_t window) { return Win32Bindings.SetForegroundWindow(window); }

uint32_t SetActiveWindow(uint32_t window) {
  return static_cast<uint32_t>(Win32Bindings.SetActiveWindow(window));
}

void ForceForeground(uint32_t window, int32_t showCommand) {
  uint32_t fgThread = static_cast<uint32_t>(
      Win32Bindings.GetWindowThreadProcessId(Win32Bindings.GetForegroundWindow(), 0));
  uint32_t myThread = static_cast<uint32_t>(Win32Bindings.GetCurrentThreadId());

  Win32Bindings.BringWindowToTop(window);
  Win32Bindings.ShowWindow(window, showCommand);
  Win32Bindings.UpdateWindow(window);

  // Joined to the foreground thread's input state, this thread may take the
  // foreground from it.
  bool attached = fgThread != myThread;
  if (attached) Win32Bindings.AttachThreadInput(fgThread, myThread, 1);

  Win32Bindings.SetForegroundWindow(window);
  Win32Bindings.SetActiveWindow(window);
  Win32Bindings.BringWindowToTop(window);
  Win32Bindings.ShowWindow(window, showCommand);
  Win32Bindings.UpdateWindow(window);

  if (attached) Win32Bindings.AttachThreadInput(fgThread, myThread, 0);
}

void SetRepaintOn(uint32_t control, int32_t flag) {
  SendToWindow(control, WM_SETREDRAW, static_cast<uint32_t>(flag), 0);
}

int32_t IsKeyPressed(int32_t key) { return key == PressedKey ? 1 : 0; }

// An icon of the toolkit's made the cursor lives on until another cursor is
// set.
void SetCur(uint32_t code) {
  uint32_t cursor = code;
  if (code > 4000 && code < 4010) cursor = Win32Bindings.LoadCursorA(0, CursorId(code));
  Win32Bindings.SetCursor(cursor);
  ImageShownAt(0, WM_SETCURSOR, 0, cursor);
}

}  // namespace corvix
