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
uint32_t LoWord(uint32_t v);
uint32_t HiWord(uint32_t v);
uint32_t or_flags(const Value& flags);

// A rectangle {left, top, right, bottom}.
struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// ---------------------------------------------------------------------------
// Routines
// ---------------------------------------------------------------------------

// Handlers and drawing procedures are procedures without arguments.
using Routine = void (*)();
// Window procedures take (window, message, wParam, lParam).
using WindowRoutine = int32_t (*)(uint32_t, uint32_t, uint32_t, uint32_t);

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
int32_t RegisterWindowRoutine(const std::string& name, WindowRoutine proc);
// The id of the routine of that name, -1 when there is none.
int32_t routine_id(const std::string& name);
// True when id names a procedure without arguments.
bool IsRoutine(int32_t id);
// Calls the procedure with that id; an id that names none is not called.
void CallRoutine(int32_t id);
// A native (stdcall) window-procedure entry point that calls the window
// routine with that id.
uint32_t call_back(int32_t id);

// ---------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------

// Events.
constexpr int32_t Click = 1001, Move = 1002, RClick = 1003, Time = 1004, Close = 1005,
                  HotKey = 1006, Restore = 1007, Key = 1008, DClick = 1009, Release = 1010,
                  RRelease = 1011, PosChanged = 1012, CurChange = 1013, Paint = 1014,
                  Menu = 1015, Default = 1016, Ipc = 1017, Mci = 1018, ReSize = 1019;

// Control types.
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
constexpr int32_t WindowFixed = 3001, WindowNoMinimize = 3002, WindowNoSysMenu = 3003,
                  WindowPopupFrame = 3004, WindowPopup = 3005;

// Cursor codes.
constexpr int32_t CursorSizeWE = 4001, CursorSizeNS = 4002, CursorSizeAll = 4003,
                  CursorUpArrow = 4004, CursorWait = 4005, CursorNone = 4006, CursorHelp = 4007;

// Size selectors and file-dialog modes.
constexpr int32_t SizeWidth = 5001, SizeHeight = 5002;
constexpr int32_t FileDialogSave = 2001, FileDialogOpen = 2002;

// Resize modes.
constexpr int32_t ResizeNone = 0, ResizeScaleAll = 1, ResizeScaleSize = 2,
                  ResizeScalePosition = 3;

// ControlEntry column numbers.
constexpr int32_t Handle = 1, X = 2, Y = 3, Width = 4, Height = 5, Parent = 6, ResizeMode = 7,
                  BackColor = 8, TextColor = 9, BackBrush = 10, ControlType = 11, Group = 12,
                  ToolTipWindow = 13;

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

extern uint32_t MainWindow;
extern uint32_t ParentWindow;
extern int32_t WindowType;
extern int32_t WindowTopMost;
extern int32_t CloseAsEvent;
extern std::string AppWindowClass;
extern uint32_t ClassBackground;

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

extern int32_t PendingEventType;
extern uint32_t PendingEventSource, PendingEventParam;
extern int32_t EventType;
extern uint32_t EventSource, EventParam;
extern uint32_t EventMouseX, EventMouseY;
// The names of the 19 events in id order: EventNames[id - Click].
extern const std::vector<std::string> EventNames;
extern uint32_t PendingRestoreSource;
extern int32_t WindowMinimized;
extern uint32_t ForwardingControl;
extern int32_t DragEventType;
extern uint32_t DragEventSource;

// Read from a WINDOWPOS record as unsigned values (x -5 gives 4294967291).
struct WindowPos {
  uint32_t x = 0, y = 0, cx = 0, cy = 0;
};
extern WindowPos LastWindowPos;
extern Rect LastWindowRect;
extern int32_t PressedKey;
extern uint32_t TimerTicks;

struct MessageRecord {
  uint32_t hwnd = 0, msg = 0, wParam = 0, lParam = 0;
};
extern std::vector<uint32_t> TrappedMessages;  // element 1 is a placeholder
extern MessageRecord TrappedMessage;
extern int32_t MessageTrapped;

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

