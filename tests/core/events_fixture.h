// Shared by the tests of the window procedures and the event loop: a real main
// window running the toolkit's window procedure, real subclassed controls, and
// a guard that puts the toolkit state a test touches back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"
#include "corvix.h"

namespace evtest {

using namespace corvix;

inline HWND H(uint32_t h) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(h)); }
// A handle or pointer as the 32-bit value the toolkit takes.
template <typename T>
inline uint32_t Num(T* p) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
}

constexpr int32_t kMainX = 100, kMainY = 100, kMainW = 400, kMainH = 200;

// Registers a class whose procedure is the toolkit's WndProc.
inline void RegisterTestClass(const char* name) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_VREDRAW | CS_HREDRAW;
  wc.lpfnWndProc = reinterpret_cast<WNDPROC>(
      static_cast<uintptr_t>(call_back(routine_id("WndProc"))));
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = name;
  RegisterClassExA(&wc);
}

// The program's main window: a plain pop-up, 400 x 200 at (100, 100), made
// once per test program, with row 1 of the control table.
inline uint32_t MainWin() {
  if (MainWindow != 0) return MainWindow;
  RegisterTestClass("CorvixApp");
  RegisterTestClass("CorvixDialog");
  HWND h = CreateWindowExA(0, "CorvixApp", "", WS_POPUP | WS_VISIBLE, kMainX, kMainY, kMainW,
                           kMainH, nullptr, nullptr, nullptr, nullptr);
  MainWindow = Num(h);
  ParentWindow = MainWindow;
  ControlEntry row;
  row.Handle = MainWindow;
  row.X = kMainX;
  row.Y = kMainY;
  row.Width = kMainW;
  row.Height = kMainH;
  row.ControlType = MainWindowEntry;
  ControlTable[0] = row;
  DrawingTarget = MainWindow;
  return MainWindow;
}

// A dialog window: a top-level window of class "CorvixDialog" owned by the
// main window, with a row of its own.
inline uint32_t MakeDialog(int32_t x, int32_t y, int32_t cx, int32_t cy) {
  HWND h = CreateWindowExA(0, "CorvixDialog", "", WS_POPUP | WS_VISIBLE, x, y, cx, cy,
                           H(MainWin()), nullptr, nullptr, nullptr);
  ControlEntry row;
  row.Handle = Num(h);
  row.X = x;
  row.Y = y;
  row.Width = cx;
  row.Height = cy;
  row.Parent = MainWindow;
  row.ControlType = DialogWindow;
  ControlTable.push_back(row);
  return Num(h);
}

// The eight kinds of subclassed controls.
enum class CtlKind { Button, Edit, ListBox, Static, Progress, Combo, RichEdit, ListView };

struct KindInfo {
  const char* cls;
  uint32_t style;
  uint32_t* procAddress;
  uint32_t* classProc;
  int32_t type;
};

inline KindInfo InfoOf(CtlKind k) {
  switch (k) {
    case CtlKind::Button: return {"BUTTON", BS_PUSHBUTTON, &ButtonProcAddress, &ButtonClassProc, PushButton};
    case CtlKind::Edit: return {"EDIT", ES_AUTOHSCROLL, &EditProcAddress, &EditClassProc, EditBox};
    case CtlKind::ListBox: return {"LISTBOX", 0, &ListBoxProcAddress, &ListBoxClassProc, ListBox};
    case CtlKind::Static: return {"STATIC", 0, &StaticBoxProcAddress, &StaticBoxClassProc, Label};
    case CtlKind::Progress: return {"msctls_progress32", 0, &ProgressProcAddress, &ProgressClassProc, ProgressBar};
    case CtlKind::Combo: return {"COMBOBOX", CBS_DROPDOWN, &ComboBoxProcAddress, &ComboBoxClassProc, DropDownList};
    case CtlKind::RichEdit: return {"RichEdit20A", 0, &RichEditProcAddress, &RichEditClassProc, RichEdit};
    case CtlKind::ListView: return {"SysListView32", LVS_REPORT, &ListViewProcAddress, &ListViewClassProc, ListView};
  }
  return {};
}

inline const char* NameOf(CtlKind k) {
  static const char* names[] = {"button", "edit", "listbox", "static",
                                "progress", "combo", "richedit", "listview"};
  return names[static_cast<int>(k)];
}

