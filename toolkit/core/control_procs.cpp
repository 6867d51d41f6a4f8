// Subclass procedures of the toolkit's controls: they record the control's
// events, forward some mouse messages to the main window, let a control in
// drag mode be dragged by its left half, and run drawing procedures after
// painting. Every message then goes on to the control class's own procedure.
#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

namespace {

// What a control procedure does for one message before passing it on.
enum Action : uint32_t {
  kClick = 1u << 0,     // pending Click from the control
  kDClick = 1u << 1,    // pending DClick
  kRClick = 1u << 2,    // pending RClick
  kKey = 1u << 3,       // pending Key, param wParam
  kKeyTab = 1u << 4,    // as kKey, but HotKey when wParam is Tab (9)
  kExtOnly = 1u << 5,   // only for an extended key (bit 24 of lParam)
  kSource = 1u << 6,    // pending source := the control, type unchanged
  kMark = 1u << 7,      // ForwardingControl := the control
  kPost = 1u << 8,      // the same message posted to the main window
  kDragOnly = 1u << 9,  // only while the control is in drag mode
};

struct MessageAction {
  uint32_t msg;
  uint32_t actions;
};

enum class DrawRule { Never, PaintOrPendingPaint, PaintOnly };

struct Kind {
  uint32_t* classProc;
  bool clearsMark;
  int32_t marginLeft, marginTop, marginBottom;
  bool recordsCurChange;
  bool answersMouseMove;
  DrawRule draw;
  MessageAction actions[8];  // ends at msg 0
};

const Kind ComboBoxKind = {&ComboBoxClassProc, false, 10, 5, 5, true, false, DrawRule::Never,
                           {{WM_LBUTTONUP, kClick | kPost | kDragOnly},
                            {WM_RBUTTONUP, kMark | kPost},
                            {WM_RBUTTONDOWN, kMark | kPost}}};

const Kind ProgressKind = {&ProgressClassProc, false, 10, 10, 10, true, true, DrawRule::Never,
                           {{WM_LBUTTONUP, kClick | kPost},
                            {WM_RBUTTONUP, kMark | kPost},
                            {WM_RBUTTONDOWN, kMark | kPost}}};

const Kind ButtonKind = {&ButtonClassProc, false, 10, 10, 10, true, true,
                         DrawRule::PaintOrPendingPaint,
                         {{WM_LBUTTONUP, kClick | kPost},
                          {WM_RBUTTONUP, kMark | kPost},
                          {WM_RBUTTONDOWN, kMark | kPost},
                          {WM_CHAR, kKeyTab | kMark},
                          {WM_KEYUP, kExtOnly | kKey | kMark}}};

const Kind EditKind = {&EditClassProc, true, 10, 7, 7, true, false,
                       DrawRule::PaintOrPendingPaint,
                       {{WM_CHAR, kKeyTab | kMark},
                        {WM_LBUTTONUP, kClick},
                        {WM_RBUTTONDOWN, kMark | kPost},
                        {WM_KEYUP, kExtOnly | kKey | kMark}}};

const Kind RichEditKind = {&RichEditClassProc, true, 10, 10, 10, true, false,
                           DrawRule::PaintOnly,
                           {{WM_CHAR, kKeyTab | kMark},
                            {WM_LBUTTONUP, kClick},
                            {WM_RBUTTONDOWN, kMark | kPost},
                            {WM_KEYUP, kExtOnly | kKey | kMark}}};

const Kind ListViewKind = {&ListViewClassProc, true, 10, 10, 10, true, false,
                           DrawRule::PaintOnly,
                           {{WM_CHAR, kKeyTab | kMark},
                            {WM_LBUTTONDBLCLK, kDClick},
                            {WM_LBUTTONDOWN, kPost},
                            {WM_LBUTTONUP, kClick},
                            {WM_RBUTTONDOWN, kRClick | kMark | kPost},
                            {WM_KEYUP, kExtOnly | kKey | kMark}}};

const Kind ListBoxKind = {&ListBoxClassProc, false, 10, 10, 10, true, false,
                          DrawRule::PaintOrPendingPaint,
                          {{WM_CHAR, kKey},
                           {WM_KEYUP, kKeyTab},
                           {WM_LBUTTONDOWN, kSource | kMark},
                           {WM_RBUTTONDOWN, kMark | kPost},
                           {WM_RBUTTONUP, kMark | kPost},
                           {WM_LBUTTONDBLCLK, kDClick | kMark}}};

const Kind StaticBoxKind = {&StaticBoxClassProc, false, 5, 5, 10, false, false,
                            DrawRule::PaintOrPendingPaint,
                            {{WM_CHAR, kKeyTab},
                             {WM_RBUTTONDOWN, kMark | kPost},
                             {WM_LBUTTONUP, kClick}}};

// The left half of a control in drag mode, inside the kind's margins, acts as
// a caption. Positions are the unsigned words of lParam, compared as numbers,
// so a point at negative screen coordinates is never inside.
bool InDragZone(const Kind& k, uint32_t control, uint32_t lParam) {
  Rect r = GetWindowRect(control);
  int64_t x = lParam & 0xFFFF, y = (lParam >> 16) & 0xFFFF;
  int64_t half = FloorDiv(int64_t{r.right} - r.left, 2);
  return int64_t{r.left} + k.marginLeft < x && int64_t{r.top} + k.marginTop < y &&
         x < int64_t{r.right} - half && y < int64_t{r.bottom} - k.marginBottom;
}

void RecordFromTable(const Kind& k, uint32_t control, uint32_t msg, uint32_t wParam,
                     uint32_t lParam, bool dragMode) {
  for (const MessageAction& a : k.actions) {
    if (a.msg == 0) return;
    if (a.msg != msg) continue;
    uint32_t act = a.actions;
    if ((act & kDragOnly) && !dragMode) return;
    if ((act & kExtOnly) && !(lParam & (1u << 24))) return;
    if (act & kClick) {
      PendingEventType = Click;
      PendingEventSource = control;
    }
    if (act & kDClick) {
      PendingEventType = DClick;
      PendingEventSource = control;
    }
    if (act & kRClick) {
      PendingEventType = RClick;
      PendingEventSource = control;
    }
    if (act & (kKey | kKeyTab)) {
      PendingEventType = ((act & kKeyTab) && wParam == 9) ? HotKey : Key;
      PendingEventSource = control;
      PendingEventParam = wParam;
    }
    if (act & kSource) PendingEventSource = control;
    if (act & kMark) ForwardingControl = control;
    if (act & kPost) PostMessage(MainWindow, msg, wParam, lParam);
    return;
  }
}

int32_t HandleControlMessage(const Kind& k, uint32_t control, uint32_t msg, uint32_t wParam,
                             uint32_t lParam) {
  if (k.clearsMark) ForwardingControl = 0;

  // A window without a row is treated as not in drag mode.
  int32_t row = GetControlIndex(control);
  bool dragMode = row != 0 && ControlTable[row - 1].Group == DragGroup;

  if (msg == WM_NCHITTEST) {
    if (dragMode) {
      bool inside = InDragZone(k, control, lParam);
      if (k.recordsCurChange) {
        DragEventType = 0;
        if (inside) {
          DragEventType = CurChange;
          DragEventSource = control;
        }
      }
      if (inside) return HTCAPTION;
    }
  } else if (msg == WM_WINDOWPOSCHANGED) {
    DragEventType = PosChanged;
    DragEventSource = control;
    ReadWindowPos(lParam);
  } else if (msg == WM_PAINT) {
    PendingEventType = Paint;
    PendingEventSource = control;
  } else if (msg == WM_MOUSEMOVE) {
    StoreMousePosition(lParam);
    PendingEventType = Move;
    PendingEventSource = control;
    if (k.answersMouseMove) return 0;
  } else {
    RecordFromTable(k, control, msg, wParam, lParam, dragMode);
  }

  int32_t r = CallWindowProc(*k.classProc, control, msg, wParam, lParam);

  bool draw = false;
  switch (k.draw) {
    case DrawRule::Never:
      break;
    case DrawRule::PaintOnly:
      draw = msg == WM_PAINT;
      break;
    case DrawRule::PaintOrPendingPaint:
      draw = msg == WM_PAINT || PendingEventType == Paint;
      break;
  }
  if (draw) RunDrawingProcs(control);
  return r;
}

}  // namespace