struct DrawingProcEntry {
  uint32_t handle = 0;
  int32_t routine = 0;
};
extern std::vector<DrawingProcEntry> DrawingProcs;  // element 1 is a placeholder

extern uint32_t DrawingTarget;
extern uint32_t PenColor;
extern int32_t PenSize;
extern uint32_t CurrentBrush, CurrentPen, HollowBrush;
extern uint32_t DefaultFont, FixedFont, DrawingFont;

struct BitmapEntry {
  uint32_t bitmap = 0, dc = 0;
};
extern std::vector<BitmapEntry> MemoryBitmapTable;  // row 1 is a placeholder

struct ColorBrushEntry {
  uint32_t control = 0, brush = 0;
};
extern std::vector<ColorBrushEntry> ColorBrushTable;  // row 1 is a placeholder
extern uint32_t LastBackColor;

extern std::string NumberFormat;
extern std::string PrinterName;
extern uint32_t PrinterDC, PrinterFont, PrinterPenColor;

extern const uint32_t IpcStringMagic;  // "KELS"
extern const uint32_t IpcSecondMagic;  // "KELD"
extern uint32_t IpcMessageKind, IpcSender;

extern uint32_t ButtonProcAddress, EditProcAddress, ListBoxProcAddress, StaticBoxProcAddress,
    ProgressProcAddress, ComboBoxProcAddress, RichEditProcAddress, ListViewProcAddress;
extern uint32_t ButtonClassProc, EditClassProc, ListBoxClassProc, StaticBoxClassProc,
    ProgressClassProc, ComboBoxClassProc, RichEditClassProc, ListViewClassProc;

extern double WinVersion;
extern int32_t WinMajorVersion, WinMinorVersion, WinBuildNumber, WinPlatformId;
extern std::string WinServicePack, WinVersionName;

// The long-lived blocks.
extern uint8_t* MessageBuffer;     // 40 bytes, one MSG
extern uint8_t* WideStringBuffer;  // 4096 bytes
extern uint8_t* SpareBuffer;       // 8 bytes
extern uint8_t* IpcTextBuffer;     // 8192 bytes
extern uint8_t* IpcCopyData;       // 12 bytes, one COPYDATASTRUCT

extern int32_t LastMsgBoxAnswer;
extern int32_t DiscardedResult;
extern std::vector<uint32_t> WindowList;
extern uint32_t LastPicture;

// The program's module instance, kept from ProgramStart.
extern uint32_t ModuleInstance;

// ---------------------------------------------------------------------------
// Start-up
// ---------------------------------------------------------------------------

// The toolkit's start-up; a program's main routine calls it once, first.
void ToolkitStartup();

// ---------------------------------------------------------------------------
// Control table and attributes
// ---------------------------------------------------------------------------

void SetGroup(const Value& controls, uint32_t group);
void ctlSetResize(uint32_t control, int32_t mode);
void LabelAdjL(uint32_t label);
void LabelAdjR(uint32_t label);
void LabelAdjC(uint32_t label);

// ---------------------------------------------------------------------------
// Windows and controls
// ---------------------------------------------------------------------------

uint32_t Window(const std::string& title, int32_t x, int32_t y, int32_t cx, int32_t cy);
uint32_t Control(const Value& type, const Value& text, int32_t x, int32_t y, int32_t cx,
                 int32_t cy);
void DeleteControl(uint32_t id);

// ---------------------------------------------------------------------------
// Events and loops
// ---------------------------------------------------------------------------

void SetHandler(uint32_t source, const Value& event, int32_t routine);
void ProcessHandlers();
int32_t WaitEvent();
void ProcessEvent();
int32_t GetMessage();
int32_t IsEventWaiting();
[[noreturn]] void WinMain();
[[noreturn]] void WinGame();
void TrapMessage(uint32_t message);
MessageRecord GetTrappedMessage();
void SetDrawingProc(uint32_t handle, int32_t routine);

