// Corvix: a procedural window toolkit over the Win32 API.
//
// This header declares the toolkit's whole public interface: operations,
// settings, state and constants. It does not need <windows.h>, and it may be
// included before or after <windows.h>.
//
// Thirteen of the toolkit's names are also macros of <windows.h> (SendMessage
// stands for SendMessageA, and so on). Every inclusion of this header removes
// those macros again, so a file that includes it after <windows.h> sees the
// toolkit's names; a file that includes <windows.h> afterwards gets the macros
// back, and then corvix::SendMessage reads corvix::SendMessageA, which this
// header also declares as the same operation (and the W names alike). Either
// way every file calls the same functions.

// The names of the toolkit that <windows.h> also defines as macros. This block
// stands outside the include guard on purpose: it runs at every inclusion.
#undef AppendMenu
#undef CallWindowProc
#undef ChooseFont
#undef FindText
#undef FindWindow
#undef GetMessage
#undef GetWindowLong
#undef LoadIcon
#undef LoadImage
#undef MessageBox
#undef PostMessage
#undef SendMessage
#undef SetWindowLong

#ifndef CORVIX_CORVIX_H
#define CORVIX_CORVIX_H

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace corvix {

// ---------------------------------------------------------------------------
// Values
// ---------------------------------------------------------------------------

// A toolkit value: an integer, a floating-point number, a text (byte string)
// or a list of values, exactly one of them at a time. Operations whose
// arguments may be of several kinds take a Value; it converts implicitly from
// the C++ literals.
class Value {
 public:
  // In the order of the payload's alternatives: kind() is their index.
  enum class Kind { Int, Real, Text, List };

  Value() = default;  // the integer 0
  Value(int v) : payload_(std::in_place_type<int64_t>, v) {}
  Value(unsigned v) : payload_(std::in_place_type<int64_t>, v) {}
  Value(long v) : payload_(std::in_place_type<int64_t>, v) {}
  Value(unsigned long v) : payload_(std::in_place_type<int64_t>, static_cast<int64_t>(v)) {}
  Value(long long v) : payload_(std::in_place_type<int64_t>, v) {}
  Value(unsigned long long v) : payload_(std::in_place_type<int64_t>, static_cast<int64_t>(v)) {}
  Value(double v) : payload_(std::in_place_type<double>, v) {}
  Value(const char* s) : payload_(std::in_place_type<std::string>, s ? s : "") {}
  Value(std::string s) : payload_(std::in_place_type<std::string>, std::move(s)) {}
  Value(std::initializer_list<Value> items)
      : payload_(std::in_place_type<std::vector<Value>>, items) {}
  Value(std::vector<Value> items)
      : payload_(std::in_place_type<std::vector<Value>>, std::move(items)) {}

  Kind kind() const { return static_cast<Kind>(payload_.index()); }
  bool is_number() const { return is_int() || is_real(); }
  bool is_int() const { return kind() == Kind::Int; }
  bool is_real() const { return kind() == Kind::Real; }
  bool is_text() const { return kind() == Kind::Text; }
  bool is_list() const { return kind() == Kind::List; }
  // A number that has no fraction.
  bool is_whole() const;

  // The number, a fraction truncated toward zero; 0 for a text or a list.
  int64_t as_int() const;
  int32_t as_i32() const { return static_cast<int32_t>(as_int()); }
  uint32_t as_u32() const { return static_cast<uint32_t>(as_int()); }
  double as_real() const;
  // The value as bytes: a text itself, a number as its decimal digits (a whole
  // number without a fraction), a list of numbers as one byte per element.
  std::string as_text() const;
  // The elements of a list; a text gives its bytes as numbers; a number gives
  // a list holding itself.
  std::vector<Value> items() const;
  // The list or the text that the value holds; an empty one when it holds
  // another kind.
  const std::vector<Value>& list() const;
  const std::string& text() const;

  // Two values are equal when
  //  - both are numbers, integer or floating-point in any mix, and their
  //    as_real() are equal: 1 == 1.0; integers that become the same double
  //    are equal (2^53 == 2^53 + 1); a NaN equals nothing, itself included;
  //  - otherwise, both are texts as IsString has it (a text, or a list whose
  //    elements are all numbers, the empty list included) and their as_text()
  //    bytes are equal: {72, 105} == "Hi", {} == ""; as each element becomes
  //    one byte, {328} == {72} and {72.9} == "H";
  //  - otherwise, both are lists of the same length whose elements are equal
  //    pairwise by these same rules: {"a", 1} == {"a", 1.0}.
  // Any other pair is unequal; a number never equals a text or a list
  // ("1" != 1, {1} != 1).
  bool operator==(const Value& other) const;
  bool operator!=(const Value& other) const { return !(*this == other); }

 private:
  std::variant<int64_t, double, std::string, std::vector<Value>> payload_;
};

// 1 when v is a text: a text, or a list none of whose elements is a text or a
// list (the empty list included); 0 otherwise.
int32_t IsString(const Value& v);
// The low and the high 16 bits of v (0 ... 65535).
uint32_t LoWord(uint32_t v);
uint32_t HiWord(uint32_t v);
// The flags of a number, or of a list (nested or a text) of them, or-ed
// together as one 32-bit value; 0 for the empty list.
uint32_t or_flags(const Value& flags);

// A rectangle {left, top, right, bottom}.
struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// ---------------------------------------------------------------------------
// Routines
// ---------------------------------------------------------------------------

// A program names its procedures: it registers each once with RegisterRoutine
// and hands the id to SetHandler or SetDrawingProc. A handler learns what
// happened from EventType, EventSource and EventParam (see the events table).
// Handlers and drawing procedures are procedures without arguments.
using Routine = void (*)();
// Window procedures take (window, message, wParam, lParam).
using WindowRoutine = int32_t (*)(uint32_t, uint32_t, uint32_t, uint32_t);

// The program reads the table; it adds to it only through the two Register
// operations.
struct RoutineEntry {
  std::string name;
  Routine proc = nullptr;
  WindowRoutine window_proc = nullptr;
};
// The program's named procedures; a routine id is an index into it.
extern std::vector<RoutineEntry> RoutineTable;

// Adds a named routine (or replaces the one of that name) and returns its id;
// a null procedure is refused with -1 and changes nothing.
int32_t RegisterRoutine(const std::string& name, Routine proc);
// The same for a window routine, which call_back turns into a native window
// procedure.
int32_t RegisterWindowRoutine(const std::string& name, WindowRoutine proc);
// The id of the routine of that name, -1 when there is none.
int32_t routine_id(const std::string& name);
// True when id names a procedure without arguments.
bool IsRoutine(int32_t id);
// Calls the procedure with that id; an id that names none is not called.
void CallRoutine(int32_t id);
// A native (stdcall) window-procedure entry point that calls the window
// routine with that id.
// The same id always gives the same entry point, which lives for the whole
// run (for SetWindowLong(window, GWL_WNDPROC, ...) or SetTimer); 0 when the id
// names no window routine or when 32 entry points exist already.
uint32_t call_back(int32_t id);

// ---------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------

// Events.
// SetHandler(source, event, routine) registers a handler; it runs when
// the event loop publishes that event and the event's value named under
// "matched on" equals the source it was registered with. The handler reads
// EventType, EventSource and EventParam; a mouse event also leaves the
// position in EventMouseX and EventMouseY.
//
//  event       raised when                          EventSource         EventParam      matched on
//  Click       left button pressed in a window      the window          -               source
//              a button, click label or click       the control         0 (its id)
//              picture clicked
//              a list's or drop-down list's         the list            0
//              selection changed by the user
//              left button released on an edit,     the control         -
//              rich edit, list view or progress
//              bar (a combo box: in drag mode)
//  Move        the mouse moves over a window or     it                  -               source
//              control
//  RClick      right button pressed on a window     the window, or the  -               source
//              or control                           control
//  Time        a timer ticks (SetWinTimer)          MainWindow          the timer id    param
//  Close       a dialog window is closed; the main  the window          -               source
//              window only with CloseAsEvent set
//  HotKey      Tab typed                            the window or       9               source
//                                                   control
//  Restore     a window resized (not minimised or   the window          its client      source
//              maximised), or restored; after a                         size (*)
//              minimise also maximised
//  Key         a character typed (EventParam its    the window or       the code        source
//              code), or an extended key (arrows,   control
//              Insert, Delete, Home, End, Page Up
//              and Down ...) released (its virtual-
//              key code); in a list box every key
//              released
//  DClick      double click on a list box item or   the list            -               source
//              a list view
//  Release     left button released in a window     the window          -               source
//  RRelease    right button released on a window,   the window, or the  -               source
//              or a button, progress bar, list box  control
//              or drop-down list
//  PosChanged  never published: see DragEventType
//  CurChange   never published: see DragEventType
//  Paint       a window or control has painted      it                  -               source
//  Menu        a menu item chosen                   the menu's window   the item id     (**)
//  Default     never published; its handlers run    -                   -               source
//              first, for every event
//  Ipc         a string from another program has    MainWindow          IpcStringMagic  source
//              arrived (IPC_RecString reads it)
//  Mci         a media notification (MCI_Play)      MainWindow          the notify flag source
//  ReSize      a window minimised or maximised      the window          its client      no handlers
//                                                                       size (*)
//
//  - : 0, unless another message handled in the same dispatch set it.
//  (*) width in the low word, height in the high word (LoWord, HiWord).
//  (**) first the source, then the param: a handler registered with the
//  window runs for every item of its menus, one registered with an item id
//  for that item from any window (one registered with both runs twice).
//
// A control hands its right-button presses on to MainWindow (a button,
// progress bar, list box or drop-down list its releases too), which raises
// RClick or RRelease for them with the control as the source; EventMouseX and
// EventMouseY are then the control's client coordinates. A button's or
// progress bar's left release reaches MainWindow too, as Release from
// MainWindow. The controls that the toolkit makes have the id 0. Handlers run
// in the event loop, between messages, in registration order: the Default
// handlers of the event's source first (with source 0 they also run for each
// cycle that published no event, WinGame's idle passes included), then the
// event's own. An event that has no handlers (ReSize)
// reaches a Default handler of its source. One message raises at most one
// event: the last one recorded while it was handled. Events recorded while a
// handler runs (in a message box, a pop-up menu, a Sleep) are lost, a chosen
// menu item excepted. A string from another program is queued when it arrives
// and published as an Ipc event of its own within a few cycles; the receiver
// keeps at most 4096 strings (4 MiB) waiting and answers 0 beyond that.
// EventNames[id - Click] is the event's name.
constexpr int32_t Click = 1001, Move = 1002, RClick = 1003, Time = 1004, Close = 1005,
                  HotKey = 1006, Restore = 1007, Key = 1008, DClick = 1009, Release = 1010,
                  RRelease = 1011, PosChanged = 1012, CurChange = 1013, Paint = 1014,
                  Menu = 1015, Default = 1016, Ipc = 1017, Mci = 1018, ReSize = 1019;

// Control types.
// For Control; each makes the control of its name, and
// ControlType in the ControlTable records it. DialogWindow is what Window
// makes after the main window; CustomControl records a control of a class of
// the program's own; MainWindowEntry marks the main window's row; ToolTip is
// the tooltip control each main and dialog window makes for itself.
constexpr int32_t PushButton = 1, BitmapButton = 2, EditBox = 3, FixedEditBox = 4, MultiEdit = 5,
                  MultiEditV = 6, Label = 7, SunkenLabel = 8, ClickLabel = 9, CenterLabel = 10,
                  CenterClickLabel = 11, GroupBox = 12, CheckBox = 13, ManualCheckBox = 14,
                  RadioButton = 15, ManualRadioButton = 16, Picture = 17, ClickPicture = 18,
                  ListBox = 19, SortedListBox = 20, MultiColumnListBox = 21, ToggleButton = 22,
                  BitmapToggleButton = 23, DialogWindow = 24, MultiSelListBox = 25,
                  SortedMultiSelListBox = 26, IconButton = 27, ProgressBar = 28,
                  DropDownList = 29, StatusBar = 30, ListView = 31, RichEdit = 34,
                  PlainClickPicture = 35, PlainPicture = 36, MultiEditPlain = 49,
                  CustomControl = 50, MainWindowEntry = 51, ToolTip = 52;

// Window types.
// For WindowType, none of them resizable: a caption with a system menu and a
// minimise box (the default), the same without the minimise box, a caption
// only, a pop-up with a dialog frame, a plain pop-up.
constexpr int32_t WindowFixed = 3001, WindowNoMinimize = 3002, WindowNoSysMenu = 3003,
                  WindowPopupFrame = 3004, WindowPopup = 3005;

// Cursor codes.
// For SetCur; CursorNone hides the pointer.
constexpr int32_t CursorSizeWE = 4001, CursorSizeNS = 4002, CursorSizeAll = 4003,
                  CursorUpArrow = 4004, CursorWait = 4005, CursorNone = 4006, CursorHelp = 4007;

// Size selectors and file-dialog modes.
// SizeWidth asks a size operation for the width, any other value for the
// height. FileDialogSave asks FileDlg for the save dialog, any other value for
// the open dialog.
constexpr int32_t SizeWidth = 5001, SizeHeight = 5002;
constexpr int32_t FileDialogSave = 2001, FileDialogOpen = 2002;

// Resize modes.
// For ctlSetResize: how a control follows its window's resize, scaled from
// its creation geometry (or the last SetDim or SetPos): not at all, position
// and size, size only, position only.
constexpr int32_t ResizeNone = 0, ResizeScaleAll = 1, ResizeScaleSize = 2,
                  ResizeScalePosition = 3;

// ControlEntry column numbers.
// In column order.
constexpr int32_t Handle = 1, X = 2, Y = 3, Width = 4, Height = 5, Parent = 6, ResizeMode = 7,
                  BackColor = 8, TextColor = 9, BackBrush = 10, ControlType = 11, Group = 12,
                  ToolTipWindow = 13;

// DragGroup: the group (SetGroup) that lets the user drag a control by its
// left half. IpcBufferSize: the bytes of IpcTextBuffer, so a string sent
// between programs is at most 8190 bytes. NoColor: the system colour, for
// SetColor.
constexpr uint32_t DragGroup = 0xFFFF;
constexpr uint32_t IpcBufferSize = 8192;
constexpr uint32_t NoColor = 0xFFFFFFFF;

// Key codes: VK_RETURN, VK_BACK, VK_ESCAPE, VK_DOWN, VK_UP, VK_LEFT, VK_RIGHT,
// VK_CLEAR, VK_PAUSE, VK_CAPITAL, VK_PRIOR, VK_NEXT, VK_END, VK_HOME,
// VK_INSERT, VK_DELETE, VK_F1.
constexpr int32_t KeyCodes[17] = {13, 8, 27, 40, 38, 37, 39, 12, 19, 20, 33, 34, 35, 36, 45, 46, 112};

// Colours (COLORREF 0x00BBGGRR): white, light grey, grey, black, yellow, olive,
// red, maroon, lime, green, aqua, teal, blue, navy, fuchsia, purple.
constexpr uint32_t Colors[16] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x000000, 0x00FFFF, 0x008080,
                                 0x0000FF, 0x000080, 0x00FF00, 0x008000, 0xFFFF00, 0x808000,
                                 0xFF0000, 0x800000, 0xFF00FF, 0x800080};

