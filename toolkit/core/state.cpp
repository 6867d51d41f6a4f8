// The toolkit's process-wide state and its start values.
#include "core/internal.h"
#include "corvix.h"

namespace corvix {

uint32_t MainWindow = 0;
uint32_t ParentWindow = 0;
int32_t WindowType = 3001;
int32_t WindowTopMost = 0;
int32_t CloseAsEvent = 0;
std::string AppWindowClass = "CorvixApp";
uint32_t ClassBackground = 16;  // COLOR_BTNFACE + 1

std::vector<ControlEntry> ControlTable = {ControlEntry{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0}};

int32_t PendingEventType = 0;
uint32_t PendingEventSource = 0, PendingEventParam = 0;
int32_t EventType = 0;
uint32_t EventSource = 0, EventParam = 0;
uint32_t EventMouseX = 0, EventMouseY = 0;
uint32_t PendingRestoreSource = 0;
int32_t WindowMinimized = 0;
uint32_t ForwardingControl = 0;
int32_t DragEventType = 0;
uint32_t DragEventSource = 0;
WindowPos LastWindowPos;
Rect LastWindowRect;
int32_t PressedKey = -1;
uint32_t TimerTicks = 0;

std::vector<uint32_t> TrappedMessages = {0};
MessageRecord TrappedMessage;
int32_t MessageTrapped = 0;

HandlerList ClickHandlers, MoveHandlers, RClickHandlers, TimeHandlers, CloseHandlers,
    HotKeyHandlers, RestoreHandlers, KeyHandlers, DClickHandlers, ReleaseHandlers,
    RReleaseHandlers, PaintHandlers, MenuHandlers, DefaultHandlers, IpcHandlers, MciHandlers;

std::vector<DrawingProcEntry> DrawingProcs = {DrawingProcEntry{0, 0}};

uint32_t DrawingTarget = 0;
uint32_t PenColor = 0;
int32_t PenSize = 1;
uint32_t CurrentBrush = 0, CurrentPen = 0, HollowBrush = 0;
uint32_t DefaultFont = 0, FixedFont = 0, DrawingFont = 0;

std::vector<BitmapEntry> MemoryBitmapTable = {BitmapEntry{0, 0}};
std::vector<ColorBrushEntry> ColorBrushTable = {ColorBrushEntry{0, 0}};
uint32_t LastBackColor = NoColor;

std::string NumberFormat = "%d";
std::string PrinterName = "none";
uint32_t PrinterDC = 0, PrinterFont = 0, PrinterPenColor = 0;

const uint32_t IpcStringMagic = 0x4B454C53;  // 'K' 'E' 'L' 'S'
const uint32_t IpcSecondMagic = 0x4B454C44;  // 'K' 'E' 'L' 'D'
uint32_t IpcMessageKind = 0, IpcSender = 0;
std::deque<WaitingString> WaitingStrings;
size_t WaitingBytes = 0;
bool StringWakeUpQueued = false;

uint32_t ButtonProcAddress = 0, EditProcAddress = 0, ListBoxProcAddress = 0,
         StaticBoxProcAddress = 0, ProgressProcAddress = 0, ComboBoxProcAddress = 0,
         RichEditProcAddress = 0, ListViewProcAddress = 0;
uint32_t ButtonClassProc = 0, EditClassProc = 0, ListBoxClassProc = 0, StaticBoxClassProc = 0,
         ProgressClassProc = 0, ComboBoxClassProc = 0, RichEditClassProc = 0,
         ListViewClassProc = 0;
bool ButtonClassProcWide = false, EditClassProcWide = false, ListBoxClassProcWide = false,
     StaticBoxClassProcWide = false, ProgressClassProcWide = false, ComboBoxClassProcWide = false,
     RichEditClassProcWide = false, ListViewClassProcWide = false;

double WinVersion = 1;
int32_t WinMajorVersion = 0, WinMinorVersion = 0, WinBuildNumber = 0, WinPlatformId = 0;
std::string WinServicePack, WinVersionName;

uint8_t* MessageBuffer = nullptr;
uint8_t* WideStringBuffer = nullptr;
uint8_t* SpareBuffer = nullptr;
uint8_t* IpcTextBuffer = nullptr;
uint8_t* IpcCopyData = nullptr;

int32_t LastMsgBoxAnswer = 0;
int32_t DiscardedResult = 0;
std::vector<uint32_t> WindowList;
uint32_t LastPicture = 0;

uint32_t ModuleInstance = 0;

}  // namespace corvix
