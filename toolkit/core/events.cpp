// Handler registration and dispatch, and the two event loops.
#include <iterator>
#include <string>
#include <vector>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

namespace {

// Which value of the current event a handler entry's source is compared with.
enum class HandlerMatch {
  None,             // the event has no handlers
  Source,           // the event's source
  Param,            // the event's parameter (a timer id)
  SourceThenParam,  // two passes: the source, then the parameter (a menu item id)
  Always,           // every event, before its own handlers, on the source as it stands
};

struct EventRow {
  int32_t event;
  const char* name;
  HandlerList* handlers;  // nullptr for an event that has no list
  HandlerMatch match;
};

// Every event, in id order: its name, its handler list and how its handlers
// are matched. Registration, dispatch and the names all read this table.
constexpr EventRow EventTable[] = {
    {Click, "Click", &ClickHandlers, HandlerMatch::Source},
    {Move, "Move", &MoveHandlers, HandlerMatch::Source},
    {RClick, "RClick", &RClickHandlers, HandlerMatch::Source},
    {Time, "Time", &TimeHandlers, HandlerMatch::Param},
    {Close, "Close", &CloseHandlers, HandlerMatch::Source},
    {HotKey, "HotKey", &HotKeyHandlers, HandlerMatch::Source},
    {Restore, "Restore", &RestoreHandlers, HandlerMatch::Source},
    {Key, "Key", &KeyHandlers, HandlerMatch::Source},
    {DClick, "DClick", &DClickHandlers, HandlerMatch::Source},
    {Release, "Release", &ReleaseHandlers, HandlerMatch::Source},
    {RRelease, "RRelease", &RReleaseHandlers, HandlerMatch::Source},
    {PosChanged, "PosChanged", nullptr, HandlerMatch::None},
    {CurChange, "CurChange", nullptr, HandlerMatch::None},
    {Paint, "Paint", &PaintHandlers, HandlerMatch::Source},
    {Menu, "Menu", &MenuHandlers, HandlerMatch::SourceThenParam},
    {Default, "Default", &DefaultHandlers, HandlerMatch::Always},
    {Ipc, "Ipc", &IpcHandlers, HandlerMatch::Source},
    {Mci, "Mci", &MciHandlers, HandlerMatch::Source},
    {ReSize, "ReSize", nullptr, HandlerMatch::None},
};

// EventNames is read by position (EventNames[id - Click]): the rows must stay
// in id order with no gaps.
constexpr bool InIdOrder() {
  for (size_t i = 0; i < std::size(EventTable); ++i)
    if (EventTable[i].event != Click + static_cast<int32_t>(i)) return false;
  return true;
}
static_assert(InIdOrder(), "EventTable must list the events in id order");

// The row of an event id, or nullptr for a number that is no event.
const EventRow* FindEvent(int32_t event) {
  for (const EventRow& row : EventTable)
    if (row.event == event) return &row;
  return nullptr;
}

std::vector<std::string> NamesOfEvents() {
  std::vector<std::string> names;
  for (const EventRow& row : EventTable) names.push_back(row.name);
  return names;
}

// Calls every entry of the list whose source equals the key. The entries are
// counted when the pass starts: one that a handler appends is not visited.
// The key is read at each comparison, so a key that is EventSource itself
// follows what a handler makes of it.
void RunMatching(const HandlerList& list, const uint32_t& key) {
  size_t count = list.size();
  for (size_t i = 0; i < count && i < list.size(); ++i) {
    HandlerEntry entry = list[i];
    if (entry.source == key) CallRoutine(entry.routine);
  }
}

}  // namespace

const std::vector<std::string> EventNames = NamesOfEvents();

HandlerList* HandlerLists(int32_t event) {
  const EventRow* row = FindEvent(event);
  return row ? row->handlers : nullptr;
}

void SetHandler(uint32_t source, const Value& event, int32_t routine) {
  if (routine < 0) {
    WarnMsg("Invalid Routine id!\r\n ingnoring this handler!", " Corvix Error");
    return;
  }
  if (!event.is_number() || !event.is_whole()) return;
  // Compared as a number, so that one far outside the ids matches none.
  double e = event.as_real();
  for (const EventRow& row : EventTable) {
    if (row.event != e) continue;
    if (row.handlers) row.handlers->push_back(HandlerEntry{source, routine});
    return;
  }
}

