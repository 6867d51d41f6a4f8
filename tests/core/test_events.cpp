// Handler registration and dispatch, and the event loops.
#include "child.h"
#include "events_fixture.h"

using namespace evtest;

namespace {

// Every test routine appends its name to Calls(); a few do more.
void Note(const char* name) { Calls().push_back(name); }
void HA() { Note("A"); }
void HB() { Note("B"); }
void HC() { Note("C"); }
void HDefault() { Note("default"); }
void HIdle() { Note("idle"); }
// Clears the published event in the middle of a dispatch, which a test uses to show that
// ProcessHandlers then stops.
void HClearsEvent() {
  Note("clears");
  EventType = 0;
}
// Swaps the source in the middle of a dispatch, to tell the comparisons that read EventSource
// afresh from those that use the source the dispatch began with.
void HChangesSource() {
  Note("changes");
  EventSource = 0x5151;
}
// Registers HC for the event being dispatched, so the list grows while it is being walked. HC is
// looked up by name and must already be registered, which Routines sees to.
void HAppends() {
  Note("appends");
  SetHandler(EventSource, EventType, routine_id("HC"));
}

// The ids under which the handlers above are registered. The fixture holds one of these, so they
// are registered again for each test that uses it.
struct Routines {
  int32_t a = RegisterRoutine("HA", &HA);
  int32_t b = RegisterRoutine("HB", &HB);
  int32_t c = RegisterRoutine("HC", &HC);
  int32_t def = RegisterRoutine("HDefault", &HDefault);
  int32_t idle = RegisterRoutine("HIdle", &HIdle);
  int32_t clears = RegisterRoutine("HClearsEvent", &HClearsEvent);
  int32_t changes = RegisterRoutine("HChangesSource", &HChangesSource);
  int32_t appends = RegisterRoutine("HAppends", &HAppends);
};

// Members are built in the order they are declared: the main window first, then the box recorder,
// the state guard and the routines. SetUp runs after all of them, and destruction goes the other
// way round.
class EventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Calls().clear();
    // HandlerLists gives null for an event id that has no list, so the pointer is tested before
    // use.
    for (int32_t e = Click; e <= ReSize; ++e)
      if (HandlerList* l = HandlerLists(e)) l->clear();
    // Messages left in the queue by an earlier test would otherwise be taken by this test's
    // WaitEvent or ProcessEvent.
    PumpMessages();
  }

  // Sets the event variables directly and dispatches once, without a message or a loop. Calls() is
  // emptied just before, so it then holds what this one dispatch ran, in order.
  void Publish(int32_t type, uint32_t source, uint32_t param) {
    EventType = type;
    EventSource = source;
    EventParam = param;
    Calls().clear();
    ProcessHandlers();
  }

  uint32_t main_ = MainWin();
  testsupport::BoxRecorder boxes_;
  StateGuard guard;
  Routines r;
};

// Entries over the lists of all events, so a registration that landed in the wrong list is noticed
// too.
size_t TotalEntries() {
  size_t n = 0;
  for (int32_t e = Click; e <= ReSize; ++e)
    if (HandlerList* l = HandlerLists(e)) n += l->size();
  return n;
}

// A name's place gives its id, counting from Click at 1001: Close is fifth and so 1005.
TEST(EventNamesTest, AreTheNineteenNamesInIdOrder) {
  const std::vector<std::string> names = {
      "Click", "Move",    "RClick",  "Time",     "Close",      "HotKey",    "Restore",
      "Key",   "DClick",  "Release", "RRelease", "PosChanged", "CurChange", "Paint",
      "Menu",  "Default", "Ipc",     "Mci",      "ReSize"};
  EXPECT_EQ(EventNames, names);
}

TEST_F(EventsTest, GetTrappedMessageBeforeAnyTrapIsEmpty) {
  MessageRecord m = GetTrappedMessage();
  EXPECT_EQ(m.hwnd, 0u);
  EXPECT_EQ(m.msg, 0u);
  EXPECT_EQ(m.wParam, 0u);
  EXPECT_EQ(m.lParam, 0u);
  EXPECT_EQ(MessageTrapped, 0);
}