// ---------------------------------------------------------------------------
// Settings and state
// ---------------------------------------------------------------------------

// The state below is the toolkit's, public so that a program can read it. A
// program sets only the settings (WindowType, WindowTopMost, CloseAsEvent,
// AppWindowClass and ClassBackground before its first window, NumberFormat at
// any time); everything else it changes through the operations.
//
// The first window Window makes, 0 until then; it never changes afterwards.
// It owns the timers, message boxes and dialogs, and receives the strings of
// other programs and the media notifications.
extern uint32_t MainWindow;
// The window that new controls go into and whose big icon SetIcon, SetIconFR
// and SetIco set; Window, DeleteControl and SetParentWindow change it.
extern uint32_t ParentWindow;
// The window type (WindowFixed ... WindowPopup; WindowFixed by default) of
// the main window and of dialog windows, read when each is made.
extern int32_t WindowType;
// Non-zero: the main window stays on top of other windows (0 by default).
extern int32_t WindowTopMost;
// 0 (the default): closing the main window ends the program (CloseApp(0)).
// Non-zero: it raises Close and stays; the program ends itself with CloseApp.
extern int32_t CloseAsEvent;
// The main window's class name, "CorvixApp"; IPC_SendString finds the
// receivers of a title by it.
extern std::string AppWindowClass;
// The background of the toolkit's windows, a system colour index + 1 (16, the
// button face).
extern uint32_t ClassBackground;

