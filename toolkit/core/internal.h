// Operations that the toolkit's parts call on each other but that programs
// built on the toolkit do not use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>

#include "corvix.h"

namespace corvix {

// Control-table look-ups and the group setter behind SetGroup.
int32_t GetControlIndex(uint32_t handle);  // 1-based row, 0 when none
int32_t GetControlType(uint32_t handle);
// Whether a row's ControlType is that of a top-level window: the main window
// or a dialog window.
bool IsTopLevelRow(int32_t type);
// A drop-down list's own list window, as the drop-down list itself names it
// (0 when it names none, or is no window), and the row that holds that list
// (0 when none). The list's row is found by its handle alone: its Parent
// column, the drop-down list's item window, is 0 under Wine.
uint32_t OwnListOf(uint32_t dropDown);
int32_t OwnListRow(uint32_t dropDown);
void SetControlGroup(const Value& controls, uint32_t group);

// Start-up.
void InitCommonControls();
void InitDefaults();
void DetectWinVersion();
// Enters the toolkit's own routines (window procedures) in the RoutineTable.
void RegisterToolkitRoutines();
// Allocates one long-lived block; running out of memory is fatal.
uint8_t* AllocBlock(uint32_t size);
void FreeBlock(uint8_t*& block);

// Whole-number arithmetic that several parts share.
// floor(a / b) for b > 0, also for a negative a (-17 / 2 gives -9).
int64_t FloorDiv(int64_t a, int64_t b);
// v held at the ends of the 32-bit range.
int32_t Saturate32(int64_t v);
// A number as a 32-bit integer: its fraction dropped (toward zero), held at
// the ends of the 32-bit range; a value that is no number gives 0.
int32_t TruncSaturate32(double v);
// Whether v lies in the 32-bit range, both ends included. A number with a
// fraction is compared as it is: 2147483647.5 lies outside.
bool InInt32Range(int64_t v);
bool InInt32Range(double v);

// Numbers as texts.
// The whole part of a number (toward zero) in decimal, every digit of it
// however large; a value that is no finite number gives "0".
std::string WholeNumberText(const Value& v);
// The whole part of a number as format shows it when the format takes exactly
// one whole number (flags, width and precision included), otherwise as "%d"
// would show it. A number outside the 32-bit range is shown whole.
std::string FormatNumber(const std::string& format, const Value& v);

// Window procedures.
int32_t WndProc(uint32_t hwnd, uint32_t msg, uint32_t wParam, uint32_t lParam);
int32_t DummyWndProc(uint32_t hwnd, uint32_t msg, uint32_t wParam, uint32_t lParam);

// The kinds of control that the toolkit subclasses. Each kind is one row of
// ControlKinds: start-up registers its procedure and gives it a native entry
// point, Control installs that entry point and saves the class's procedure,
// the procedure passes every message on to the saved one, and DeleteControl
// puts the saved one back.

// What a control procedure does for one message before passing it on.
namespace act {
enum : uint32_t {
  Click = 1u << 0,     // pending Click from the control
  DClick = 1u << 1,    // pending DClick
  RClick = 1u << 2,    // pending RClick
  Key = 1u << 3,       // pending Key, param wParam
  KeyTab = 1u << 4,    // as Key, but HotKey when wParam is Tab (9)
  ExtOnly = 1u << 5,   // only for an extended key (bit 24 of lParam)
  Source = 1u << 6,    // pending source := the control, type unchanged
  Mark = 1u << 7,      // ForwardingControl := the control
  Post = 1u << 8,      // the same message posted to the main window
  DragOnly = 1u << 9,  // only while the control is in drag mode
};
}  // namespace act

struct MessageAction {
  uint32_t msg;
  uint32_t actions;  // act:: bits
};

// When the drawing procedures run after the class's procedure.
enum class DrawRule { Never, PaintOrPendingPaint, PaintOnly };

struct ControlKind {
  const char* routine;  // its name in the RoutineTable, e.g. "ButtonWndProc"
  WindowRoutine proc;
  uint32_t* entryPoint;  // the state item that holds proc's native entry point
  uint32_t* classProc;   // the saved class procedure, shared by the kind
  // Whether the saved class procedure takes wide texts: the control was a
  // Unicode window when the kind's procedure replaced its own. The list
  // classes that the manifest brings are; those of a program without it,
  // under Wine, hand out their ANSI procedure.
  bool* classProcWide;
  // The control's own procedure is read before the kind's is installed, and
  // kept when it cannot be read; otherwise it is what installing replaced.
  bool readsClassProcFirst;
  // Message behaviour.
  bool clearsMark;  // ForwardingControl := 0 on entry to every message
  int32_t marginLeft, marginTop, marginBottom;  // of the drag zone
  bool recordsCurChange;
  bool answersMouseMove;  // WM_MOUSEMOVE is answered 0, not passed on
  DrawRule draw;
  MessageAction actions[8];  // the other messages, tested in order; ends at msg 0
};

// The character set of each kind's saved class procedure (ControlKind's
// classProcWide), false until a control of the kind is subclassed.
extern bool ButtonClassProcWide, EditClassProcWide, ListBoxClassProcWide, StaticBoxClassProcWide,
    ProgressClassProcWide, ComboBoxClassProcWide, RichEditClassProcWide, ListViewClassProcWide;

// The rows, in the order start-up makes their entry points.
extern const ControlKind ControlKinds[];
extern const size_t ControlKindCount;
struct ControlKindRows {
  const ControlKind* begin() const { return ControlKinds; }
  const ControlKind* end() const { return ControlKinds + ControlKindCount; }
};
inline ControlKindRows AllControlKinds() { return {}; }
// The row whose routine has that name; nullptr for none.
const ControlKind* FindControlKind(const char* routine);

// Top-level windows.
struct WindowStyles {
  uint32_t style = 0, exStyle = 0;
};
// The style of a top-level window of a WindowType: the main window's, or a
// dialog window's (they differ only for a type outside the table). Topmost is
// not included.
WindowStyles TopLevelStyles(int32_t windowType, bool dialog);
// The position that centres a window of that size on a screen of that size:
// floor(screen / 2 - size / 2), halves exact.
int32_t CentredPosition(int32_t screenSize, int32_t windowSize);
// Registers a class of the toolkit's windows; a failure ends the program.
uint32_t RegisterWinClass(const std::string& name);
// Creates and records the main window; a failure ends the program.
uint32_t CreateMainWindow(const std::string& cls, const std::string& title, int32_t x, int32_t y,
                          int32_t cx, int32_t cy, uint32_t style, uint32_t exStyle);

// The file dialog's hook routine: writes "hook" to standard output and
// answers 0. The dialog is not asked to call it.
int32_t ofnhookproc(uint32_t window, uint32_t message, uint32_t wParam, uint32_t lParam);

// The enumeration callback of EnumWindows: appends window to WindowList.
int32_t EnumWindowsProc(uint32_t window, uint32_t lParam);

// What the main window procedure and the control procedures both do.
// Runs the drawing procedures of a window or control that has just painted,
// each with the painted handle as PendingEventSource. A procedure may register
// more; only the rows present when the pass starts run.
void RunDrawingProcs(uint32_t window);
// Keeps the position of a WM_WINDOWPOSCHANGED record (lParam) in LastWindowPos.
void ReadWindowPos(uint32_t lParam);
// Keeps a mouse message's client position as the two unsigned words of lParam.
void StoreMousePosition(uint32_t lParam);

// Copies a block of pixels (SRCCOPY) from one DC to another: with BitBlt when
// the sizes agree, else with StretchBlt, after setting stretchMode on the
// destination when it is not 0.
void CopyPixels(uint32_t dst, int32_t dstX, int32_t dstY, int32_t dstW, int32_t dstH, uint32_t src,
                int32_t srcX, int32_t srcY, int32_t srcW, int32_t srcH, uint32_t stretchMode);

// What the drawing layer made and releases at the end of the program: the
// memory DCs of MemoryBitmapTable's rows, and the icons the toolkit loaded
// for windows and buttons.
void ReleaseMemoryDCs();
void ReleaseToolkitImages();
// Whether CopyImageToClipboard handed the bitmap to the clipboard, which
// owns it from then on.
bool IsClipboardsBitmap(uint32_t bitmap);
// Releases the icons the toolkit loaded that only destroyed windows showed.
void ReleaseControlImages();
// Records that a place which hands no previous image back (a status-bar part,
// a tooltip's title; window 0 and WM_SETCURSOR for the cursor) shows `image`
// now: an icon of the toolkit's given here lives while the place shows it,
// and the toolkit's icon it showed before goes once no place shows it.
void ImageShownAt(uint32_t window, uint32_t message, uint32_t part, uint32_t image);

// Controls.
// A control-table row; the colours, brush and group start at 0.
ControlEntry MakeRow(uint32_t h, int32_t x, int32_t y, int32_t cx, int32_t cy, uint32_t parent,
                     int32_t resize, int32_t type, uint32_t toolTip);
// A tooltip control for the window that is the parent now, made by Control
// but given no row: it belongs in its window's row.
uint32_t MakeOwnToolTip();
// The kind of control that a control type is subclassed as; nullptr for a
// type that keeps its class's procedure.
const ControlKind* KindOfType(int32_t type);

// Control colours. Deletes the brushes that SetColor made for a control,
// except `keep`, and drops their rows from the ColorBrushTable; a row of the
// ControlTable that still names one of them gets BackBrush 0.
void ReleaseControlBrushes(uint32_t control, uint32_t keep = 0);

// Messages to one window or control. The handles 0xFFFF (HWND_BROADCAST) and
// 0xFFFFFFFF, which the system treats alike, make a message go to every
// top-level window of the desktop, other programs' included, and make the
// system answer for all of them. A window or control that a program names is
// never one of them: every operation that acts on one sends and posts through
// these, which refuse a broadcast handle and give `refused`, the operation's
// own answer for a window that cannot be told. The public SendMessage,
// PostMessage and Message still broadcast when a program asks for it.
inline bool IsBroadcast(uint32_t window) { return window == 0xFFFF || window == 0xFFFFFFFF; }
int32_t SendToWindow(uint32_t window, uint32_t message, uint32_t wParam, uint32_t lParam,
                     int32_t refused = 0);
int32_t PostToWindow(uint32_t window, uint32_t message, uint32_t wParam, uint32_t lParam,
                     int32_t refused = 0);

// Strings from other programs, between the window procedure that takes them
// in and the event loop that publishes each one as an Ipc event of its own.
// They wait here in arrival order, so that none is lost to a message that
// records an event of its own, nor to a string that comes before the handlers
// of the one before it have run.
struct WaitingString {
  std::string bytes;  // the block's cbData bytes as they came
  uint32_t sender;    // wParam: the sending program's main window
};
extern std::deque<WaitingString> WaitingStrings;
extern size_t WaitingBytes;  // the text bytes of WaitingStrings
// At most this many strings wait, with at most this many bytes of text in
// all. A receiver that holds that much answers the next string 0, and a
// sender built on the toolkit sends it again a little later.
constexpr size_t WaitingStringLimit = 4096;
constexpr size_t WaitingByteLimit = size_t{4} << 20;
// Takes in a string of size bytes at data from sender: 1 when it waits to be
// published, 0 when the waiting strings are full.
int32_t AcceptString(const uint8_t* data, uint32_t size, uint32_t sender);
// While strings wait, one wake-up of the toolkit's own stays queued for the
// main window: WM_NULL with wParam and lParam 0. A posted message comes out of
// GetMessageA before input, paints and timers, so the cycle that takes it
// comes soon whatever else arrives, and publishes a string. Whether it is
// queued: set when it is posted, cleared when a loop, the toolkit's or any
// other, dispatches it to the main window.
extern bool StringWakeUpQueued;
// Posts the wake-up unless it is already queued.
void QueueStringWakeUp();
// Whether a message taken from the queue is the wake-up.
bool IsStringWakeUp(uint32_t window, uint32_t message, uint32_t wParam, uint32_t lParam);
// When a string waits: takes the first one, puts its text into IpcTextBuffer,
// its sender and kind into IpcSender and IpcMessageKind, and makes it the
// current event (Ipc from MainWindow). Returns whether it did.
bool PublishWaitingString();

// The text at the start of a block that the system filled, up to its first
// zero byte but never past its last byte.
inline std::string TextUpToZero(const char* block, size_t size) {
  if (block == nullptr || size == 0) return "";
  const void* zero = std::memchr(block, 0, size);
  size_t n = zero ? static_cast<size_t>(static_cast<const char*>(zero) - block) : size;
  return std::string(block, n);
}

}  // namespace corvix
