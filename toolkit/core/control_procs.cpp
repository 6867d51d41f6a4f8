// Subclass procedures of the toolkit's controls: they record the control's
// events, forward some mouse messages to the main window, let a control in
// drag mode be dragged by its left half, and run drawing procedures after
// painting. Every message then goes on to the control class's own procedure.
#include <cstring>
#include <iterator>
#include <utility>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/list_items.h"
#include "core/platform.h"

namespace corvix {

namespace {

// The left half of a control in drag mode, inside the kind's margins, acts as
// a caption. Positions are the unsigned words of lParam, compared as numbers,
// so a point at negative screen coordinates is never inside.
bool InDragZone(const ControlKind& k, uint32_t control, uint32_t lParam) {
  Rect r = GetWindowRect(control);
  int64_t x = lParam & 0xFFFF, y = (lParam >> 16) & 0xFFFF;
  int64_t half = FloorDiv(int64_t{r.right} - r.left, 2);
  return int64_t{r.left} + k.marginLeft < x && int64_t{r.top} + k.marginTop < y &&
         x < int64_t{r.right} - half && y < int64_t{r.bottom} - k.marginBottom;
}

void RecordFromTable(const ControlKind& k, uint32_t control, uint32_t msg, uint32_t wParam,
                     uint32_t lParam, bool dragMode) {
  for (const MessageAction& a : k.actions) {
    if (a.msg == 0) return;
    if (a.msg != msg) continue;
    uint32_t does = a.actions;
    if ((does & act::DragOnly) && !dragMode) return;
    if ((does & act::ExtOnly) && !(lParam & (1u << 24))) return;
    if (does & act::Click) {
      PendingEventType = Click;
      PendingEventSource = control;
    }
    if (does & act::DClick) {
      PendingEventType = DClick;
      PendingEventSource = control;
    }
    if (does & act::RClick) {
      PendingEventType = RClick;
      PendingEventSource = control;
    }
    if (does & (act::Key | act::KeyTab)) {
      PendingEventType = ((does & act::KeyTab) && wParam == 9) ? HotKey : Key;
      PendingEventSource = control;
      PendingEventParam = wParam;
    }
    if (does & act::Source) PendingEventSource = control;
    if (does & act::Mark) ForwardingControl = control;
    if (does & act::Post) PostMessage(MainWindow, msg, wParam, lParam);
    return;
  }
}

// The ANSI text message of a list box or combo box whose class keeps wide
// texts, answered here rather than passed on: Wine would convert the class's
// answer through a buffer of 512 wide characters on the stack, which a
// longer item overruns. The class is asked in wide characters and the item
// written into the caller's buffer in ANSI with its terminator, as the class
// itself writes it, the length the length message gives. A class that
// answers in ANSI (the lists of a program without the manifest) is passed
// the message as it came: it writes the item whole itself. False when the
// message is not such a read, and it then goes on as any other.
bool AnswerItemText(const ControlKind& k, uint32_t control, uint32_t msg, uint32_t wParam,
                    uint32_t lParam, int32_t& result) {
  uint32_t lenMsg;
  bool combo;
  if (msg == LB_GETTEXT && k.classProc == &ListBoxClassProc) {
    lenMsg = LB_GETTEXTLEN;
    combo = false;
  } else if (msg == CB_GETLBTEXT && k.classProc == &ComboBoxClassProc) {
    lenMsg = CB_GETLBTEXTLEN;
    combo = true;
  } else {
    return false;
  }
  const uint32_t proc = *k.classProc;
  if (lParam == 0 || proc == 0 || !*k.classProcWide) return false;
  if (!ListHoldsStrings(control, combo)) return false;
  auto call = [&](uint32_t m, uint32_t w, LPARAM l) {
    return CallWindowProcW(reinterpret_cast<WNDPROC>(static_cast<uintptr_t>(proc)),
                           reinterpret_cast<HWND>(static_cast<uintptr_t>(control)), m, w, l);
  };
  std::string text;
  if (!ReadWideItem(call, lenMsg, msg, wParam, text)) {
    result = LB_ERR;
    return true;
  }
  char* out = reinterpret_cast<char*>(static_cast<uintptr_t>(lParam));
  std::memcpy(out, text.data(), text.size());
  out[text.size()] = '\0';
  result = static_cast<int32_t>(text.size());
  return true;
}

int32_t HandleControlMessage(const ControlKind& k, uint32_t control, uint32_t msg,
                             uint32_t wParam, uint32_t lParam) {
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

  int32_t r;
  if (!AnswerItemText(k, control, msg, wParam, lParam, r))
    r = CallWindowProc(*k.classProc, control, msg, wParam, lParam);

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

// One procedure per row, distinct so that each gets its own entry point.
template <size_t Row>
int32_t KindWndProc(uint32_t h, uint32_t m, uint32_t w, uint32_t l) {
  return HandleControlMessage(ControlKinds[Row], h, m, w, l);
}

}  // namespace

constexpr ControlKind ControlKinds[] = {
    {"ButtonWndProc", &KindWndProc<0>, &ButtonProcAddress, &ButtonClassProc,
     &ButtonClassProcWide, false, false, 10, 10, 10, true, true, DrawRule::PaintOrPendingPaint,
     {{WM_LBUTTONUP, act::Click | act::Post},
      {WM_RBUTTONUP, act::Mark | act::Post},
      {WM_RBUTTONDOWN, act::Mark | act::Post},
      {WM_CHAR, act::KeyTab | act::Mark},
      {WM_KEYUP, act::ExtOnly | act::Key | act::Mark}}},
    {"EditWndProc", &KindWndProc<1>, &EditProcAddress, &EditClassProc,
     &EditClassProcWide, false, true, 10, 7, 7, true, false, DrawRule::PaintOrPendingPaint,
     {{WM_CHAR, act::KeyTab | act::Mark},
      {WM_LBUTTONUP, act::Click},
      {WM_RBUTTONDOWN, act::Mark | act::Post},
      {WM_KEYUP, act::ExtOnly | act::Key | act::Mark}}},
    {"ListBoxWndProc", &KindWndProc<2>, &ListBoxProcAddress, &ListBoxClassProc,
     &ListBoxClassProcWide, false, false, 10, 10, 10, true, false, DrawRule::PaintOrPendingPaint,
     {{WM_CHAR, act::Key},
      {WM_KEYUP, act::KeyTab},
      {WM_LBUTTONDOWN, act::Source | act::Mark},
      {WM_RBUTTONDOWN, act::Mark | act::Post},
      {WM_RBUTTONUP, act::Mark | act::Post},
      {WM_LBUTTONDBLCLK, act::DClick | act::Mark}}},
    {"StaticBoxWndProc", &KindWndProc<3>, &StaticBoxProcAddress, &StaticBoxClassProc,
     &StaticBoxClassProcWide, false, false, 5, 5, 10, false, false, DrawRule::PaintOrPendingPaint,
     {{WM_CHAR, act::KeyTab},
      {WM_RBUTTONDOWN, act::Mark | act::Post},
      {WM_LBUTTONUP, act::Click}}},
    {"ProgressWndProc", &KindWndProc<4>, &ProgressProcAddress, &ProgressClassProc,
     &ProgressClassProcWide, false, false, 10, 10, 10, true, true, DrawRule::Never,
     {{WM_LBUTTONUP, act::Click | act::Post},
      {WM_RBUTTONUP, act::Mark | act::Post},
      {WM_RBUTTONDOWN, act::Mark | act::Post}}},
    // A combo box records a left release only in drag mode.
    {"ComboBoxWndProc", &KindWndProc<5>, &ComboBoxProcAddress, &ComboBoxClassProc,
     &ComboBoxClassProcWide, false, false, 10, 5, 5, true, false, DrawRule::Never,
     {{WM_LBUTTONUP, act::Click | act::Post | act::DragOnly},
      {WM_RBUTTONUP, act::Mark | act::Post},
      {WM_RBUTTONDOWN, act::Mark | act::Post}}},
    {"RichEditWndProc", &KindWndProc<6>, &RichEditProcAddress, &RichEditClassProc,
     &RichEditClassProcWide, true, true, 10, 10, 10, true, false, DrawRule::PaintOnly,
     {{WM_CHAR, act::KeyTab | act::Mark},
      {WM_LBUTTONUP, act::Click},
      {WM_RBUTTONDOWN, act::Mark | act::Post},
      {WM_KEYUP, act::ExtOnly | act::Key | act::Mark}}},
    {"ListViewWndProc", &KindWndProc<7>, &ListViewProcAddress, &ListViewClassProc,
     &ListViewClassProcWide, true, true, 10, 10, 10, true, false, DrawRule::PaintOnly,
     {{WM_CHAR, act::KeyTab | act::Mark},
      {WM_LBUTTONDBLCLK, act::DClick},
      {WM_LBUTTONDOWN, act::Post},
      {WM_LBUTTONUP, act::Click},
      {WM_RBUTTONDOWN, act::RClick | act::Mark | act::Post},
      {WM_KEYUP, act::ExtOnly | act::Key | act::Mark}}},
};
constexpr size_t ControlKindCount = std::size(ControlKinds);

namespace {

// A row that named another row's procedure would hand its messages to the
// wrong class procedure.
template <size_t... Row>
constexpr bool EachRowHasItsOwnProcedure(std::index_sequence<Row...>) {
  return ((ControlKinds[Row].proc == &KindWndProc<Row>) && ...);
}
static_assert(EachRowHasItsOwnProcedure(std::make_index_sequence<ControlKindCount>{}),
              "row N of ControlKinds must have KindWndProc<N>");

}  // namespace

const ControlKind* FindControlKind(const char* routine) {
  if (!routine) return nullptr;
  for (const ControlKind& k : AllControlKinds()) {
    if (std::strcmp(k.routine, routine) == 0) return &k;
  }
  return nullptr;
}

}  // namespace corvix