// The ControlTable: one row per window and control the toolkit made, in
// creation order, for the program to read. Row 1 is the main window's; a
// DropDownList has a second row, right after its own, for its list; tooltips
// have none. A control starts with ResizeMode ResizeScaleAll, Group 0 and the
// colour columns 0, which ctlSetResize, SetGroup and SetColor change; X, Y,
// Width and Height are its creation geometry, or the last SetDim or SetPos.
// One row of the ControlTable.
struct ControlEntry {
  uint32_t Handle = 0;
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
  uint32_t Parent = 0;
  int32_t ResizeMode = 0;
  uint32_t BackColor = 0, TextColor = 0, BackBrush = 0;
  int32_t ControlType = 0;
  uint32_t Group = 0;
  uint32_t ToolTipWindow = 0;
};
// Row 1 is ControlTable[0].
extern std::vector<ControlEntry> ControlTable;

// For the toolkit's own use: the event that the window procedures record
// while one message is dispatched (a drawing procedure may read
// PendingEventSource, the window it draws for).
extern int32_t PendingEventType;
extern uint32_t PendingEventSource, PendingEventParam;
// The current event, published by WaitEvent and ProcessEvent and kept until
// the next one; 0, 0, 0 when the last message raised none (see the events
// table).
extern int32_t EventType;
extern uint32_t EventSource, EventParam;
// The position of the last mouse move, press or release, in client
// coordinates of the window or control that got it, as unsigned 16-bit values
// (a point left of or above the client area, while the mouse is captured,
// gives 65535 and below). Updated with every mouse message, not once a cycle.
extern uint32_t EventMouseX, EventMouseY;
// The names of the 19 events in id order: EventNames[id - Click].
extern const std::vector<std::string> EventNames;
// For the toolkit's own use: the restore to publish after a minimise, and a
// control that handed a mouse or key message on to MainWindow.
extern uint32_t PendingRestoreSource;
extern int32_t WindowMinimized;
extern uint32_t ForwardingControl;
// Drag state, written by the toolkit only: PosChanged when a control, or a
// window in drag mode, has moved or changed size; CurChange while the pointer
// is over the drag zone of a control in drag mode (0 again outside it).
// DragEventSource is that window or control.
extern int32_t DragEventType;
extern uint32_t DragEventSource;

// The position and size of the last move that set DragEventType to
// PosChanged.
// Read from a WINDOWPOS record as unsigned values (x -5 gives 4294967291).
struct WindowPos {
  uint32_t x = 0, y = 0, cx = 0, cy = 0;
};
// LastWindowRect: the toolkit's working rectangle of the last resize.
// PressedKey: the virtual-key code of the last key pressed down while a main
// or dialog window had the focus; -1 at start and after an extended key was
// released (IsKeyPressed compares with it). TimerTicks: the ticks of timer 1
// since SetWinTimer last started or stopped it.
extern WindowPos LastWindowPos;
extern Rect LastWindowRect;
extern int32_t PressedKey;
extern uint32_t TimerTicks;

// TrapMessage's message numbers (from element 2), the last message trapped,
// and 1 after a trap until GetTrappedMessage.
struct MessageRecord {
  uint32_t hwnd = 0, msg = 0, wParam = 0, lParam = 0;
};
extern std::vector<uint32_t> TrappedMessages;  // element 1 is a placeholder
extern MessageRecord TrappedMessage;
extern int32_t MessageTrapped;

// The handlers of each event in registration order, written by SetHandler;
// for the program to read.
struct HandlerEntry {
  uint32_t source = 0;
  int32_t routine = 0;
};
using HandlerList = std::vector<HandlerEntry>;
extern HandlerList ClickHandlers, MoveHandlers, RClickHandlers, TimeHandlers, CloseHandlers,
    HotKeyHandlers, RestoreHandlers, KeyHandlers, DClickHandlers, ReleaseHandlers,
    RReleaseHandlers, PaintHandlers, MenuHandlers, DefaultHandlers, IpcHandlers, MciHandlers;
// The list of an event id, or nullptr for an event that has none (PosChanged,
// CurChange, ReSize, and any number that is no event id).
HandlerList* HandlerLists(int32_t event);

// SetDrawingProc's registrations, for the program to read.
struct DrawingProcEntry {
  uint32_t handle = 0;
  int32_t routine = 0;
};
extern std::vector<DrawingProcEntry> DrawingProcs;  // element 1 is a placeholder

// The drawing state, changed through the drawing operations: the target of
// every primitive; the pen colour (also of DrawPoint and DrawString) and
// width; the current brush and pen (the toolkit's: each Set replaces them,
// CloseApp deletes them); the stock null brush of unfilled shapes; the stock
// font every window and control gets, the stock fixed-pitch font, and the
// font of DrawString.
extern uint32_t DrawingTarget;
extern uint32_t PenColor;
extern int32_t PenSize;
extern uint32_t CurrentBrush, CurrentPen, HollowBrush;
extern uint32_t DefaultFont, FixedFont, DrawingFont;

// One row {bitmap, its memory DC} per memory bitmap (NewMB, LoadPic,
// LoadPicFR); DeleteImage drops a row, CloseApp deletes what remains.
struct BitmapEntry {
  uint32_t bitmap = 0, dc = 0;
};
extern std::vector<BitmapEntry> MemoryBitmapTable;  // row 1 is a placeholder

// The brushes SetColor made, one row per control and brush, and the
// background colour of the last SetColor. The brushes are the toolkit's.
struct ColorBrushEntry {
  uint32_t control = 0, brush = 0;
};
extern std::vector<ColorBrushEntry> ColorBrushTable;  // row 1 is a placeholder
extern uint32_t LastBackColor;

// The printf format of a number shown as a message-box text or title ("%d");
// one whole-number conversion (d, i, u, x, X or o), or it shows as "%d" would.
extern std::string NumberFormat;
// The printer SelectPrinter chose: "none", "UserSelected" (the dialog) or the
// default printer's name; its device context (0 when none); the font and the
// colour of PrintString.
extern std::string PrinterName;
extern uint32_t PrinterDC, PrinterFont, PrinterPenColor;

// The kind value (dwData) of a string message between programs, and a second
// one that no operation uses. In an Ipc handler IpcMessageKind is
// IpcStringMagic and IpcSender the sending program's main window.
extern const uint32_t IpcStringMagic;  // "KELS"
extern const uint32_t IpcSecondMagic;  // "KELD"
extern uint32_t IpcMessageKind, IpcSender;

// For the toolkit's own use: the native procedures of the eight kinds of
// control, and the class procedures they replaced (DeleteControl puts those
// back).
extern uint32_t ButtonProcAddress, EditProcAddress, ListBoxProcAddress, StaticBoxProcAddress,
    ProgressProcAddress, ComboBoxProcAddress, RichEditProcAddress, ListViewProcAddress;
extern uint32_t ButtonClassProc, EditClassProc, ListBoxClassProc, StaticBoxClassProc,
    ProgressClassProc, ComboBoxClassProc, RichEditClassProc, ListViewClassProc;

// The Windows version as a number (5.1, 6.1 ...; 1 when not recognised), and
// the parts of GetVersionExA's answer.
extern double WinVersion;
extern int32_t WinMajorVersion, WinMinorVersion, WinBuildNumber, WinPlatformId;
extern std::string WinServicePack, WinVersionName;

// The long-lived blocks.
// For the toolkit's own use; CloseApp frees them. AnsiToWide answers
// WideStringBuffer; IPC_SendString and the receiver use IpcTextBuffer.
extern uint8_t* MessageBuffer;     // 40 bytes, one MSG
extern uint8_t* WideStringBuffer;  // 4096 bytes
extern uint8_t* SpareBuffer;       // 8 bytes
extern uint8_t* IpcTextBuffer;     // 8192 bytes
extern uint8_t* IpcCopyData;       // 12 bytes, one COPYDATASTRUCT

// The button id of the last message box (1 OK, 6 Yes, 7 No), 0 when it could
// not be shown. DiscardedResult: for the toolkit's own use. WindowList: the
// last EnumWindows result. LastPicture: the last bitmap loaded, 0 before any:
// by SetPicture from a file or LoadBitmapFile (the program's bitmap), or by
// LoadPic or LoadPicFR (a memory bitmap).
extern int32_t LastMsgBoxAnswer;
extern int32_t DiscardedResult;
extern std::vector<uint32_t> WindowList;
extern uint32_t LastPicture;

// The program's module instance, kept from ProgramStart.
// An instance argument of 0 stands for it.
extern uint32_t ModuleInstance;

// ---------------------------------------------------------------------------
// Start-up
// ---------------------------------------------------------------------------

