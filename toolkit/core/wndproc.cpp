// The window procedure of the toolkit's window classes: Windows messages
// become the pending event that the event loop publishes after the dispatch.
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/bindings.h"
#include "core/console.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

namespace {

void Record(int32_t type, uint32_t source) {
  PendingEventType = type;
  PendingEventSource = source;
}

void Record(int32_t type, uint32_t source, uint32_t param) {
  PendingEventType = type;
  PendingEventSource = source;
  PendingEventParam = param;
}

// A control that forwarded the message is the event's source, once.
void TakeForwardingControl() {
  if (ForwardingControl != 0) {
    PendingEventSource = ForwardingControl;
    ForwardingControl = 0;
  }
}

// The nearest whole number, a half going up, as a 32-bit argument.
int32_t Rounded(double v) { return TruncSaturate32(std::floor(v + 0.5)); }

// The common tail: trapped messages are swallowed; everything else goes to the
// default procedure, and a painted window then runs its drawing procedures.
int32_t Tail(uint32_t hwnd, uint32_t msg, uint32_t wParam, uint32_t lParam) {
  for (size_t i = 1; i < TrappedMessages.size(); ++i) {
    if (TrappedMessages[i] == msg) {
      MessageTrapped = 1;
      TrappedMessage = MessageRecord{hwnd, msg, wParam, lParam};
      return 0;
    }
  }
  int32_t result = static_cast<int32_t>(Win32Bindings.DefWindowProcA(hwnd, msg, wParam, lParam));
  if (msg == WM_PAINT) RunDrawingProcs(hwnd);
  return result;
}

void WriteSizeDiagnostic() {
  std::string text = "{";
  const char* message = "WndProc in WM_SIZE!!!";
  for (const char* p = message; *p; ++p) {
    if (p != message) text += ",";
    text += std::to_string(static_cast<unsigned char>(*p));
  }
  text += "} ControlTable (Handle, X, Y, Width, Height, Parent, ResizeMode, BackColor, "
          "TextColor, BackBrush, ControlType, Group, ToolTipWindow):\n";
  for (size_t i = 0; i < ControlTable.size(); ++i) {
    const ControlEntry& e = ControlTable[i];
    char line[256];
    std::snprintf(line, sizeof line, "%u: {%u, %d, %d, %d, %d, %u, %d, %u, %u, %u, %d, %u, %u}\n",
                  static_cast<unsigned>(i + 1), e.Handle, e.X, e.Y, e.Width, e.Height, e.Parent,
                  e.ResizeMode, e.BackColor, e.TextColor, e.BackBrush, e.ControlType, e.Group,
                  e.ToolTipWindow);
    text += line;
  }
  ConsoleWrite(text);
}

// Rescales the controls of a resized window from their creation geometry.
int32_t HandleSize(uint32_t hwnd, uint32_t wParam, uint32_t lParam) {
  Record(ReSize, hwnd, lParam);
  if (wParam == SIZE_MINIMIZED) {
    WindowMinimized = 1;
    PendingRestoreSource = 0;
    return 0;
  }
  if (wParam != SIZE_RESTORED && wParam != SIZE_MAXIMIZED)
    return Tail(hwnd, WM_SIZE, wParam, lParam);
  if (WindowMinimized == 1) {
    Record(Restore, hwnd);
    WindowMinimized = 0;
    PendingRestoreSource = hwnd;
  }
  if (wParam == SIZE_RESTORED) Record(Restore, hwnd);

  LastWindowRect = GetWindowRect(hwnd);
  int32_t row = GetControlIndex(hwnd);
  if (row == 0) return 0;
  const ControlEntry window = ControlTable[row - 1];
  if (window.Width == 0 || window.Height == 0) {
    WriteSizeDiagnostic();
    return 0;
  }
  if (WinVersion >= 6) {
    LastWindowRect.left += 5;
    LastWindowRect.top += 5;
    LastWindowRect.right -= 5;
    LastWindowRect.bottom -= 5;
  }
  const double sx =
      static_cast<double>(int64_t{LastWindowRect.right} - LastWindowRect.left) / window.Width;
  const double sy =
      static_cast<double>(int64_t{LastWindowRect.bottom} - LastWindowRect.top) / window.Height;
  if (ControlTable.size() == 1) return Tail(hwnd, WM_SIZE, wParam, lParam);

  // Moving a child sends it messages whose handlers may change the table:
  // walk the rows present now and re-check the bound at every step.
  size_t count = ControlTable.size();
  for (size_t i = 1; i < count && i < ControlTable.size(); ++i) {
    const ControlEntry c = ControlTable[i];
    if (c.Parent != hwnd) continue;
    switch (c.ResizeMode) {
      case ResizeScaleAll:
        MoveWindow(c.Handle, Rounded(c.X * sx), Rounded(c.Y * sy), Rounded(c.Width * sx),
                   Rounded(c.Height * sy), 1);
        break;
      case ResizeScaleSize:
        MoveWindow(c.Handle, c.X, c.Y, Rounded(c.Width * sx), Rounded(c.Height * sy), 1);
        break;
      case ResizeScalePosition:
        // The scaled position is not made whole: its fraction is dropped.
        MoveWindow(c.Handle, TruncSaturate32(c.X * sx), TruncSaturate32(c.Y * sy), c.Width,
                   c.Height, 1);
        break;
      default:
        break;
    }
  }
  return 0;
}

int32_t HandleControlColor(uint32_t hwnd, uint32_t msg, uint32_t wParam, uint32_t lParam) {
  int32_t row = GetControlIndex(lParam);
  if (row == 0) return 0;
  const ControlEntry c = ControlTable[row - 1];
  if (c.BackBrush == 0) return Tail(hwnd, msg, wParam, lParam);
  Win32Bindings.SetTextColor(wParam, c.TextColor);
  Win32Bindings.SetBkColor(wParam, c.BackColor);
  return static_cast<int32_t>(c.BackBrush);
}

void HandleCommand(uint32_t hwnd, uint32_t wParam, uint32_t lParam) {
  uint32_t hi = HiWord(wParam), id = LoWord(wParam);
  switch (hi) {
    case 0:
      if (lParam != 0)
        Record(Click, lParam, id);
      else
        Record(Menu, hwnd, id);
      break;
    case 1:
      if (lParam != 0)
        Record(Click, lParam, 0);
      else
        Record(Menu, hwnd, id);
      break;
    case 2:
      Record(DClick, lParam, id);
      break;
    default:
      break;
  }
}

// Receives a string from another program. The block comes from outside, so
// nothing is read beyond its cbData bytes. A string is not copied into the
// IPC buffer here: it waits until the event loop publishes it, so that the
// text, sender and kind that an Ipc handler reads stay those of its own
// string while further strings arrive.
// Answers 1 for a string taken in, 0 for a block that is too long or
// unreadable or while the waiting strings are full, and -1 when the block is
// not a string and goes on like any other message.
int32_t ReceiveString(uint32_t wParam, uint32_t lParam) {
  auto notString = [](int32_t answer) {
    IpcMessageKind = 0;
    IpcSender = 0;
    return answer;
  };
  if (lParam == 0) return notString(0);
  COPYDATASTRUCT cds;
  std::memcpy(&cds, reinterpret_cast<const void*>(static_cast<uintptr_t>(lParam)), sizeof cds);
  uint64_t size = cds.cbData;  // 64 bits: cbData + 1 must not wrap around
  if (size + 1 > IpcBufferSize) return notString(0);
  // The wake-up ends the event loop's wait: a sent message is handled inside
  // GetMessageA, which returns only for a posted one. A string refused posts
  // nothing, so that a sender that tries again does not fill the queue.
  if (static_cast<uint32_t>(cds.dwData) != IpcStringMagic) {
    QueueStringWakeUp();
    return notString(-1);
  }
  if (size > 0 && cds.lpData == nullptr) return notString(0);
  int32_t taken =
      AcceptString(static_cast<const uint8_t*>(cds.lpData), static_cast<uint32_t>(size), wParam);
  if (taken) QueueStringWakeUp();
  return taken;
}

}  // namespace