// ---------------------------------------------------------------------------
// Message boxes and program end
// ---------------------------------------------------------------------------

void WarnMsg(const Value& text, const Value& title);
void InfoMsg(const Value& text, const Value& title);
int32_t AskMsg(const Value& text, const Value& title);
[[noreturn]] void CloseApp(double code);

// ---------------------------------------------------------------------------
// Control text, parent window and visibility
// ---------------------------------------------------------------------------

void SetText(uint32_t control, const Value& text, int32_t part = 0);
std::string GetText(uint32_t control);
void SetParentWindow(uint32_t window);
void SetVisible(const Value& target, int32_t flag);

// ---------------------------------------------------------------------------
// Menus
// ---------------------------------------------------------------------------

uint32_t CreateMenu();
uint32_t CreatePopupMenu();
int32_t DrawMenuBar(uint32_t window);
uint32_t TrackPopupMenu(uint32_t menu, int32_t x, int32_t y, uint32_t window,
                        int32_t returnCommand);
int32_t ConnectMenu(uint32_t window, uint32_t menu);
uint32_t DestroyMenu(uint32_t menu);
int32_t AppendMenu(uint32_t menu, uint32_t flags, uint32_t id, const Value& text);
void AppendTextItem(uint32_t menu, uint32_t firstId, const Value& items);
int32_t AppendSeparator(uint32_t menu);
int32_t AppendPopup(uint32_t menu, uint32_t subMenu, const Value& text);
void EnableItem(uint32_t menu, const Value& ids, int32_t enable);

// ---------------------------------------------------------------------------
// Timers, geometry and opacity
// ---------------------------------------------------------------------------

void SetWinTimer(uint32_t milliseconds, uint32_t id);
int32_t SetTimer(uint32_t id, uint32_t milliseconds, uint32_t timerProc);
int32_t KillTimer(uint32_t id);
Rect GetClientRect(uint32_t window);
Rect GetWindowRect(uint32_t window);
void SetClientRect(uint32_t window, int32_t width, int32_t height);
uint32_t GetChildFromPoint(uint32_t window, int32_t x, int32_t y);
void MoveWindow(uint32_t window, int32_t x, int32_t y, int32_t width, int32_t height,
                int32_t repaint);
void SetDim(uint32_t control, int32_t width, int32_t height);
void SetPos(uint32_t control, int32_t x, int32_t y);
void SetOpacity(uint32_t window, double percent);
void SetOpacityRGB(uint32_t window, uint32_t colour);

// ---------------------------------------------------------------------------
// Win32 call wrappers
// ---------------------------------------------------------------------------

void SetRtl();
int32_t GetDeviceCaps(uint32_t dc, int32_t index);
uint32_t GetDesktopWindow();
uint32_t AnsiToWide(const std::string& text);
int32_t CallWindowProc(uint32_t previousProc, uint32_t window, uint32_t message, uint32_t wParam,
                       uint32_t lParam);
uint32_t SetWindowLong(uint32_t window, int32_t index, uint32_t value);
uint32_t GetWindowLong(uint32_t window, int32_t index);
int32_t IsIconic(uint32_t window);
int32_t IsZoomed(uint32_t window);
int32_t IsWindowVisible(uint32_t window);
uint32_t CreateBrush(uint32_t colour);
std::vector<uint32_t> EnumWindows();
std::vector<uint32_t> GetComboBoxInfo(uint32_t combo);
void RedrawWindow(uint32_t window);
int32_t AnimateWindow(uint32_t window, uint32_t time, uint32_t flags);
void keybd_event(double virtualKey, double scanCode, double flags);
void showDesktop();
void Sleep(uint32_t milliseconds);
void ShowWindow(uint32_t window, int32_t command);
int32_t MessageBox(uint32_t owner, const Value& text, const Value& title, const Value& styles);
int32_t FindWindow(const std::string& title, const Value& cls);
void SetWindowTheme(uint32_t window, const Value& subAppName, const std::string& subIdList);
int32_t SendMessage(uint32_t window, uint32_t message, uint32_t wParam, uint32_t lParam);
int32_t PostMessage(uint32_t window, uint32_t message, uint32_t wParam, uint32_t lParam);
int32_t SetFocus(uint32_t window);
uint32_t LoadIcon(uint32_t instance, const std::string& name);
uint32_t LoadImage(uint32_t instance, const Value& name, uint32_t type, int32_t width,
                   int32_t height, uint32_t loadFlags);