// The toolkit's start-up; a program's main routine calls it once, first.
// It binds the platform's entry points (a missing one is reported on the
// console, with a 5-second pause), gives the toolkit's state its first values
// and makes the first pen and brush. Calling an entry point that could not be
// bound is a fatal run-time error.
void ToolkitStartup();

// ---------------------------------------------------------------------------
// Control table and attributes
// ---------------------------------------------------------------------------

// Puts one control or a list of controls into a group, for SetVisible;
// DragGroup lets the user drag them. Handles the table does not hold are
// skipped.
void SetGroup(const Value& controls, uint32_t group);
// How a control follows its window's resize (ResizeNone ...
// ResizeScalePosition). The main window's row is never changed.
void ctlSetResize(uint32_t control, int32_t mode);
// Re-align a label's text: LabelAdjL to the left, LabelAdjR centred,
// LabelAdjC to the right (mind the letters). The label's style becomes
// WS_CHILD | WS_VISIBLE | WS_TABSTOP with that alignment.
void LabelAdjL(uint32_t label);
void LabelAdjR(uint32_t label);
void LabelAdjC(uint32_t label);

// ---------------------------------------------------------------------------
// Windows and controls
// ---------------------------------------------------------------------------

// Makes a top-level window, shows it and returns its handle; it becomes
// ParentWindow, so the controls made next go into it (the main window also
// DrawingTarget). x and y are screen coordinates (-1 centres on the primary
// screen), cx and cy the outer size. The first call makes the main window,
// styled by WindowType and WindowTopMost; when that fails the program ends (a
// console message, exit code 1). Every later call makes a dialog window owned
// by the main window, 0 with a warning box when it cannot be made.
uint32_t Window(const std::string& title, int32_t x, int32_t y, int32_t cx, int32_t cy);
// Makes a control in ParentWindow and returns its handle; 0 with a warning box
// ("Couldn't create Control : ") when it cannot be made, which every number
// that is no control type gives. type is a control type, or a list
// {class name, style} for a window of another class with exactly that style
// (include WS_CHILD | WS_VISIBLE), recorded as CustomControl. text is its
// first text (a dialog window's title); x and y the position in the parent's
// client area (on the screen for DialogWindow), cx and cy the outer size (a
// DropDownList is at least 40 wide). Makes a 400 x 200 main window first when
// there is none. The control gets a row, the default font and its window's
// tooltip control as ToolTipWindow.
uint32_t Control(const Value& type, const Value& text, int32_t x, int32_t y, int32_t cx,
                 int32_t cy);
// Destroys a control, or a dialog window with the controls in it, and drops
// their rows; what the toolkit made for them (icons it loaded, colour
// brushes, a dialog's tooltip control) is released. ParentWindow becomes
// MainWindow. The main window is never deleted: nothing happens.
void DeleteControl(uint32_t id);

// ---------------------------------------------------------------------------
// Events and loops
// ---------------------------------------------------------------------------

// Registers routine (an id from RegisterRoutine or routine_id) as a handler of
// event for source (see the events table: Time matches the timer id). There
// is no removal, and a pair registered twice runs twice. A negative routine id
// (routine_id of a name never registered) shows a warning box and registers
// nothing; an event without handlers (PosChanged, CurChange, ReSize) or a
// number that is no event id is ignored silently.
void SetHandler(uint32_t source, const Value& event, int32_t routine);
// Runs the handlers of the current event: first the Default handlers of its
// source, then the event's own.
void ProcessHandlers();
// Waits for the next message, dispatches it and publishes the event it raised
// as the current event (0, 0, 0 for none). Returns 0 for WM_QUIT, -1 when no
// message could be taken, another value otherwise; with CloseAsEvent 0,
// WM_QUIT ends the program here (CloseApp(0)). With ProcessHandlers after it,
// one cycle of a program's own loop.
int32_t WaitEvent();
// WaitEvent when IsEventWaiting, otherwise sets the current event to 0, 0, 0
// at once: the non-blocking step of WinGame.
void ProcessEvent();
// For the toolkit's own use: takes the next message into MessageBuffer
// without dispatching it (a program's loop calls WaitEvent).
int32_t GetMessage();
// Non-zero when a message waits in the queue; it is left there. While
// received strings wait to be published the toolkit keeps a message queued,
// so the answer is 1 then too.
int32_t IsEventWaiting();
// The event loop: WaitEvent, then ProcessHandlers, for ever. The program ends
// in a handler (CloseApp) or at WM_QUIT. Called before any window exists, it
// shows a warning box and ends the program with exit code 0.
[[noreturn]] void WinMain();
// The loop that never waits: ProcessEvent, then ProcessHandlers, for ever.
// With the queue empty the Default handlers of source 0 run: the idle work of
// an animated program, which keeps one processor busy.
[[noreturn]] void WinGame();
// From now on the main and dialog windows swallow that message number instead
// of handing it to the default procedure; MessageTrapped becomes 1 and
// TrappedMessage records it. Messages that the toolkit answers itself (such
// as WM_CHAR, WM_KEYDOWN and WM_CREATE) are never trapped. No removal.
void TrapMessage(uint32_t message);
// The last trapped message ({0, 0, 0, 0} before any); MessageTrapped := 0.
MessageRecord GetTrappedMessage();
// Registers routine as a drawing procedure of a window or control: it runs
// inside the window procedure each time that window has painted (before the
// Paint event is published), so what it draws survives being covered. Combo
// boxes, progress bars, group boxes, status bars and controls of other
// classes run none. Registered twice, it runs twice.
void SetDrawingProc(uint32_t handle, int32_t routine);

// ---------------------------------------------------------------------------
// Message boxes and program end
// ---------------------------------------------------------------------------

// Modal message boxes owned by MainWindow (no owner before it exists): a
// warning (OK, exclamation icon), a notice (OK, information icon) and a
// question (Yes, No). A number as text or title shows with NumberFormat.
// Events that arrive while a box is open are lost. AskMsg returns 1 for Yes,
// 0 for No or when no box could be shown; LastMsgBoxAnswer keeps the answer.
void WarnMsg(const Value& text, const Value& title);
void InfoMsg(const Value& text, const Value& title);
int32_t AskMsg(const Value& text, const Value& title);
// Ends the program with exit code code (its whole part): frees the toolkit's
// blocks and deletes its pens, brushes, memory bitmaps (not one the clipboard
// took) and the images it still holds, then ends the process at once, without
// destroying the windows (no Close, no WM_DESTROY).
[[noreturn]] void CloseApp(double code);

// ---------------------------------------------------------------------------
// Control text, parent window and visibility
// ---------------------------------------------------------------------------

// Sets the text of a window or control (a caption, a label, an edit's
// content); of a status bar, the text of part. A number is no text: nothing
// is sent (pass its digits).
void SetText(uint32_t control, const Value& text, int32_t part = 0);
// The text of a window or control, "" when it has none or is no window; at
// most the first 16 MiB.
std::string GetText(uint32_t control);
// Chooses the window that the controls made next go into. Set before the
// first Window call, it makes the main window a child window of that window.
void SetParentWindow(uint32_t window);
// Shows (flag 1) or hides (any other flag) one window or control, or, given a
// list of group numbers, every control of those groups (never the main
// window).
void SetVisible(const Value& target, int32_t flag);

// ---------------------------------------------------------------------------
// Menus
// ---------------------------------------------------------------------------

// A menu is the platform's handle and the program's: DestroyMenu frees one
// that is attached to no window (a menu bar goes with its window). A chosen
// item raises Menu from the window that shows the menu, with the item id.
//
// A new empty menu bar (for ConnectMenu) or pop-up menu (for TrackPopupMenu
// and AppendPopup); 0 on failure.
uint32_t CreateMenu();
uint32_t CreatePopupMenu();
// Redraws a window's menu bar; non-zero on success.
int32_t DrawMenuBar(uint32_t window);
// Opens a pop-up menu at the screen point (x, y) for window and returns when
// an item is chosen or the menu dismissed (events meanwhile are lost). With
// returnCommand 0 it answers non-zero on success and the choice arrives as
// Menu; otherwise it answers the chosen item's id (0 when dismissed) and
// raises no Menu.
uint32_t TrackPopupMenu(uint32_t menu, int32_t x, int32_t y, uint32_t window,
                        int32_t returnCommand);