void RunDrawingProcs(uint32_t window) {
  size_t count = DrawingProcs.size();
  for (size_t i = 1; i < count && i < DrawingProcs.size(); ++i) {
    DrawingProcEntry entry = DrawingProcs[i];
    if (entry.handle == window) {
      PendingEventSource = window;
      CallRoutine(entry.routine);
    }
  }
}

// Only x, y, cx and cy are read from the WINDOWPOS record, without regard to
// its alignment.
void ReadWindowPos(uint32_t lParam) {
  static_assert(sizeof(WINDOWPOS) == 28 && offsetof(WINDOWPOS, x) == 8,
                "WINDOWPOS has its 32-bit layout");
  if (lParam == 0) return;
  const uint8_t* p = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(lParam));
  WINDOWPOS pos;
  std::memcpy(&pos.x, p + offsetof(WINDOWPOS, x), sizeof pos.x);
  std::memcpy(&pos.y, p + offsetof(WINDOWPOS, y), sizeof pos.y);
  std::memcpy(&pos.cx, p + offsetof(WINDOWPOS, cx), sizeof pos.cx);
  std::memcpy(&pos.cy, p + offsetof(WINDOWPOS, cy), sizeof pos.cy);
  LastWindowPos = WindowPos{static_cast<uint32_t>(pos.x), static_cast<uint32_t>(pos.y),
                            static_cast<uint32_t>(pos.cx), static_cast<uint32_t>(pos.cy)};
}