TEST_F(EventsTest, SetHandlerAppendsToTheListOfItsEvent) {
  const uint32_t w = 0x1234;
  // The ids left out, 1012, 1013 and 1019 (PosChanged, CurChange and ReSize), are the ones without
  // a list.
  for (int32_t e : {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1014, 1015,
                    1016, 1017, 1018}) {
    SetHandler(w, e, r.a);
    SetHandler(w, e, r.a);  // no check for duplicates
    ASSERT_NE(HandlerLists(e), nullptr);
    ASSERT_EQ(HandlerLists(e)->size(), 2u) << e;
    EXPECT_EQ(HandlerLists(e)->back().source, w);
    EXPECT_EQ(HandlerLists(e)->back().routine, r.a);
  }
  // A real is accepted as an event id when it is whole; 1001.5 is refused in the next test.
  SetHandler(7, 1005.0, r.b);  // a whole number given as a real
  EXPECT_EQ(CloseHandlers.back().routine, r.b);
  // Registration checks the routine id for its sign alone, so an unknown positive id goes into the
  // list and is passed over at dispatch.
  SetHandler(7, Click, 100000);  // names no routine: registered, never called
  EXPECT_EQ(ClickHandlers.back().routine, 100000);
  EXPECT_TRUE(boxes_.calls().empty());
}

TEST_F(EventsTest, SetHandlerRefusesEventsWithoutAListSilently) {
  const uint32_t w = 0x1234;
  // Ids without a list, numbers outside the event range, a fraction, a number too large for an
  // int, a text, and lists with one item and with none: each is dropped without a message box.
  const Value refused[] = {1012, 1013, 1019, 2000, 1000, 0, -1, 1001.5, 1e30, "1001",
                           Value{1001}, Value(std::vector<Value>{})};
  for (const Value& e : refused) SetHandler(w, e, r.a);
  EXPECT_EQ(TotalEntries(), 0u);
  EXPECT_TRUE(boxes_.calls().empty());
}

// The routine id is checked before the event: 1012 has no list and "text" is no id at all, yet
// both bring the same warning as the valid 1001. Three calls therefore give three boxes and no
// entry.
TEST_F(EventsTest, SetHandlerWarnsAboutANegativeRoutineIdWhateverTheEvent) {
  const Value events[] = {1012, 1001, "text"};
  for (const Value& e : events) SetHandler(MainWindow, e, -1);
  EXPECT_EQ(TotalEntries(), 0u);
  ASSERT_EQ(boxes_.calls().size(), 3u);
  for (const testsupport::BoxCall& b : boxes_.calls()) {
    EXPECT_EQ(b.text, "Invalid Routine id!\r\n ingnoring this handler!");
    EXPECT_EQ(b.title, " Corvix Error");
    EXPECT_EQ(b.style, 0x30u);
    EXPECT_EQ(b.owner, MainWindow);
  }
}

TEST_F(EventsTest, HandlersOfTheEventRunAfterTheDefaultHandlersOfItsSource) {
  const uint32_t w = 0x1000, v = 0x2000;
  using Calls_ = std::vector<std::string>;
  // The events whose handlers are matched on the source.
  for (int32_t e : {Click, Move, RClick, Close, HotKey, Restore, Key, DClick, Release, RRelease,
                    Paint, Ipc, Mci}) {
    SCOPED_TRACE(e);
    // The lists are emptied for each event in turn, or entries from the previous round would run
    // as well.
    for (int32_t k = Click; k <= ReSize; ++k)
      if (HandlerList* l = HandlerLists(k)) l->clear();
    SetHandler(w, e, r.a);
    SetHandler(v, e, r.b);           // another source
    SetHandler(w, e, r.c);
    SetHandler(w, Default, r.def);   // registered last, runs first
    SetHandler(v, Default, r.b);
    // The other event must differ from the one under test, so Move stands in when that is Click
    // itself.
    SetHandler(w, e == Click ? Move : Click, r.b);  // another event
    Publish(e, w, 55);
    // B was registered for another source, for that source's Default and for another event, so its
    // absence covers all three mismatches. A and C keep their order of registration.
    EXPECT_EQ(Calls(), (Calls_{"default", "A", "C"}));
  }
}