// Attaches a menu bar to a window (menu 0 removes it) and redraws the bar;
// non-zero on success.
int32_t ConnectMenu(uint32_t window, uint32_t menu);
// Frees a menu and its submenus; non-zero on success.
uint32_t DestroyMenu(uint32_t menu);
// Appends an item with the platform's MF_ flags and id (or submenu); non-zero
// on success, -1 and nothing appended when text is no text.
int32_t AppendMenu(uint32_t menu, uint32_t flags, uint32_t id, const Value& text);
// Appends text items with the ids firstId, firstId + 1, ... in order; the item
// "--" appends a separator and takes no id. items is one text, a number (its
// digits) or a list of texts; an element that is no text appends nothing but
// uses up its id.
void AppendTextItem(uint32_t menu, uint32_t firstId, const Value& items);
// Appends a separator; AppendMenu's result.
int32_t AppendSeparator(uint32_t menu);
// Appends an item that opens subMenu (a number as text shows its digits);
// AppendMenu's result.
int32_t AppendPopup(uint32_t menu, uint32_t subMenu, const Value& text);
// Enables (enable non-zero) or greys the item of one id or of a list of ids.
void EnableItem(uint32_t menu, const Value& ids, int32_t enable);

// ---------------------------------------------------------------------------
// Timers, geometry and opacity
// ---------------------------------------------------------------------------

// Starts timer id of MainWindow, or restarts it with the new period; 0
// milliseconds stops it. Each tick raises Time with EventParam id, so its
// handler is registered as SetHandler(id, Time, routine). Starting or stopping
// timer 1 resets TimerTicks.
void SetWinTimer(uint32_t milliseconds, uint32_t id);
// The platform's SetTimer on MainWindow: with timerProc 0 the ticks raise Time
// as with SetWinTimer; with a native timer procedure (call_back) that is called
// instead. The timer id, 0 on failure. KillTimer stops it: non-zero on
// success.
int32_t SetTimer(uint32_t id, uint32_t milliseconds, uint32_t timerProc);
int32_t KillTimer(uint32_t id);
// {0, 0, width, height} of a window's client area; all 0 for a handle that is
// no window.
Rect GetClientRect(uint32_t window);
// A window's outer rectangle in screen coordinates; all 0 for no window.
Rect GetWindowRect(uint32_t window);
// Resizes a window so that its client area is width x height, keeping its
// top-left corner (an odd frame width loses one pixel).
void SetClientRect(uint32_t window, int32_t width, int32_t height);
// The first control of window in table order (hidden ones too) that holds the
// point (x, y), measured from 8 pixels right of and 34 below the window's outer
// top-left corner (where a standard frame's client area begins); window itself
// when none does.
uint32_t GetChildFromPoint(uint32_t window, int32_t x, int32_t y);
// Moves and sizes a window (screen coordinates) or control (its parent's client
// coordinates); repaint non-zero repaints it. The ControlTable keeps the old
// geometry, from which resizing scales: SetDim and SetPos record theirs.
void MoveWindow(uint32_t window, int32_t x, int32_t y, int32_t width, int32_t height,
                int32_t repaint);
// Size (SetDim) or move (SetPos) a window or control the ControlTable holds
// and record the new geometry in its row (a top-level window keeps its present
// position, or size). Nothing for other handles.
void SetDim(uint32_t control, int32_t width, int32_t height);
void SetPos(uint32_t control, int32_t x, int32_t y);
// Makes a top-level window translucent, percent of it opaque; from about 99.6
// on it is opaque again.
void SetOpacity(uint32_t window, double percent);
// Makes every pixel of colour in a top-level window transparent (a colour key).
void SetOpacityRGB(uint32_t window, uint32_t colour);

// ---------------------------------------------------------------------------
// Win32 call wrappers
// ---------------------------------------------------------------------------

// Thin wrappers: each calls the platform function of its name with the
// arguments as they stand and answers what it answers, unless noted.
//
// Windows made from now on lay out right to left.
void SetRtl();
int32_t GetDeviceCaps(uint32_t dc, int32_t index);
uint32_t GetDesktopWindow();
// The text as zero-terminated UTF-16 (at most 2047 characters) in
// WideStringBuffer; returns the buffer's address, overwritten by the next call.
uint32_t AnsiToWide(const std::string& text);
// Calls a window procedure (for the program's own subclassing); 666, without a
// call, when previousProc is 0.
int32_t CallWindowProc(uint32_t previousProc, uint32_t window, uint32_t message, uint32_t wParam,
                       uint32_t lParam);
// The previous value (SetWindowLong) or the value (GetWindowLong).
uint32_t SetWindowLong(uint32_t window, int32_t index, uint32_t value);
uint32_t GetWindowLong(uint32_t window, int32_t index);
// IsIconic, IsZoomed, IsWindowVisible: non-zero when a window is minimised,
// maximised, visible.
int32_t IsIconic(uint32_t window);
int32_t IsZoomed(uint32_t window);
int32_t IsWindowVisible(uint32_t window);
// A solid brush, the program's to delete; 0 on failure.
uint32_t CreateBrush(uint32_t colour);
// The handles of all top-level windows (also left in WindowList).
std::vector<uint32_t> EnumWindows();
// {list window, item window, combo box, button state} of a drop-down list;
// 0s for another handle.
std::vector<uint32_t> GetComboBoxInfo(uint32_t combo);
// Repaints a window and its children, frame and background included, now.
void RedrawWindow(uint32_t window);
// Shows or hides a window with an animation (AW_ flags) of time milliseconds;
// non-zero on success.
int32_t AnimateWindow(uint32_t window, uint32_t time, uint32_t flags);
// Synthesises a key press, or a release with flags KEYEVENTF_KEYUP (2).
void keybd_event(double virtualKey, double scanCode, double flags);
// Presses Windows+D, which shows the desktop.
void showDesktop();
// Waits; no message is handled meanwhile.
void Sleep(uint32_t milliseconds);
// ShowWindow with an SW_ command, then an immediate repaint.
void ShowWindow(uint32_t window, int32_t command);
// A message box with MB_ styles (a list of them is or-ed); the id of the
// button pressed, or the platform's failure value.
int32_t MessageBox(uint32_t owner, const Value& text, const Value& title, const Value& styles);
// The top-level window of that title and class (a class name or atom); 0 when
// none.
int32_t FindWindow(const std::string& title, const Value& cls);
// Chooses a window's visual style by name; a subAppName that is no text turns
// visual styles off for it.
void SetWindowTheme(uint32_t window, const Value& subAppName, const std::string& subIdList);
// Sends (waits for the answer) or posts a message; the answer, or non-zero
// when posted. The broadcast handles 0xFFFF and 0xFFFFFFFF reach every
// top-level window here, as with Message; all other operations refuse them.
int32_t SendMessage(uint32_t window, uint32_t message, uint32_t wParam, uint32_t lParam);
int32_t PostMessage(uint32_t window, uint32_t message, uint32_t wParam, uint32_t lParam);
// Gives a window the keyboard focus; the window that had it.
int32_t SetFocus(uint32_t window);
// The platform's LoadIconA: a shared icon, never to be destroyed.
uint32_t LoadIcon(uint32_t instance, const std::string& name);
// The platform's LoadImageA; name is a text or a resource number below 65536.
// The image, 0 on failure; unless LR_SHARED it is the caller's to release.
uint32_t LoadImage(uint32_t instance, const Value& name, uint32_t type, int32_t width,
                   int32_t height, uint32_t loadFlags);
// Opens a file or starts a program through the shell ("open") with
// parameters; a name longer than 259 characters is not run.
void RunApp(const std::string& file, const std::string& parameters);
// Gives a control the keyboard focus; ActivateText also selects an edit's
// whole text.
void Activate(uint32_t control);
void ActivateText(uint32_t edit);
// SendMessage when post is 0, PostMessage otherwise.
int32_t Message(uint32_t window, uint32_t message, uint32_t wParam, uint32_t lParam,
                int32_t post);
int32_t GetSystemMetrics(int32_t index);
// The primary screen's size in pixels.
int32_t ScreenWidth();
int32_t ScreenHeight();

// ---------------------------------------------------------------------------
// Status bar and progress bar
// ---------------------------------------------------------------------------