// A control of that kind in `parent` (the main window when 0), subclassed with
// the toolkit's procedure of its kind, with a row whose geometry is the one
// given (the real window may be placed elsewhere with `real`).
inline uint32_t MakeControl(CtlKind k, int32_t x, int32_t y, int32_t cx, int32_t cy,
                            uint32_t parent = 0, int32_t id = 0) {
  KindInfo info = InfoOf(k);
  if (parent == 0) parent = MainWin();
  HWND h = CreateWindowExA(0, info.cls, "", WS_CHILD | WS_VISIBLE | info.style, x, y, cx, cy,
                           H(parent), reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)),
                           nullptr, nullptr);
  uint32_t old = static_cast<uint32_t>(SetWindowLongA(h, GWL_WNDPROC, static_cast<LONG>(*info.procAddress)));
  if (*info.classProc == 0) *info.classProc = old;
  ControlEntry row;
  row.Handle = Num(h);
  row.X = x;
  row.Y = y;
  row.Width = cx;
  row.Height = cy;
  row.Parent = parent;
  row.ControlType = info.type;
  ControlTable.push_back(row);
  return Num(h);
}

inline ControlEntry& RowOf(uint32_t h) {
  int32_t i = GetControlIndex(h);
  EXPECT_GT(i, 0);
  return ControlTable[i > 0 ? i - 1 : 0];
}

// Dispatches every message waiting in the thread's queue.
inline void Drain() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) continue;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

inline void ClearPending() {
  PendingEventType = 0;
  PendingEventSource = 0;
  PendingEventParam = 0;
}

// Removes a message posted to `window` from the queue, if one is there.
inline bool TakePosted(uint32_t window, uint32_t msg, MSG* out = nullptr) {
  MSG m;
  if (!PeekMessageA(&m, H(window), msg, msg, PM_REMOVE)) return false;
  if (out) *out = m;
  return true;
}

// Puts back the toolkit state that tests change.
struct StateGuard {
  std::vector<ControlEntry> table = ControlTable;
  std::vector<HandlerList> lists;
  std::vector<DrawingProcEntry> drawing = DrawingProcs;
  std::vector<uint32_t> trapped = TrappedMessages;
  MessageRecord trappedMessage = TrappedMessage;
  int32_t messageTrapped = MessageTrapped;
  int32_t closeAsEvent = CloseAsEvent;
  double winVersion = WinVersion;
  uint32_t forwarding = ForwardingControl;
  int32_t pressedKey = PressedKey;
  uint32_t restoreSource = PendingRestoreSource;
  int32_t minimized = WindowMinimized;

  StateGuard() {
    for (int32_t e = Click; e <= ReSize; ++e)
      if (HandlerList* l = HandlerLists(e)) lists.push_back(*l);
  }
  ~StateGuard() {
    ControlTable = table;
    size_t k = 0;
    for (int32_t e = Click; e <= ReSize; ++e)
      if (HandlerList* l = HandlerLists(e)) *l = lists[k++];
    DrawingProcs = drawing;
    TrappedMessages = trapped;
    TrappedMessage = trappedMessage;
    MessageTrapped = messageTrapped;
    CloseAsEvent = closeAsEvent;
    WinVersion = winVersion;
    ForwardingControl = forwarding;
    PressedKey = pressedKey;
    PendingRestoreSource = restoreSource;
    WindowMinimized = minimized;
    Drain();
  }
};

// Routines that tests register: each appends its name to Calls.
inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Captures what the toolkit writes to standard output while it is alive.
struct StdoutCapture {
  HANDLE read = nullptr, write = nullptr, saved = nullptr;
  StdoutCapture() {
    CreatePipe(&read, &write, nullptr, 1 << 16);
    saved = GetStdHandle(STD_OUTPUT_HANDLE);
    SetStdHandle(STD_OUTPUT_HANDLE, write);
  }
  std::string Text() {
    SetStdHandle(STD_OUTPUT_HANDLE, saved);
    if (write) CloseHandle(write);
    write = nullptr;
    std::string out;
    char buf[4096];
    DWORD n = 0;
    while (ReadFile(read, buf, sizeof buf, &n, nullptr) && n > 0) out.append(buf, n);
    return out;
  }
  ~StdoutCapture() {
    if (write) Text();
    CloseHandle(read);
  }
};

}  // namespace evtest