// Time handlers are matched on the timer id in EventParam. Menu handlers are matched in two
// passes, first on the window in EventSource and then on the item id in EventParam. Default
// handlers are matched on the source for every type, even 0 and unknown ones.
TEST_F(EventsTest, MatchingByEventKind) {
  const uint32_t w = 0x1000;
  using Calls_ = std::vector<std::string>;
  SetHandler(1, Time, r.a);       // timer 1, whichever window it belongs to
  SetHandler(w, Time, r.b);       // a window handle: only for a timer with that id
  SetHandler(w, Menu, r.a);       // every item of that window's menus
  SetHandler(103, Menu, r.b);     // item 103 from any window
  SetHandler(w, Menu, r.c);
  SetHandler(103, Menu, r.c);     // under both: twice for item 103
  SetHandler(w, Default, r.def);
  SetHandler(0, Default, r.idle);

  // For Menu with source w and item 103, the default handler runs first, the pass on the window
  // gives A and C, and the pass on the item gives B and C. Time with source 0 and parameter w runs
  // B, because w is then the timer's id.
  struct Case {
    int32_t type;
    uint32_t source, param;
    Calls_ calls;
  } cases[] = {
      {Time, w, 1, {"default", "A"}},
      {Time, 0x9999, 1, {"A"}},
      {Time, w, 2, {"default"}},
      {Time, 0, w, {"idle", "B"}},
      {Menu, w, 100, {"default", "A", "C"}},
      {Menu, w, 103, {"default", "A", "C", "B", "C"}},
      {Menu, 0x7777, 103, {"B", "C"}},
      {0, 0, 0, {"idle"}},                  // an idle pass: Default handlers of source 0
      {0, w, 0, {"default"}},
      {PosChanged, w, 0, {"default"}},     // events without a list
      {CurChange, w, 0, {"default"}},
      {ReSize, w, 0, {"default"}},
      {Default, w, 0, {"default"}},
      {4242, w, 0, {"default"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.source << " " << c.param);
    Publish(c.type, c.source, c.param);
    EXPECT_EQ(Calls(), c.calls);
  }
}

TEST_F(EventsTest, DefaultHandlersSeeTheEventAsTheyLeaveIt) {
  const uint32_t w = 0x1000;
  using Calls_ = std::vector<std::string>;
  SetHandler(w, Default, r.changes);  // the source becomes 0x5151
  SetHandler(w, Default, r.a);        // compared with the new source: skipped
  SetHandler(0x5151, Default, r.b);   // matches now
  SetHandler(w, Click, r.c);          // the event's own list still uses the old source
  // The entries are taken in order: HChangesSource runs and replaces the source, HA under w no
  // longer matches, and HB under 0x5151 now does. The Click list is still searched with w, so HC
  // runs.
  Publish(Click, w, 0);
  EXPECT_EQ(Calls(), (Calls_{"changes", "B", "C"}));

  for (int32_t k = Click; k <= ReSize; ++k)
    if (HandlerList* l = HandlerLists(k)) l->clear();
  // With the type at 0 after the Default handlers, the Click list is not searched, and HA stays
  // out of the calls.
  SetHandler(w, Default, r.clears);  // EventType := 0 ends the call
  SetHandler(w, Click, r.a);
  Publish(Click, w, 0);
  EXPECT_EQ(Calls(), (Calls_{"clears"}));
}

// Each pass takes the length of the list when it starts, so an entry added on the way is left for
// a later pass.
TEST_F(EventsTest, AHandlerAppendedDuringAPassWaitsForTheNextEvent) {
  const uint32_t w = 0x1000;
  using Calls_ = std::vector<std::string>;
  SetHandler(w, Click, r.appends);
  SetHandler(w, Click, 100000);  // names no routine: skipped
  SetHandler(w, Click, r.a);
  Publish(Click, w, 0);
  EXPECT_EQ(Calls(), (Calls_{"appends", "A"}));
  // Three entries registered above and one appended by the handler.
  EXPECT_EQ(ClickHandlers.size(), 4u);
  Publish(Click, w, 0);
  // The second dispatch covers four entries: it appends a fifth, skips the unknown routine, and
  // runs A and then the C added last time.
  EXPECT_EQ(Calls(), (Calls_{"appends", "A", "C"}));

  // Menu: the second pass counts the list again when it starts.
  SetHandler(w, Menu, r.appends);  // appends {w, HC} during the first pass
  // Window and item are both w, so the same entries match in both passes. The first pass sees one
  // entry, which appends HC; the second counts two and runs both.
  Publish(Menu, w, w);
  EXPECT_EQ(Calls(), (Calls_{"appends", "appends", "C"}));
}

TEST_F(EventsTest, WaitEventPublishesWhatTheDispatchRecorded) {
  uint32_t main = MainWindow;
  struct Case {
    uint32_t msg, wParam, lParam;
    int32_t type;
    uint32_t source, param;
  } cases[] = {
      {WM_NULL, 0, 0, 0, 0, 0},
      {WM_MOVE, 0, 0, 0, 0, 0},
      {WM_CHAR, 'z', 0, Key, main, 'z'},
      {WM_COMMAND, 101, 0, Menu, main, 101},
      {WM_TIMER, 3, 0, Time, main, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg);
    // Stale values, so that the WM_NULL and WM_MOVE rows, which record no event, would publish
    // Click and 9 if WaitEvent did not clear them first.
    PendingEventType = Click;
    PendingEventSource = 9;
    PendingEventParam = 9;  // cleared before the message is taken
    PostMessage(main, c.msg, c.wParam, c.lParam);
    int32_t got = WaitEvent();
    // Positive for any message but WM_QUIT, as with GetMessage.
    EXPECT_GT(got, 0);
    EXPECT_EQ(EventType, c.type);
    EXPECT_EQ(EventSource, c.source);
    EXPECT_EQ(EventParam, c.param);
    // MessageBuffer still holds the message just taken, laid out as a Win32 MSG.
    const MSG* m = reinterpret_cast<const MSG*>(MessageBuffer);
    EXPECT_EQ(m->message, c.msg);
  }

  // A pending restore replaces whatever the dispatch recorded, once.
  PendingRestoreSource = 0x4444;
  // The character would be a Key event. The pending restore replaces its type and source, but the
  // parameter stays that of the key.
  PostMessage(main, WM_CHAR, 'q', 0);
  WaitEvent();
  EXPECT_EQ(EventType, Restore);
  EXPECT_EQ(EventSource, 0x4444u);
  EXPECT_EQ(EventParam, static_cast<uint32_t>('q'));
  EXPECT_EQ(PendingRestoreSource, 0u);
  // A message that records nothing shows that the restore was used up and is not published a
  // second time.
  PostMessage(main, WM_NULL, 0, 0);
  WaitEvent();
  EXPECT_EQ(EventType, 0);

  // With CloseAsEvent set, WM_QUIT comes back as 0 and reaches no window.
  CloseAsEvent = 1;
  // The exit code 3 travels in the message's wParam and is not what WaitEvent returns.
  PostQuitMessage(3);
  EXPECT_EQ(WaitEvent(), 0);
  EXPECT_EQ(EventType, 0);
  EXPECT_EQ(EventSource, 0u);
  EXPECT_EQ(reinterpret_cast<const MSG*>(MessageBuffer)->message, static_cast<UINT>(WM_QUIT));
}

TEST_F(EventsTest, ProcessEventTakesAWaitingMessageOrClearsTheEvent) {
  uint32_t main = MainWindow;
  EXPECT_EQ(IsEventWaiting(), 0);
  // With the queue empty ProcessEvent must return at once and clear these three, or the handlers
  // would run again for an old event.
  EventType = Click;
  EventSource = 5;
  EventParam = 6;
  PendingEventType = Key;
  PendingRestoreSource = 0x4444;
  ProcessEvent();
  EXPECT_EQ(EventType, 0);
  EXPECT_EQ(EventSource, 0u);
  EXPECT_EQ(EventParam, 0u);
  // Nothing was dispatched, so what is pending waits for the next message.
  EXPECT_EQ(PendingEventType, Key);  // neither is touched
  EXPECT_EQ(PendingRestoreSource, 0x4444u);
  // Cleared by hand, because the next message is expected to come out as a plain Key event.
  PendingRestoreSource = 0;

  PostMessage(main, WM_CHAR, 'w', 0);
  EXPECT_NE(IsEventWaiting(), 0);
  EXPECT_NE(IsEventWaiting(), 0);  // looking does not remove it
  ProcessEvent();
  EXPECT_EQ(EventType, Key);
  EXPECT_EQ(EventParam, static_cast<uint32_t>('w'));
  EXPECT_EQ(IsEventWaiting(), 0);
}

uint32_t SeenMouseX = 0;
void OnClick() {
  Note("click");
  // Copied while the handler runs, to show that the mouse position is already set when handlers
  // are called.
  SeenMouseX = EventMouseX;
}

TEST_F(EventsTest, AClickOnTheWindowReachesItsHandlerThroughTheLoop) {
  SetHandler(MainWindow, Click, RegisterRoutine("OnClick", &OnClick));
  // The low word of lParam is x, here 33, and the high word is y, here 20.
  PostMessage(MainWindow, WM_LBUTTONDOWN, MK_LBUTTON, (20u << 16) | 33u);
  WaitEvent();
  ProcessHandlers();
  EXPECT_EQ(Calls(), std::vector<std::string>{"click"});
  EXPECT_EQ(SeenMouseX, 33u);
}

TEST_F(EventsTest, ARealTimerTicksIntoTheTimeHandlersOfItsId) {
  uint32_t main = MainWindow;
  SetHandler(1, Time, r.a);
  // Registered under the window handle, which is not the timer's id, so this one must stay silent.
  SetHandler(main, Time, r.b);
  uint32_t ticks = TimerTicks;
  ::SetTimer(ToHwnd(main), 1, 5, nullptr);
  Calls().clear();
  // Other messages may come before the timer's, so passes that call no handler are allowed. The
  // running timer keeps WaitEvent from blocking for good, and the count bounds the loop if the
  // handler is never reached.
  for (int i = 0; i < 1000 && Calls().empty(); ++i) {
    WaitEvent();
    ProcessHandlers();
  }
  ::KillTimer(ToHwnd(main), 1);
  EXPECT_EQ(EventType, Time);
  EXPECT_EQ(EventSource, main);
  EXPECT_EQ(EventParam, 1u);
  // The loop ends with the first pass that calls a handler, hence exactly one entry.
  EXPECT_EQ(Calls(), std::vector<std::string>{"A"});
  EXPECT_GT(TimerTicks, ticks);
}

TEST_F(EventsTest, TrapMessageAndSetDrawingProcAppendAnything) {
  // Sizes are compared with those at the start, as the lists may already hold entries.
  size_t trapped = TrappedMessages.size(), drawing = DrawingProcs.size();
  TrapMessage(0x9999);
  TrapMessage(0x9999);
  // Unlike SetHandler, a negative routine id is stored as it is and brings no warning.
  SetDrawingProc(7, -5);
  SetDrawingProc(7, -5);
  ASSERT_EQ(TrappedMessages.size(), trapped + 2);
  EXPECT_EQ(TrappedMessages.back(), 0x9999u);
  ASSERT_EQ(DrawingProcs.size(), drawing + 2);
  EXPECT_EQ(DrawingProcs.back().handle, 7u);
  EXPECT_EQ(DrawingProcs.back().routine, -5);
  EXPECT_TRUE(boxes_.calls().empty());
}

// The loops never return: they are watched from outside, in child programs.
TEST(EventLoops, WinMainWithoutAWindowWarnsAndEndsWithCodeZero) {
  // The child is told by its argument which case to play, and is judged by its exit code and by
  // what it prints.
  testsupport::ChildResult r = testsupport::RunChild("child_winmain.exe nowindow");
  EXPECT_EQ(r.exit_code, 0u) << r.output;
  EXPECT_NE(r.output.find("box owner=0 style=0x30 title=[Corvix Warning] "
                          "text=[Maybe you should create a Window first!?\nTerminating!]"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("DeleteObject"), std::string::npos) << r.output;  // CloseApp ran
  EXPECT_EQ(r.output.find("loop returned"), std::string::npos);
}

TEST(EventLoops, ClosingTheMainWindowEndsWinMainThroughCloseApp) {
  testsupport::ChildResult r = testsupport::RunChild("child_winmain.exe close");
  // Separates a loop that never ended from one that ended with the wrong code.
  EXPECT_FALSE(r.timed_out);
  EXPECT_EQ(r.exit_code, 0u) << r.output;
  EXPECT_NE(r.output.find("DeleteObject"), std::string::npos) << r.output;
  // The program ends without its Close handler being run, and the next check shows that no message
  // box came up either.
  EXPECT_EQ(r.output.find("close handler"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("box"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("loop returned"), std::string::npos);
}

TEST(EventLoops, WithCloseAsEventAQuitEndsWinMainWithoutHandlers) {
  testsupport::ChildResult r = testsupport::RunChild("child_winmain.exe quit");
  EXPECT_FALSE(r.timed_out);
  EXPECT_EQ(r.exit_code, 0u) << r.output;
  EXPECT_NE(r.output.find("DeleteObject"), std::string::npos) << r.output;
  // A quit ends the loop before handlers are dispatched, so even a Default handler must leave no
  // trace.
  EXPECT_EQ(r.output.find("default handler"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("loop returned"), std::string::npos);
}

TEST(EventLoops, WinGameRunsTheIdleHandlersOnEveryEmptyPass) {
  testsupport::ChildResult r = testsupport::RunChild("child_winmain.exe game");
  EXPECT_FALSE(r.timed_out);
  // Code 5 can come from the handler alone, so it shows that idle passes reach the Default
  // handlers of source 0 and that CloseApp ends the program from inside one.
  EXPECT_EQ(r.exit_code, 5u) << r.output;  // the idle handler's CloseApp(5)
  EXPECT_NE(r.output.find("idle 5"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("loop returned"), std::string::npos);
}

}  // namespace