void ProcessHandlers() {
  int32_t type0 = EventType;
  uint32_t source0 = EventSource, param0 = EventParam;

  // The handlers that run for every event come first, compared with the
  // source as it stands at each comparison (a handler may run a nested loop).
  for (const EventRow& row : EventTable)
    if (row.match == HandlerMatch::Always) RunMatching(*row.handlers, EventSource);
  if (EventType == 0) return;

  // The event's own list is matched with the values taken at the start.
  const EventRow* row = FindEvent(type0);
  if (!row) return;
  switch (row->match) {
    case HandlerMatch::Source:
      RunMatching(*row->handlers, source0);
      break;
    case HandlerMatch::Param:
      RunMatching(*row->handlers, param0);
      break;
    case HandlerMatch::SourceThenParam:
      RunMatching(*row->handlers, source0);
      RunMatching(*row->handlers, param0);
      break;
    case HandlerMatch::Always:  // already run above
    case HandlerMatch::None:
      break;
  }
}

int32_t GetMessage() {
  return Win32Bindings.GetMessageA(MessageBuffer, 0, 0, 0);
}

namespace {

int32_t IsMessageWaiting() {
  return Win32Bindings.PeekMessageA(MessageBuffer, 0, 0, 0, PM_NOREMOVE);
}

// While strings wait, their wake-up is queued. A loop that took it and did
// not dispatch it leaves it marked as queued: when no message at all waits,
// it is surely gone. Gives whether a message waits, as far as it looked.
int32_t KeepStringWakeUp() {
  if (WaitingStrings.empty()) return 0;
  if (StringWakeUpQueued) {
    int32_t waiting = IsMessageWaiting();
    if (waiting != 0) return waiting;
    StringWakeUpQueued = false;
  }
  QueueStringWakeUp();
  return 0;
}

}  // namespace

// Waiting strings keep their wake-up queued, so that the answer holds for
// them too: a message to take waits, and the cycle that takes the wake-up
// publishes a string.
int32_t IsEventWaiting() {
  int32_t waiting = KeepStringWakeUp();
  return waiting != 0 ? waiting : IsMessageWaiting();
}

int32_t WaitEvent() {
  PendingEventType = 0;
  PendingEventSource = 0;
  PendingEventParam = 0;
  // Another loop (a menu's, a message box's, the program's own) may have
  // taken the wake-up of the strings that wait: a new one goes ahead of any
  // timer or paint that waits.
  KeepStringWakeUp();
  int32_t r = GetMessage();
  if (r == 0 && CloseAsEvent == 0) CloseApp(0);
  MSG taken;
  std::memcpy(&taken, MessageBuffer, sizeof taken);
  const bool wakeUp =
      r > 0 && IsStringWakeUp(word(taken.hwnd), taken.message, taken.wParam, taken.lParam);
  Win32Bindings.TranslateMessage(MessageBuffer);
  Win32Bindings.DispatchMessageA(MessageBuffer);
  EventType = PendingEventType;
  EventSource = PendingEventSource;
  EventParam = PendingEventParam;
  if (PendingRestoreSource != 0) {
    EventType = Restore;
    EventSource = PendingRestoreSource;
    PendingRestoreSource = 0;
  }
  // The cycle of the wake-up publishes the first string that waits, unless
  // what it dispatched recorded an event of its own; the string then waits
  // for the next wake-up.
  if (wakeUp && EventType == 0 && EventSource == 0) PublishWaitingString();
  return r;
}

void ProcessEvent() {
  if (IsEventWaiting() != 0) {
    WaitEvent();
    return;
  }
  EventType = 0;
  EventSource = 0;
  EventParam = 0;
}

void WinMain() {
  if (MainWindow == 0) {
    WarnMsg("Maybe you should create a Window first!?\nTerminating!", "Corvix Warning");
    CloseApp(0);
  }
  for (;;) {
    if (WaitEvent() == 0) CloseApp(0);
    ProcessHandlers();
  }
}

void WinGame() {
  for (;;) {
    ProcessEvent();
    ProcessHandlers();
  }
}

void TrapMessage(uint32_t message) { TrappedMessages.push_back(message); }

MessageRecord GetTrappedMessage() {
  MessageTrapped = 0;
  return TrappedMessage;
}

void SetDrawingProc(uint32_t handle, int32_t routine) {
  DrawingProcs.push_back(DrawingProcEntry{handle, routine});
}

}  // namespace corvix