// Divides a status bar into parts at the right edges given, in pixels (-1: to
// the window's edge).
void sb_SetParts(uint32_t statusBar, const Value& rightEdges);
// The text of a part (from 0); SetText of a status bar does the same.
void sb_SetText(uint32_t statusBar, const Value& text, int32_t part);
// Shows an icon in a part (0 removes it); the icon stays the program's, to
// keep while shown.
void sb_SetIcon(uint32_t statusBar, uint32_t icon, int32_t part);
// Progress bars start with the range 1 ... 100 and the step 1. pb_Step,
// pb_SetRange, pb_SetStep and pb_SetPos are posted: they take effect once the
// event loop has dispatched them (pb_SetPos answers non-zero when posted).
// pb_GetPos answers the position.
void pb_Step(uint32_t progressBar);
void pb_SetRange(uint32_t progressBar, int32_t low, int32_t high);
void pb_SetStep(uint32_t progressBar, int32_t step);
int32_t pb_SetPos(uint32_t progressBar, int32_t position);
int32_t pb_GetPos(uint32_t progressBar);
// Turns the animation of a bar made marquee by pb_MakeMarquee on (a step every
// milliseconds) or off. pb_MakeMarquee gives a bar the marquee style (a
// moving block instead of a position); before Windows XP both show a notice
// box instead. pb_MakeVertical makes a bar fill from the bottom up.
void pb_SetMarquee(uint32_t progressBar, int32_t on, uint32_t milliseconds);
void pb_MakeMarquee(uint32_t progressBar);
void pb_MakeVertical(uint32_t progressBar);

// ---------------------------------------------------------------------------
// Drawing target, pens and brushes
// ---------------------------------------------------------------------------

// Chooses DrawingTarget: the window, control or memory bitmap that the drawing
// primitives draw on (the three do the same). What is drawn on a window is not
// kept: draw it from a drawing procedure (SetDrawingProc), or into a memory
// bitmap that is then copied.
void SetDrawingControl(uint32_t handle);
void SetDrawingMB(uint32_t bitmap);
void SetCanvas(uint32_t handle);
// A new current pen of PenSize in colour; PenColor stays.
void SetPenCol(uint32_t colour);
// A new current brush in colour, which fills shapes.
void SetBrushCol(uint32_t colour);
// PenColor, the brush and the pen all in colour.
void SetPenColor(uint32_t colour);
// The pen's width in pixels; the pen is made again in PenColor.
void SetPenSize(int32_t width);
// The font of DrawString; it stays the program's.
void SetDrawingFont(uint32_t font);

// ---------------------------------------------------------------------------
// Drawing primitives
// ---------------------------------------------------------------------------

// Drawing on DrawingTarget, in its client coordinates: outlines with the
// current pen, and with filled non-zero the inside with the current brush.
// Rectangles and ellipses span (x1, y1) to (x2, y2), a circle centre (x, y)
// and radius r. Nothing is reported.
void DrawCircle(int32_t x, int32_t y, int32_t r, int32_t filled);
void DrawRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t filled);
void DrawEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t filled);
// points: a flat list {x1, y1, x2, y2, ...}.
void DrawPolygon(const Value& points, int32_t filled);
// A line from (x1, y1) to (x2, y2), the last point left out; DrawMultiLine
// draws a list of {x1, y1, x2, y2}.
void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void DrawMultiLine(const Value& lines);
// One pixel in PenColor; GetPixelColor reads one (0xFFFFFFFF outside the
// target).
void DrawPoint(int32_t x, int32_t y);
uint32_t GetPixelColor(int32_t x, int32_t y);
// Text in DrawingFont and PenColor, on a transparent background, its top-left
// corner at (x, y).
void DrawString(int32_t x, int32_t y, const Value& text);
// The width (which SizeWidth) or height of text in font on window, in pixels.
int32_t GetStringSize(uint32_t window, const Value& text, uint32_t font, int32_t which);

// ---------------------------------------------------------------------------
// Memory bitmaps and bitmap copies
// ---------------------------------------------------------------------------

// A new memory bitmap in the display's colour format, filled with the current
// brush and outlined with the current pen; it becomes DrawingTarget. It is
// listed in MemoryBitmapTable: the program frees it with DeleteImage, and
// CloseApp deletes what remains. 0 when it cannot be made.
uint32_t NewMB(int32_t width, int32_t height);
// Copies a rectangle of a bitmap into a rectangle of another bitmap, stretched
// pixel by pixel when the sizes differ (colours stay exact).
void CopyMB(uint32_t source, int32_t srcX, int32_t srcY, int32_t srcW, int32_t srcH,
            uint32_t destination, int32_t dstX, int32_t dstY, int32_t dstW, int32_t dstH);
// The same onto the client area of a window or control (which does not keep
// it: see SetDrawingControl).
void CopyMBToControl(uint32_t source, int32_t srcX, int32_t srcY, int32_t srcW, int32_t srcH,
                     uint32_t control, int32_t dstX, int32_t dstY, int32_t dstW, int32_t dstH);
// Copies what a window or control shows into bitmap: its client area, or with
// whole non-zero the whole window with its frame.
void CaptureControl(uint32_t control, uint32_t bitmap, int32_t whole);
// A bitmap's width or height (GetImageSize: the width for which SizeWidth); 0
// for a handle that is no bitmap.
int32_t GetImageWidth(uint32_t bitmap);
int32_t GetImageHeight(uint32_t bitmap);
int32_t GetImageSize(uint32_t bitmap, int32_t which);
// Deletes a bitmap, a memory bitmap with its row and DC; a warning box ("Can't
// Delete Image!") when it cannot be deleted (no such object). Take it off a
// control that shows it first.
void DeleteImage(uint32_t bitmap);

// ---------------------------------------------------------------------------
// Fonts
// ---------------------------------------------------------------------------

// A font of face at size points (below 4: 8) with the bold, italic and
// underline flags; 0 on failure. The font is the program's: the toolkit never
// deletes it (the platform's DeleteObject does, once nothing uses it).
uint32_t NewFont(const std::string& face, int32_t size, int32_t bold, int32_t italic,
                 int32_t underline);
// The font dialog (scalable fonts): {face, size in points, weight, italic,
// underline}, or {0, 0, 0, 0, 0} when cancelled. It makes no font: hand the
// result to NewFont.
Value ChooseFont();

// ---------------------------------------------------------------------------
// Icons, pictures and cursors
// ---------------------------------------------------------------------------

// Who owns an image. An icon that the toolkit loads for a window or a button
// (SetIcon, SetIconFR, SetIconToButton, SetIconToButtonFR) is never handed to
// the program; the toolkit releases it when nothing shows it any more (it was
// replaced, or its window is gone), and a place that the program gives its
// handle to with SetIco or SetPic keeps it until the last place lets go (to
// show an icon by a message of the program's own, load one with LoadIco).
// Whatever the program is handed or passes in is the program's, and the
// toolkit never releases it: LoadIco's icon, LoadCur's cursor, the bitmap of
// LoadBitmapFile and the one SetPicture loads from a file (both named by
// LastPicture), and every handle given to SetIco, SetPic or sb_SetIcon. LoadPic
// and LoadPicFR make memory bitmaps (NewMB). CloseApp releases what remains.
// A control's picture loaded from a file, the last one loaded, is replaced
// without growth so:
//   uint32_t old = LastPicture;  // the picture the control shows now
//   SetPicture(control, 0, "next.bmp");
//   if (old != 0 && LastPicture != old) DeleteImage(old);
//
// Loads an icon file and makes it ParentWindow's big icon; one that does not
// load removes the icon (no box). SetIconFR loads it from resource name (a
// text or a number) of module instance (0: the program's).
void SetIcon(const std::string& file);
void SetIconFR(const Value& name, uint32_t instance);
// Loads an icon file: the program's icon (the platform's DestroyIcon releases
// it), 0 on failure (no box).
uint32_t LoadIco(const std::string& file);
// Makes icon ParentWindow's big icon.
void SetIco(uint32_t icon);
// Loads an icon file at width x height (0, 0: its own size) and shows it on a
// button (an IconButton); SetIconToButtonFR from a resource, as SetIconFR. A
// file that does not load takes the button's image away (no box).
void SetIconToButton(uint32_t button, const std::string& file, int32_t width, int32_t height);
void SetIconToButtonFR(uint32_t button, const Value& name, int32_t width, int32_t height,
                       uint32_t instance);
// Loads a bitmap resource into a new memory bitmap (as NewMB: it becomes
// DrawingTarget), also put in LastPicture; -1 with a warning box ("During
// LoadPicFR : ") when it does not load.
int32_t LoadPicFR(const Value& name, uint32_t instance);
// Loads a bitmap file as it is: the program's bitmap (DeleteImage), put in
// LastPicture; 0 with a warning box ("During LoadPic : ") when it does not
// load. LoadPic loads it into a new memory bitmap, as LoadPicFR, and answers
// 0 after that warning.
uint32_t LoadBitmapFile(const std::string& file);
uint32_t LoadPic(const std::string& file);
// Loads a cursor file, for SetCur: the program's cursor; 0 with a warning box
// ("During LoadCur : ") when it does not load.
uint32_t LoadCur(const std::string& file);
// Shows a bitmap on a picture control (Picture ... PlainPicture) or a bitmap
// button of the ControlTable; other handles are sent nothing. A file name as
// picture is loaded: the bitmap is the program's, named by LastPicture (see
// above); one that does not load shows a warning box ("During SetPicture : ")
// and leaves the control without an image. A bitmap handle as picture, or any
// picture given to SetPic, is shown as it is and stays the program's (keep it
// while shown); a text given to SetPic does what SetPicture does. The second
// argument is never looked at (pass 0).
void SetPicture(uint32_t control, const Value& extra, const Value& picture);
void SetPic(uint32_t control, const Value& extra, const Value& picture);