// A captured position left of or above the client area wraps to 65536 minus
// the distance.
void StoreMousePosition(uint32_t lParam) {
  EventMouseX = lParam & 0xFFFF;
  EventMouseY = (lParam >> 16) & 0xFFFF;
}

int32_t WndProc(uint32_t hwnd, uint32_t msg, uint32_t wParam, uint32_t lParam) {
  // Whichever loop dispatched the wake-up took it off the queue: the event
  // loop posts a new one while strings wait.
  if (IsStringWakeUp(hwnd, msg, wParam, lParam)) StringWakeUpQueued = false;
  switch (msg) {
    case WM_CREATE:
      return 0;
    case WM_NCCREATE:
      // No default processing: the window's text stays empty until the
      // toolkit sets it.
      return 1;
    case MM_MCINOTIFY:
      Record(Mci, MainWindow, wParam);
      return 0;
    case WM_COPYDATA: {
      int32_t r = ReceiveString(wParam, lParam);
      if (r >= 0) return r;
      break;  // not a string: no other row matches
    }
    case WM_WINDOWPOSCHANGED: {
      int32_t row = GetControlIndex(hwnd);
      if (row != 0 && ControlTable[row - 1].Group == DragGroup) {
        ReadWindowPos(lParam);
        DragEventType = PosChanged;
        DragEventSource = hwnd;
        Record(ReSize, hwnd);
      }
      break;
    }
    case WM_DESTROY:
      if (CloseAsEvent != 0) Record(Close, hwnd);
      if (hwnd != MainWindow) {
        ShowWindow(hwnd, 0);
        return 0;
      }
      if (CloseAsEvent == 0) {
        Win32Bindings.PostQuitMessage(0);
        break;
      }
      return 0;
    case WM_CLOSE:
      if (hwnd == MainWindow && CloseAsEvent == 0) {
        Win32Bindings.PostQuitMessage(0);
        break;  // the default procedure destroys the window
      }
      Record(Close, hwnd);
      return 0;
    case WM_MOVE:
      break;
    case WM_PAINT:
      Record(Paint, hwnd);
      break;
    case WM_USER + 19:
      Record(Click, hwnd);
      TakeForwardingControl();
      return 0;
    case WM_LBUTTONDOWN:
      Record(Click, hwnd);
      StoreMousePosition(lParam);
      TakeForwardingControl();
      break;
    case WM_RBUTTONDOWN:
      Record(RClick, hwnd);
      StoreMousePosition(lParam);
      TakeForwardingControl();
      break;
    case WM_LBUTTONUP:
      Record(Release, hwnd);
      StoreMousePosition(lParam);
      break;
    case WM_RBUTTONUP:
      Record(RRelease, hwnd);
      TakeForwardingControl();
      StoreMousePosition(lParam);
      break;
    case WM_LBUTTONDBLCLK:
      Record(DClick, hwnd);
      TakeForwardingControl();
      return 0;
    case WM_MOUSEMOVE:
      StoreMousePosition(lParam);
      Record(Move, hwnd);
      break;
    case WM_COMMAND:
      HandleCommand(hwnd, wParam, lParam);
      break;
    case WM_CHAR:
      Record(Key, hwnd, wParam);
      TakeForwardingControl();
      if (wParam == 9) PendingEventType = HotKey;
      return 0;
    case WM_KEYUP:
      if (lParam & (1u << 24)) {
        Record(Key, hwnd, wParam);
        PressedKey = -1;
      }
      return 0;
    case WM_KEYDOWN:
      PressedKey = static_cast<int32_t>(wParam);
      return 0;
    case WM_TIMER:
      if (wParam == 1) ++TimerTicks;
      Record(Time, hwnd, wParam);
      break;
    case WM_SIZE:
      return HandleSize(hwnd, wParam, lParam);
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return HandleControlColor(hwnd, msg, wParam, lParam);
    default:
      break;
  }
  return Tail(hwnd, msg, wParam, lParam);
}

int32_t DummyWndProc(uint32_t hwnd, uint32_t msg, uint32_t wParam, uint32_t lParam) {
  return static_cast<int32_t>(Win32Bindings.DefWindowProcA(hwnd, msg, wParam, lParam));
}

}  // namespace corvix
