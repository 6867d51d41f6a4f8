// Handler registration and dispatch, and the two event loops.
#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

namespace {

// Calls every entry of the list whose source equals the key. The entries are
// counted when the pass starts: one that a handler appends is not visited.
void RunMatching(const HandlerList& list, uint32_t key) {
  size_t count = list.size();
  for (size_t i = 0; i < count && i < list.size(); ++i) {
    HandlerEntry entry = list[i];
    if (entry.source == key) CallRoutine(entry.routine);
  }
}

}  // namespace

void SetHandler(uint32_t source, const Value& event, int32_t routine) {
  if (routine < 0) {
    WarnMsg("Invalid Routine id!\r\n ingnoring this handler!", " Corvix Error");
    return;
  }
  if (!event.is_number() || !event.is_whole()) return;
  double e = event.as_real();
  if (e < Click || e > Mci) return;
  HandlerList* list = HandlerLists(static_cast<int32_t>(e));
  if (!list) return;  // PosChanged and CurChange have no list
  list->push_back(HandlerEntry{source, routine});
}

void ProcessHandlers() {
  int32_t type0 = EventType;
  uint32_t source0 = EventSource, param0 = EventParam;

  // Default handlers run first, compared with the source as it stands at each
  // comparison (a handler may run a nested loop).
  size_t count = DefaultHandlers.size();
  for (size_t i = 0; i < count && i < DefaultHandlers.size(); ++i) {
    HandlerEntry entry = DefaultHandlers[i];
    if (entry.source == EventSource) CallRoutine(entry.routine);
  }
  if (EventType == 0) return;

  switch (type0) {
    case Time:
      RunMatching(TimeHandlers, param0);
      break;
    case Menu:
      RunMatching(MenuHandlers, source0);
      RunMatching(MenuHandlers, param0);
      break;
    case Click:
    case Move:
    case RClick:
    case Close:
    case HotKey:
    case Restore:
    case Key:
    case DClick:
    case Release:
    case RRelease:
    case Paint:
    case Ipc:
    case Mci:
      RunMatching(*HandlerLists(type0), source0);
      break;
    default:
      break;
  }
}

int32_t GetMessage() {
  return Win32Bindings.GetMessageA(MessageBuffer, 0, 0, 0);
}

int32_t IsEventWaiting() {
  return Win32Bindings.PeekMessageA(MessageBuffer, 0, 0, 0, PM_NOREMOVE);
}

int32_t WaitEvent() {
  PendingEventType = 0;
  PendingEventSource = 0;
  PendingEventParam = 0;
  int32_t r = GetMessage();
  if (r == 0 && CloseAsEvent == 0) CloseApp(0);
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