// ---------------------------------------------------------------------------
// Controls, dialogs, printing and services
// ---------------------------------------------------------------------------

// Lists, list views, edits, buttons, tooltips, colours and fonts

// List boxes and drop-down lists (a DropDownList gets the combo-box messages,
// every other handle the list-box ones). Indexes are 0-based; -1 is no item.
// The item may be a number, a text or a list of items, nested to any depth.
//
// Appends an item (a sorted list puts it in its place): a text, a number as its
// whole digits, or a list of items added in turn. A list of numbers is one
// text of those character codes.
void ListAdd(uint32_t control, const Value& item);
// Removes every item.
void ListClear(uint32_t control);
// Removes the selected item and selects the one before it (none after the
// first). ListIns puts text at the selected item's place, ListPut replaces the
// selected item by text; without a selection the three do nothing.
void ListDel(uint32_t control);
void ListIns(uint32_t control, const std::string& text);
void ListPut(uint32_t control, const std::string& text);
// Selects the item at index, -1 none; no event is raised.
void ListSeek(uint32_t control, int32_t index);
// The number of items.
int32_t GetCount(uint32_t control);
// The selected item's index, -1 when none.
int32_t GetIndex(uint32_t control);
// The selected item's text, its bytes exactly; "" when none is selected. An
// item of the program's own lists reads up to 16 MiB (a longer one as ""), an
// item of another program's list up to 511 characters.
std::string GetItem(uint32_t control);
// The height of a list box's items in pixels.
int32_t GetListItemHeight(uint32_t listBox);
// The column width of a MultiColumnListBox in pixels; 0 or less is ignored.
void SetListCWidth(uint32_t listBox, int32_t width);
// The text of the list box item at index, as GetItem reads it; "" when there
// is no such item.
std::string GetListItemText(uint32_t listBox, int32_t index);
// The texts of the selected items of a MultiSelListBox, in list order: the
// first always, each later one only when it is 2 bytes long or more; {} when
// none is selected or for a list of single selection.
std::vector<std::string> GetSelec(uint32_t listBox);

// List views (report view). Rows and columns are 0-based.
//
// The number of rows.
int32_t lv_GetItemCount(uint32_t listView);
// Removes every row.
void lv_Clear(uint32_t listView);
// The selection mark (the row selected last), -1 when none.
int32_t lv_GetIndex(uint32_t listView);
// Removes a row; non-zero on success.
int32_t lv_DeleteItem(uint32_t listView, int32_t row);
// Adds a column of width pixels in front of the others (so add them last
// column first); its index 0, -1 on failure.
int32_t lv_AddColumn(uint32_t listView, const std::string& text, int32_t width);
// Inserts a row at row (beyond the end: at the end) with text in column 0;
// the row's index, -1 on failure.
int32_t lv_InsertRow(uint32_t listView, int32_t row, const std::string& text);
// Sets a cell; a row beyond the end adds one row at the end first. Non-zero
// on success.
int32_t lv_SetItem(uint32_t listView, int32_t row, int32_t column, const std::string& text);
// A cell's text (at most 255 bytes); "" for no such cell.
std::string lv_GetItem(uint32_t listView, int32_t row, int32_t column);

// Edit and rich-edit controls. SetTextColor colours the whole text of a
// rich-edit control (it is not the device-context call of that name).
//
// Colours the selected text of a rich-edit control.
void ColorSelection(uint32_t richEdit, uint32_t colour);
void SetTextColor(uint32_t richEdit, uint32_t colour);
// Selects the characters from start to before end (0, -1: all; -1: none).
void SetSelection(uint32_t edit, int32_t start, int32_t end);
void SetEditSel(uint32_t edit, int32_t start, int32_t end);
// Hides (hide non-zero) or shows a rich-edit control's selection.
void HideSelection(uint32_t richEdit, int32_t hide);
// Replaces the selection by text (at the caret when nothing is selected); it
// can be undone.
void ReplaceSelection(uint32_t edit, const std::string& text);
// The selection of an edit or rich edit.
std::vector<int32_t> GetSelection(uint32_t edit);  // {start, end}
std::vector<int32_t> GetEditSel(uint32_t edit);    // {start, end - 1}
// The character nearest the client point (x, y) of a rich-edit control.
int32_t GetCharFromPos(uint32_t richEdit, int32_t x, int32_t y);
// Lines and positions count from 0. LineFromChar: the line that holds
// position; LineIndex: the position of a line's first character (-1 for no
// such line); LineLength: the length of the line that holds position.
int32_t LineFromChar(uint32_t edit, int32_t position);
int32_t LineIndex(uint32_t edit, int32_t line);
int32_t LineLength(uint32_t edit, int32_t position);
// {matchStart, matchEnd}, or -1 when the text is not in the range.
// Searches forward and case-sensitively (whole words only when wholeWord is
// non-zero); the range is selected afterwards, not the match.
Value FindText(uint32_t richEdit, const std::string& text, int32_t start, int32_t end,
               int32_t wholeWord);
// The text of a line without its line break; "" for a missing or empty line
// and for one of 2048 characters or more.
std::string edt_GetLine(uint32_t edit, int32_t line);
// edt_GetLineCount: the number of lines; edt_GetActLine: the topmost visible
// line; edt_GotoLine scrolls until line is the topmost visible one, as far as
// the text allows.
int32_t edt_GetLineCount(uint32_t edit);
int32_t edt_GetActLine(uint32_t edit);
void edt_GotoLine(uint32_t edit, int32_t line);

// Buttons, enabling and tooltips.
//
// 1 when a check box, radio or toggle button is checked, else 0 (an
// indeterminate one too). SetCheck checks it (flag non-zero) or clears it; no
// event is raised.
int32_t IsChecked(uint32_t button);
void SetCheck(uint32_t button, int32_t flag);
// Enables (flag non-zero) or disables a window or control.
void SetEnable(uint32_t window, int32_t flag);
// Makes a tooltip control show text while the pointer rests on window tool;
// maxWidth (pixels, -1 none) holds for all tips of that tooltip control.
void tt_AddTool(uint32_t toolTip, uint32_t tool, const std::string& text, int32_t maxWidth);
// The same with the tooltip control of the control's window; nothing for a
// control the ControlTable does not hold.
void AddToolTip(uint32_t control, const std::string& text, int32_t maxWidth);
// Gives every tip of the control's window a title and an icon: 0 none, 1 info,
// 2 warning, 3 error, or an icon handle that stays the program's.
void SetIconToolTip(uint32_t control, uint32_t icon, const std::string& title);

// Control colours and fonts.
//
// red + 256 * green + 65536 * blue (COLORREF 0x00BBGGRR), not masked: a part
// above 255 spills into the next.
int64_t MakeRGB(double red, double green, double blue);
// Gives a control its own text and background colours (NoColor: the system's)
// and repaints it; a DropDownList's list gets them too. The brush made for it
// is the toolkit's: released when replaced or the control is deleted, and by
// CloseApp. Nothing for a handle the ControlTable does not hold.
void SetColor(uint32_t control, uint32_t textColour, uint32_t backColour);
// Repaints a window now.
void SetRefresh(uint32_t window);
// Gives a control a font, which stays the program's (keep it while used); for
// a main or dialog window the font goes to its tooltips. SetFixedFont gives
// FixedFont. Nothing for a handle the ControlTable does not hold.
void SetFont(uint32_t control, uint32_t font);
void SetFixedFont(uint32_t control);

// Sound, strings between programs, clipboard, foreground, keys, cursor, dialogs, printing

// Media commands. Each returns {code, reply}: the code mciSendStringA answered
// (0 on success) and the text the command wrote into its reply buffer. A
// buffer of 0 makes MCI_SendString use a zeroed 1024-byte block of its own.
// notifyWindow gets the notification of a command with "notify"; a toolkit
// window raises Mci for it.
Value MCI_SendString(const std::string& command, uint32_t buffer, uint32_t bufferLength,
                     uint32_t notifyWindow);