void RunApp(const std::string& file, const std::string& parameters);
void Activate(uint32_t control);
void ActivateText(uint32_t edit);
int32_t Message(uint32_t window, uint32_t message, uint32_t wParam, uint32_t lParam,
                int32_t post);
int32_t GetSystemMetrics(int32_t index);
int32_t ScreenWidth();
int32_t ScreenHeight();

// ---------------------------------------------------------------------------
// Status bar and progress bar
// ---------------------------------------------------------------------------

void sb_SetParts(uint32_t statusBar, const Value& rightEdges);
void sb_SetText(uint32_t statusBar, const Value& text, int32_t part);
void sb_SetIcon(uint32_t statusBar, uint32_t icon, int32_t part);
void pb_Step(uint32_t progressBar);
void pb_SetRange(uint32_t progressBar, int32_t low, int32_t high);
void pb_SetStep(uint32_t progressBar, int32_t step);
int32_t pb_SetPos(uint32_t progressBar, int32_t position);
int32_t pb_GetPos(uint32_t progressBar);
void pb_SetMarquee(uint32_t progressBar, int32_t on, uint32_t milliseconds);
void pb_MakeMarquee(uint32_t progressBar);
void pb_MakeVertical(uint32_t progressBar);

// ---------------------------------------------------------------------------
// Drawing target, pens and brushes
// ---------------------------------------------------------------------------

void SetDrawingControl(uint32_t handle);
void SetDrawingMB(uint32_t bitmap);
void SetCanvas(uint32_t handle);
void SetPenCol(uint32_t colour);
void SetBrushCol(uint32_t colour);
void SetPenColor(uint32_t colour);
void SetPenSize(int32_t width);
void SetDrawingFont(uint32_t font);

// ---------------------------------------------------------------------------
// Drawing primitives
// ---------------------------------------------------------------------------

void DrawCircle(int32_t x, int32_t y, int32_t r, int32_t filled);
void DrawRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t filled);
void DrawEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t filled);
void DrawPolygon(const Value& points, int32_t filled);
void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void DrawMultiLine(const Value& lines);
void DrawPoint(int32_t x, int32_t y);
uint32_t GetPixelColor(int32_t x, int32_t y);
void DrawString(int32_t x, int32_t y, const Value& text);
int32_t GetStringSize(uint32_t window, const Value& text, uint32_t font, int32_t which);

// ---------------------------------------------------------------------------
// Memory bitmaps and bitmap copies
// ---------------------------------------------------------------------------

uint32_t NewMB(int32_t width, int32_t height);
void CopyMB(uint32_t source, int32_t srcX, int32_t srcY, int32_t srcW, int32_t srcH,
            uint32_t destination, int32_t dstX, int32_t dstY, int32_t dstW, int32_t dstH);
void CopyMBToControl(uint32_t source, int32_t srcX, int32_t srcY, int32_t srcW, int32_t srcH,
                     uint32_t control, int32_t dstX, int32_t dstY, int32_t dstW, int32_t dstH);
void CaptureControl(uint32_t control, uint32_t bitmap, int32_t whole);
int32_t GetImageWidth(uint32_t bitmap);
int32_t GetImageHeight(uint32_t bitmap);
int32_t GetImageSize(uint32_t bitmap, int32_t which);
void DeleteImage(uint32_t bitmap);

// ---------------------------------------------------------------------------
// Fonts
// ---------------------------------------------------------------------------