int32_t ComboBoxWndProc(uint32_t h, uint32_t m, uint32_t w, uint32_t l) {
  return HandleControlMessage(ComboBoxKind, h, m, w, l);
}
int32_t ProgressWndProc(uint32_t h, uint32_t m, uint32_t w, uint32_t l) {
  return HandleControlMessage(ProgressKind, h, m, w, l);
}
int32_t ButtonWndProc(uint32_t h, uint32_t m, uint32_t w, uint32_t l) {
  return HandleControlMessage(ButtonKind, h, m, w, l);
}
int32_t EditWndProc(uint32_t h, uint32_t m, uint32_t w, uint32_t l) {
  return HandleControlMessage(EditKind, h, m, w, l);
}
int32_t ListViewWndProc(uint32_t h, uint32_t m, uint32_t w, uint32_t l) {
  return HandleControlMessage(ListViewKind, h, m, w, l);
}
int32_t RichEditWndProc(uint32_t h, uint32_t m, uint32_t w, uint32_t l) {
  return HandleControlMessage(RichEditKind, h, m, w, l);
}
int32_t ListBoxWndProc(uint32_t h, uint32_t m, uint32_t w, uint32_t l) {
  return HandleControlMessage(ListBoxKind, h, m, w, l);
}
int32_t StaticBoxWndProc(uint32_t h, uint32_t m, uint32_t w, uint32_t l) {
  return HandleControlMessage(StaticBoxKind, h, m, w, l);
}

}  // namespace corvix