// Opens a media file as alias (type "auto": by its extension; a path with
// blanks goes by its short name) and sets its time format to milliseconds.
Value MCI_Open(const std::string& file, const std::string& type, const std::string& alias);
// Plays from the present position; at its end (or when stopped) MainWindow
// raises Mci with the notify flag. MCI_Stop, MCI_Pause and MCI_Close do what
// they say.
Value MCI_Play(const std::string& alias);
Value MCI_Stop(const std::string& alias);
Value MCI_Pause(const std::string& alias);
Value MCI_Close(const std::string& alias);
// MCI_Set sends "set alias setting", MCI_Get "status alias item" (the reply
// is the value), MCI_Volume "setaudio alias volume to level" (0 ... 1000),
// MCI_Seek "seek alias to position".
Value MCI_Set(const std::string& setting, const std::string& alias);
Value MCI_Get(const std::string& item, const std::string& alias);
Value MCI_Volume(const std::string& level, const std::string& alias);
Value MCI_Seek(const std::string& position, const std::string& alias);
// Plays a sound file without waiting; StopSnd stops it.
void PlaySnd(const std::string& file);
void StopSnd();
// The 8.3 form of a path; "" when the system gives none.
std::string ShortFileName(const std::string& path);

// Strings between programs. The target is a window handle or the title of
// another program's main window.
//
// Sends text (at most 8190 bytes; a longer one is not sent) and waits until
// the receiver has taken it; nothing is reported. A receiver of the toolkit in
// another thread or program that has too many strings waiting is asked again
// for about 5 seconds, then the string is dropped. IPC_Ack sends "ACK".
void IPC_SendString(const Value& target, const std::string& text);
void IPC_Ack(const Value& target);
// In an Ipc handler the string received (IpcSender names its sender's main
// window); right after IPC_SendString the string sent.
std::string IPC_RecString();

// Clipboard, foreground and activation, redrawing, keys and the cursor.
//
// Replace the clipboard's content with a bitmap (CF_BITMAP), which the
// clipboard takes over: hand it one the program no longer uses; or with a
// text (CF_OEMTEXT), copied (a value that is no text is ignored).
void CopyImageToClipboard(uint32_t bitmap);
void CopyTextToClipboard(const Value& text);
// GetForegroundWindow: the foreground window (0 when none);
// BringWindowToTop, SetForegroundWindow: non-zero on success;
// SetActiveWindow: the window that was active before.
uint32_t GetForegroundWindow();
int32_t BringWindowToTop(uint32_t window);
int32_t SetForegroundWindow(uint32_t window);
uint32_t SetActiveWindow(uint32_t window);
// Shows a window with an SW_ command and makes it the foreground window, even
// when another program's window has the foreground.
void ForceForeground(uint32_t window, int32_t showCommand);
// Turns a window's redrawing off (0) or on; SetRefresh then repaints it.
void SetRepaintOn(uint32_t control, int32_t flag);
// 1 when key (a virtual-key code, see KeyCodes) is PressedKey, else 0: not the
// keyboard's present state.
int32_t IsKeyPressed(int32_t key);
// A cursor code (CursorSizeWE ... CursorHelp) or a cursor handle.
// CursorNone hides the pointer. It holds until a window sets its own cursor
// again, at the next mouse move over it.
void SetCur(uint32_t code);

// Folder and file dialogs; "" when the user cancels.
//
// The folder browser with a title and BIF_ flags: the folder's path.
std::string DirDlg(const std::string& title, uint32_t flags);
// The save (FileDialogSave) or open dialog, starting from name: the file's
// path (several files chosen: their folder). filter pairs descriptions and
// patterns with "|", as "Text|*.txt|All|*.*"; "" offers all files. The
// current directory is kept.
std::string FileDlg(int32_t mode, const std::string& name, const std::string& filter);

// Printing through PrinterDC.
//
// Chooses the printer: the default one (useDefault non-zero) or one in the
// print dialog. PrinterDC then holds its device context, the toolkit's until
// the next SelectPrinter; 0 when cancelled, or with a warning box ("No Printer
// selected!", "Failure creating New Document!"). With PrinterDC 0 the
// operations below print nothing.
void SelectPrinter(int32_t useDefault);
// Starts a print job of that name with its first page; NewPage ends the page
// and starts the next; StartPrinting ends the last page and the job, which
// then prints.
void NewDocument(const std::string& name);
void NewPage();
void StartPrinting();
// Prints text at (x, y), device units, in PrinterFont and PrinterPenColor.
void PrintString(int32_t x, int32_t y, const std::string& text);
// Prints the top-left width x height pixels of a bitmap at (x, y), unscaled;
// PrintMBBlt a rectangle of it into a rectangle of the page, stretched when the
// sizes differ.
void PrintMB(uint32_t bitmap, int32_t x, int32_t y, int32_t width, int32_t height);
void PrintMBBlt(uint32_t bitmap, int32_t srcX, int32_t srcY, int32_t srcW, int32_t srcH,
                int32_t dstX, int32_t dstY, int32_t dstW, int32_t dstH);
// GetPageSize: the sheet's width (which SizeWidth) or height in device units,
// margins included; GetPrinterStringSize: the width or height of text in font
// on the printer.
int32_t GetPageSize(int32_t which);
int32_t GetPrinterStringSize(const std::string& text, uint32_t font, int32_t which);
// The font (which stays the program's) and colour of the next PrintString.
void SetPrinterFont(uint32_t font);
void SetPrinterPenColor(uint32_t colour);
// The platform's PrintWindow: draws window into any device context.
void PrintWindow(uint32_t window, uint32_t dc, uint32_t flags);

// ---------------------------------------------------------------------------
// The same operations under the names that <windows.h> turns them into, for a
// file that includes <windows.h> after this header (see the top of the file).
// ---------------------------------------------------------------------------

#define CORVIX_MACRO_ALIASES(S)                                                                  \
  inline int32_t AppendMenu##S(uint32_t menu, uint32_t flags, uint32_t id, const Value& text) {   \
    return AppendMenu(menu, flags, id, text);                                                    \
  }                                                                                              \
  inline int32_t CallWindowProc##S(uint32_t previousProc, uint32_t window, uint32_t message,      \
                                   uint32_t wParam, uint32_t lParam) {                           \
    return CallWindowProc(previousProc, window, message, wParam, lParam);                        \
  }                                                                                              \
  inline Value ChooseFont##S() { return ChooseFont(); }                                          \
  inline Value FindText##S(uint32_t richEdit, const std::string& text, int32_t start,            \
                           int32_t end, int32_t wholeWord) {                                     \
    return FindText(richEdit, text, start, end, wholeWord);                                      \
  }                                                                                              \
  inline int32_t FindWindow##S(const std::string& title, const Value& cls) {                     \
    return FindWindow(title, cls);                                                               \
  }                                                                                              \
  inline int32_t GetMessage##S() { return GetMessage(); }                                        \
  inline uint32_t GetWindowLong##S(uint32_t window, int32_t index) {                             \
    return GetWindowLong(window, index);                                                         \
  }                                                                                              \
  inline uint32_t LoadIcon##S(uint32_t instance, const std::string& name) {                      \
    return LoadIcon(instance, name);                                                             \
  }                                                                                              \
  inline uint32_t LoadImage##S(uint32_t instance, const Value& name, uint32_t type,              \
                               int32_t width, int32_t height, uint32_t loadFlags) {              \
    return LoadImage(instance, name, type, width, height, loadFlags);                            \
  }                                                                                              \
  inline int32_t MessageBox##S(uint32_t owner, const Value& text, const Value& title,            \
                               const Value& styles) {                                            \
    return MessageBox(owner, text, title, styles);                                               \
  }                                                                                              \
  inline int32_t PostMessage##S(uint32_t window, uint32_t message, uint32_t wParam,              \
                                uint32_t lParam) {                                               \
    return PostMessage(window, message, wParam, lParam);                                         \
  }                                                                                              \
  inline int32_t SendMessage##S(uint32_t window, uint32_t message, uint32_t wParam,              \
                                uint32_t lParam) {                                               \
    return SendMessage(window, message, wParam, lParam);                                         \
  }                                                                                              \
  inline uint32_t SetWindowLong##S(uint32_t window, int32_t index, uint32_t value) {             \
    return SetWindowLong(window, index, value);                                                  \
  }
CORVIX_MACRO_ALIASES(A)
CORVIX_MACRO_ALIASES(W)
#undef CORVIX_MACRO_ALIASES

}  // namespace corvix

#endif  // CORVIX_CORVIX_H