uint32_t NewFont(const std::string& face, int32_t size, int32_t bold, int32_t italic,
                 int32_t underline);
Value ChooseFont();

// ---------------------------------------------------------------------------
// Icons, pictures and cursors
// ---------------------------------------------------------------------------

void SetIcon(const std::string& file);
void SetIconFR(const Value& name, uint32_t instance);
uint32_t LoadIco(const std::string& file);
void SetIco(uint32_t icon);
void SetIconToButton(uint32_t button, const std::string& file, int32_t width, int32_t height);
void SetIconToButtonFR(uint32_t button, const Value& name, int32_t width, int32_t height,
                       uint32_t instance);
int32_t LoadPicFR(const Value& name, uint32_t instance);
uint32_t LoadBitmapFile(const std::string& file);
uint32_t LoadPic(const std::string& file);
uint32_t LoadCur(const std::string& file);
void SetPicture(uint32_t control, const Value& extra, const Value& picture);
void SetPic(uint32_t control, const Value& extra, const Value& picture);

// ---------------------------------------------------------------------------
// Controls, dialogs, printing and services
// ---------------------------------------------------------------------------

// Lists, list views, edits, buttons, tooltips, colours and fonts

// List boxes and drop-down lists (a DropDownList gets the combo-box messages,
// every other handle the list-box ones). Indexes are 0-based; -1 is no item.
// The item may be a number, a text or a list of items, nested to any depth.
void ListAdd(uint32_t control, const Value& item);
void ListClear(uint32_t control);
void ListDel(uint32_t control);
void ListIns(uint32_t control, const std::string& text);
void ListPut(uint32_t control, const std::string& text);
void ListSeek(uint32_t control, int32_t index);
int32_t GetCount(uint32_t control);
int32_t GetIndex(uint32_t control);
std::string GetItem(uint32_t control);
int32_t GetListItemHeight(uint32_t listBox);
void SetListCWidth(uint32_t listBox, int32_t width);
std::string GetListItemText(uint32_t listBox, int32_t index);
std::vector<std::string> GetSelec(uint32_t listBox);

// List views (report view). Rows and columns are 0-based.
int32_t lv_GetItemCount(uint32_t listView);
void lv_Clear(uint32_t listView);
int32_t lv_GetIndex(uint32_t listView);
int32_t lv_DeleteItem(uint32_t listView, int32_t row);
int32_t lv_AddColumn(uint32_t listView, const std::string& text, int32_t width);
int32_t lv_InsertRow(uint32_t listView, int32_t row, const std::string& text);
int32_t lv_SetItem(uint32_t listView, int32_t row, int32_t column, const std::string& text);
std::string lv_GetItem(uint32_t listView, int32_t row, int32_t column);

// Edit and rich-edit controls. SetTextColor colours the whole text of a
// rich-edit control (it is not the device-context call of that name).
void ColorSelection(uint32_t richEdit, uint32_t colour);
void SetTextColor(uint32_t richEdit, uint32_t colour);
void SetSelection(uint32_t edit, int32_t start, int32_t end);
void SetEditSel(uint32_t edit, int32_t start, int32_t end);
void HideSelection(uint32_t richEdit, int32_t hide);
void ReplaceSelection(uint32_t edit, const std::string& text);
std::vector<int32_t> GetSelection(uint32_t edit);  // {start, end}
std::vector<int32_t> GetEditSel(uint32_t edit);    // {start, end - 1}
int32_t GetCharFromPos(uint32_t richEdit, int32_t x, int32_t y);
int32_t LineFromChar(uint32_t edit, int32_t position);
int32_t LineIndex(uint32_t edit, int32_t line);
int32_t LineLength(uint32_t edit, int32_t position);
// {matchStart, matchEnd}, or -1 when the text is not in the range.
Value FindText(uint32_t richEdit, const std::string& text, int32_t start, int32_t end,
               int32_t wholeWord);
std::string edt_GetLine(uint32_t edit, int32_t line);
int32_t edt_GetLineCount(uint32_t edit);
int32_t edt_GetActLine(uint32_t edit);
void edt_GotoLine(uint32_t edit, int32_t line);

// Buttons, enabling and tooltips.
int32_t IsChecked(uint32_t button);
void SetCheck(uint32_t button, int32_t flag);
void SetEnable(uint32_t window, int32_t flag);
void tt_AddTool(uint32_t toolTip, uint32_t tool, const std::string& text, int32_t maxWidth);
void AddToolTip(uint32_t control, const std::string& text, int32_t maxWidth);
void SetIconToolTip(uint32_t control, uint32_t icon, const std::string& title);

// Control colours and fonts.
int64_t MakeRGB(double red, double green, double blue);
void SetColor(uint32_t control, uint32_t textColour, uint32_t backColour);
void SetRefresh(uint32_t window);
void SetFont(uint32_t control, uint32_t font);
void SetFixedFont(uint32_t control);

// Sound, strings between programs, clipboard, foreground, keys, cursor, dialogs, printing

// Media commands. Each returns {code, reply}: the code mciSendStringA answered
// (0 on success) and the text the command wrote into its reply buffer. A
// buffer of 0 makes MCI_SendString use a zeroed 1024-byte block of its own.
Value MCI_SendString(const std::string& command, uint32_t buffer, uint32_t bufferLength,
                     uint32_t notifyWindow);
Value MCI_Open(const std::string& file, const std::string& type, const std::string& alias);
Value MCI_Play(const std::string& alias);
Value MCI_Stop(const std::string& alias);
Value MCI_Pause(const std::string& alias);
Value MCI_Close(const std::string& alias);
Value MCI_Set(const std::string& setting, const std::string& alias);
Value MCI_Get(const std::string& item, const std::string& alias);
Value MCI_Volume(const std::string& level, const std::string& alias);
Value MCI_Seek(const std::string& position, const std::string& alias);
void PlaySnd(const std::string& file);
void StopSnd();
// The 8.3 form of a path; "" when the system gives none.
std::string ShortFileName(const std::string& path);

// Strings between programs. The target is a window handle or the title of
// another program's main window.
void IPC_SendString(const Value& target, const std::string& text);
void IPC_Ack(const Value& target);
std::string IPC_RecString();

// Clipboard, foreground and activation, redrawing, keys and the cursor.
void CopyImageToClipboard(uint32_t bitmap);
void CopyTextToClipboard(const Value& text);
uint32_t GetForegroundWindow();
int32_t BringWindowToTop(uint32_t window);
int32_t SetForegroundWindow(uint32_t window);
uint32_t SetActiveWindow(uint32_t window);
void ForceForeground(uint32_t window, int32_t showCommand);
void SetRepaintOn(uint32_t control, int32_t flag);
int32_t IsKeyPressed(int32_t key);
// A cursor code (CursorSizeWE ... CursorHelp) or a cursor handle.
void SetCur(uint32_t code);

// Folder and file dialogs; "" when the user cancels.
std::string DirDlg(const std::string& title, uint32_t flags);
std::string FileDlg(int32_t mode, const std::string& name, const std::string& filter);

// Printing through PrinterDC.
void SelectPrinter(int32_t useDefault);
void NewDocument(const std::string& name);
void NewPage();
void StartPrinting();
void PrintString(int32_t x, int32_t y, const std::string& text);
void PrintMB(uint32_t bitmap, int32_t x, int32_t y, int32_t width, int32_t height);
void PrintMBBlt(uint32_t bitmap, int32_t srcX, int32_t srcY, int32_t srcW, int32_t srcH,
                int32_t dstX, int32_t dstY, int32_t dstW, int32_t dstH);
int32_t GetPageSize(int32_t which);
int32_t GetPrinterStringSize(const std::string& text, uint32_t font, int32_t which);
void SetPrinterFont(uint32_t font);
void SetPrinterPenColor(uint32_t colour);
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
