// Receiving strings from other programs (WM_COPYDATA) in the main window
// procedure: from this process, and from a second real process.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <sstream>
#include <thread>

#include "../children/ipc_blocks.h"
#include "child.h"
#include "events_fixture.h"

using namespace evtest;

namespace {

constexpr uint32_t kPage = 4096;

// The receive buffer placed between two pages that may not be touched, so
// that any access outside its 8192 bytes ends the test program.
struct GuardedReceiveBuffer {
  uint8_t* base = nullptr;
  uint8_t* saved = IpcTextBuffer;
  GuardedReceiveBuffer() {
    base = static_cast<uint8_t*>(
        VirtualAlloc(nullptr, 4 * kPage, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD old;
    VirtualProtect(base, kPage, PAGE_NOACCESS, &old);
    VirtualProtect(base + 3 * kPage, kPage, PAGE_NOACCESS, &old);
    IpcTextBuffer = base + kPage;
    std::memset(IpcTextBuffer, 0x5A, IpcBufferSize);
  }
  ~GuardedReceiveBuffer() {
    IpcTextBuffer = saved;
    VirtualFree(base, 0, MEM_RELEASE);
  }
};

// A block of bytes that ends exactly where an untouchable page begins, so
// that reading one byte past it ends the test program.
struct GuardedSource {
  uint8_t* base = nullptr;
  uint8_t* data = nullptr;
  explicit GuardedSource(const std::string& bytes) {
    uint32_t pages = static_cast<uint32_t>(bytes.size() / kPage) + 2;
    base = static_cast<uint8_t*>(
        VirtualAlloc(nullptr, pages * kPage, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD old;
    VirtualProtect(base + (pages - 1) * kPage, kPage, PAGE_NOACCESS, &old);
    data = base + (pages - 1) * kPage - bytes.size();
    std::memcpy(data, bytes.data(), bytes.size());
  }
  ~GuardedSource() { VirtualFree(base, 0, MEM_RELEASE); }
};

class IpcTest : public ::testing::Test {
 protected:
  void SetUp() override { PumpMessages(); }

  // Sends WM_COPYDATA from this thread: the window procedure runs at once.
  int32_t SendBlock(uint32_t kind, uint32_t size, const void* data, uint32_t sender = 0x3333) {
    COPYDATASTRUCT cds;
    cds.dwData = kind;
    cds.cbData = size;
    cds.lpData = const_cast<void*>(data);
    return SendMessage(MainWindow, WM_COPYDATA, sender, ToNumber(&cds));
  }

  bool NullWaiting() {
    MSG m;
    return PeekMessageA(&m, ToHwnd(MainWindow), WM_NULL, WM_NULL, PM_NOREMOVE) != 0;
  }

  bool NullPosted() {
    MSG m;
    bool found = false;
    while (PeekMessageA(&m, ToHwnd(MainWindow), WM_NULL, WM_NULL, PM_REMOVE)) found = true;
    return found;
  }

  // Takes every message off this thread's queue, dispatching each, and gives
  // how many were the toolkit's wake-up for waiting strings.
  int QueuedWakeUps() {
    int n = 0;
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) continue;
      if (m.hwnd == ToHwnd(MainWindow) && m.message == WM_NULL && m.wParam == 0 && m.lParam == 0)
        ++n;
      DispatchMessageA(&m);
    }
    return n;
  }

  // Fills the waiting strings up to `room` short of their limit, posting
  // nothing.
  void FillWaitingStrings(size_t room = 0) {
    while (WaitingStrings.size() + room < WaitingStringLimit) {
      std::string text =
          ipcblocks::NumberedText('z', static_cast<uint32_t>(WaitingStrings.size() + 1));
      AcceptString(reinterpret_cast<const uint8_t*>(text.c_str()),
                   static_cast<uint32_t>(text.size() + 1), MainWindow);
    }
  }

  void DropWaitingStrings() {
    WaitingStrings.clear();
    WaitingBytes = 0;
    PumpMessages();
  }

  uint32_t main_ = MainWin();
  StateGuard guard;
  GuardedReceiveBuffer buffer;
};

TEST_F(IpcTest, AStringOfUpTo8191BytesIsAcceptedAndAlwaysTerminated) {
  struct Case {
    std::string bytes;
    std::string text;  // what IPC_RecString reads back
  } cases[] = {
      {std::string("hello\0", 6), "hello"},
      {std::string(8190, 'a') + '\0', std::string(8190, 'a')},
      {std::string(8191, 'b'), std::string(8191, 'b')},  // no zero of its own
      {std::string("abc"), "abc"},
      {std::string(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    GuardedSource src(c.bytes);
    ClearPending();
    IpcMessageKind = 7;
    std::memcpy(IpcTextBuffer, "before", 7);
    EXPECT_EQ(SendBlock(IpcStringMagic, static_cast<uint32_t>(c.bytes.size()), src.data), 1);
    // Taken in, but published only by the event loop: until then the text,
    // the kind and the pending event are as they were.
    EXPECT_EQ(PendingEventType, 0);
    EXPECT_EQ(IpcMessageKind, 7u);
    EXPECT_EQ(IPC_RecString(), "before");
    EXPECT_TRUE(NullWaiting());  // ends the event loop's wait
    EXPECT_NE(WaitEvent(), 0);
    EXPECT_EQ(EventType, Ipc);
    EXPECT_EQ(EventSource, MainWindow);
    EXPECT_EQ(EventParam, IpcStringMagic);
    EXPECT_EQ(IpcMessageKind, IpcStringMagic);
    EXPECT_EQ(IpcSender, 0x3333u);
    EXPECT_NE(std::memchr(IpcTextBuffer, 0, c.bytes.size() + 1), nullptr);  // terminated
    EXPECT_EQ(IPC_RecString(), c.text);
    EXPECT_TRUE(WaitingStrings.empty());
  }
  // The rest of the buffer keeps what it held; a block without a zero of its
  // own gets one after it.
  std::memset(IpcTextBuffer, 'q', IpcBufferSize);
  GuardedSource terminated(std::string("xy\0", 3));
  SendBlock(IpcStringMagic, 3, terminated.data);
  WaitEvent();
  EXPECT_EQ(IpcTextBuffer[3], 'q');
  GuardedSource bare(std::string("abc"));
  SendBlock(IpcStringMagic, 3, bare.data);
  WaitEvent();
  EXPECT_EQ(IpcTextBuffer[3], 0);
  EXPECT_EQ(IpcTextBuffer[4], 'q');
  EXPECT_EQ(IpcTextBuffer[IpcBufferSize - 1], 'q');
}

// Strings that come faster than the loop publishes them wait, each to be the
// current event of a cycle of its own, in the order they came; a message that
// records an event of its own goes first and takes none of them with it.
std::vector<std::string> Handled;
std::vector<uint32_t> HandledFrom;
void OnQueuedIpc() {
  // A string that arrives while the handler runs changes nothing it reads.
  static const char late[] = "late";
  COPYDATASTRUCT cds{IpcStringMagic, sizeof late, const_cast<char*>(late)};
  if (Handled.empty()) SendMessage(MainWindow, WM_COPYDATA, 0x4444, ToNumber(&cds));
  Handled.push_back(IPC_RecString());
  HandledFrom.push_back(IpcSender);
  EXPECT_EQ(IpcMessageKind, IpcStringMagic);
}

TEST_F(IpcTest, EveryStringIsPublishedOnceInOrderWhateverArrivesMeanwhile) {
  SetHandler(MainWindow, Ipc, RegisterRoutine("OnQueuedIpc", &OnQueuedIpc));
  Handled.clear();
  HandledFrom.clear();
  GuardedSource one(std::string("one\0", 4)), two(std::string("two\0", 4));
  SendBlock(IpcStringMagic, 4, one.data, 0x1111);
  PostMessage(MainWindow, WM_CHAR, 'k', 0);  // queued ahead of the second wake-up
  SendBlock(IpcStringMagic, 4, two.data, 0x2222);
  std::vector<int32_t> events;
  MSG m;
  for (int i = 0; i < 8 && (PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE) || !WaitingStrings.empty());
       ++i) {
    WaitEvent();
    events.push_back(EventType);
    ProcessHandlers();
  }
  EXPECT_EQ(Handled, (std::vector<std::string>{"one", "two", "late"}));
  EXPECT_EQ(HandledFrom, (std::vector<uint32_t>{0x1111, 0x2222, 0x4444}));
  EXPECT_EQ(std::count(events.begin(), events.end(), Key), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), Ipc), 3);
}

// A string whose wake-up another loop took is still published, and the loop
// does not wait for a message to come first.
TEST_F(IpcTest, AWaitingStringNeedsNoMessageOfItsOwn) {
  GuardedSource src(std::string("alone\0", 6));
  SendBlock(IpcStringMagic, 6, src.data);
  PumpMessages();  // takes the wake-up
  ASSERT_FALSE(NullWaiting());
  // A loop of the program's own that asks before it waits sees it too.
  EXPECT_NE(IsEventWaiting(), 0);
  // Should the loop wait for a message after all, a timer ends the wait.
  SetTimer(ToHwnd(MainWindow), 77, 2000, nullptr);
  WaitEvent();
  KillTimer(ToHwnd(MainWindow), 77);
  EXPECT_EQ(EventType, Ipc);
  EXPECT_EQ(IPC_RecString(), "alone");
  // The loop that never blocks publishes it as well.
  SendBlock(IpcStringMagic, 6, src.data);
  PumpMessages();
  ProcessEvent();
  EXPECT_EQ(EventType, Ipc);
  ProcessEvent();
  EXPECT_EQ(EventType, 0);
}

// Memory stays bounded: once the waiting strings are full the next one is
// answered 0, and taken again as soon as one was published.
TEST_F(IpcTest, TheWaitingStringsAreBounded) {
  std::string longest(8191, 'w');
  GuardedSource big(longest), small(std::string("s\0", 2));
  int32_t accepted = 0;
  while (accepted < 100000 && SendBlock(IpcStringMagic, 8191, big.data) == 1) ++accepted;
  EXPECT_EQ(static_cast<size_t>(accepted), WaitingByteLimit / 8191);
  EXPECT_EQ(SendBlock(IpcStringMagic, 2, small.data), 1);  // room left for a short one
  EXPECT_EQ(SendBlock(IpcStringMagic, 8191, big.data), 0);
  WaitingStrings.clear();
  WaitingBytes = 0;
  for (accepted = 0; accepted < 100000 && SendBlock(IpcStringMagic, 2, small.data) == 1;)
    ++accepted;
  EXPECT_EQ(static_cast<size_t>(accepted), WaitingStringLimit);
  PumpMessages();
  WaitEvent();
  EXPECT_EQ(EventType, Ipc);
  EXPECT_EQ(SendBlock(IpcStringMagic, 2, small.data), 1);
  WaitingStrings.clear();
  WaitingBytes = 0;
  PumpMessages();
}

std::vector<std::string> Received;
uint32_t ReceivedFrom = 0;
void OnIpc() {
  Received.push_back(IPC_RecString());
  ReceivedFrom = IpcSender;
}

enum class Loop { Blocking, NonBlocking };  // WinMain's cycle, WinGame's cycle

// A string taken in queues the one wake-up that the waiting strings share; a
// string refused because they are full posts nothing, however often it comes.
TEST_F(IpcTest, WaitingStringsQueueOneWakeUpAndARefusedStringNone) {
  struct Case {
    size_t accepted, refused;
    int wakeUps;
  } cases[] = {{3, 0, 1}, {0, 5, 0}, {2, 4, 1}};
  GuardedSource src(std::string("w\0", 2));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.accepted << " accepted, " << c.refused << " refused");
    DropWaitingStrings();
    FillWaitingStrings(c.accepted);
    for (size_t i = 0; i < c.accepted; ++i) EXPECT_EQ(SendBlock(IpcStringMagic, 2, src.data), 1);
    for (size_t i = 0; i < c.refused; ++i) EXPECT_EQ(SendBlock(IpcStringMagic, 2, src.data), 0);
    EXPECT_EQ(QueuedWakeUps(), c.wakeUps);
  }
  DropWaitingStrings();
}

// A program's own message that records nothing is a cycle of event 0 like
// any other; the strings that wait come with their wake-up after it.
TEST_F(IpcTest, AProgramsOwnMessageThatRecordsNothingGivesNoEvent) {
  SetHandler(MainWindow, Ipc, RegisterRoutine("OnIpc", &OnIpc));
  struct Case {
    uint32_t message, wParam;
  } cases[] = {{WM_APP, 0}, {WM_APP + 7, 3}, {WM_NULL, 1}};
  GuardedSource one(std::string("one\0", 4)), two(std::string("two\0", 4));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    PumpMessages();
    Received.clear();
    PostMessage(MainWindow, c.message, c.wParam, 0);
    SendBlock(IpcStringMagic, 4, one.data);
    SendBlock(IpcStringMagic, 4, two.data);
    std::vector<int32_t> events;
    for (int i = 0; i < 3 && IsEventWaiting() != 0; ++i) {
      WaitEvent();
      events.push_back(EventType);
      EXPECT_EQ(EventSource, i == 0 ? 0u : MainWindow);
      ProcessHandlers();
    }
    EXPECT_EQ(events, (std::vector<int32_t>{0, Ipc, Ipc}));
    EXPECT_EQ(Received, (std::vector<std::string>{"one", "two"}));
  }
}

// Another loop (a message box's, a menu's, the program's own) dispatched the
// wake-up, and a timer is due on every cycle because its handler takes longer
// than its period: the strings still come within a few cycles, in both loops.
void OnSlowTick() { ::Sleep(30); }

// Shows a real message box, which another thread closes a moment later: its
// modal loop dispatches whatever is queued meanwhile.
void RunRealMessageBox() {
  std::string title = "Strings wait " + std::to_string(GetCurrentProcessId());
  std::atomic<bool> closed{false};
  std::thread closer([&] {
    while (!closed) {
      ::Sleep(50);
      if (HWND box = FindWindowA("#32770", title.c_str())) PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
  });
  MessageBoxA(ToHwnd(MainWindow), "A string waits", title.c_str(), MB_OK);
  closed = true;
  closer.join();
}

TEST_F(IpcTest, AStringWhoseWakeUpAnotherLoopTookComesBeforeADueTimer) {
  SetHandler(MainWindow, Ipc, RegisterRoutine("OnIpc", &OnIpc));
  SetHandler(78, Time, RegisterRoutine("OnSlowTick", &OnSlowTick));
  GuardedSource t1(std::string("t1\0", 3)), t2(std::string("t2\0", 3)), t3(std::string("t3\0", 3));
  struct Case {
    const char* what;
    Loop loop;
    void (*otherLoop)();  // takes the wake-up
  } cases[] = {
      {"blocking, a loop of the program's own", Loop::Blocking, &PumpMessages},
      {"non-blocking, a loop of the program's own", Loop::NonBlocking, &PumpMessages},
      {"blocking, a real message box", Loop::Blocking, &RunRealMessageBox},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Received.clear();
    for (const GuardedSource* s : {&t1, &t2, &t3}) SendBlock(IpcStringMagic, 3, s->data);
    c.otherLoop();
    EXPECT_EQ(WaitingStrings.size(), 3u);
    SetTimer(ToHwnd(MainWindow), 78, 10, nullptr);
    ::Sleep(30);  // the timer is due before the first cycle
    int cycles = 0;
    for (; cycles < 100 && Received.size() < 3; ++cycles) {
      if (c.loop == Loop::Blocking)
        WaitEvent();
      else
        ProcessEvent();
      ProcessHandlers();
    }
    KillTimer(ToHwnd(MainWindow), 78);
    EXPECT_EQ(Received, (std::vector<std::string>{"t1", "t2", "t3"}));
    EXPECT_LE(cycles, 6);
    PumpMessages();
  }
}

// A loop of the program's own that asks IsEventWaiting before it takes a
// message never blocks on a yes, and hands out every string that waits.
TEST_F(IpcTest, IsEventWaitingAnswersWhetherAMessageWaitsAndItsStringsComeOut) {
  SetHandler(MainWindow, Ipc, RegisterRoutine("OnIpc", &OnIpc));
  Received.clear();
  GuardedSource a(std::string("a\0", 2)), b(std::string("b\0", 2));
  SendBlock(IpcStringMagic, 2, a.data);
  SendBlock(IpcStringMagic, 2, b.data);
  PumpMessages();  // another loop takes the wake-up
  // Should the loop block after all, a message ends its wait three seconds on.
  std::atomic<bool> finished{false}, fired{false};
  HWND main = ToHwnd(MainWindow);
  std::thread watchdog([&] {
    for (int i = 0; i < 300 && !finished; ++i) ::Sleep(10);
    if (!finished) {
      fired = true;
      PostMessageA(main, WM_APP + 9, 0, 0);
    }
  });
  EXPECT_NE(IsEventWaiting(), 0);
  EXPECT_NE(GetMessage(), 0);  // takes the new wake-up, and drops it undispatched
  for (int i = 0; i < 10 && IsEventWaiting() != 0; ++i) {
    WaitEvent();
    ProcessHandlers();
  }
  finished = true;
  watchdog.join();
  EXPECT_FALSE(fired) << "GetMessage blocked after IsEventWaiting answered yes";
  EXPECT_EQ(Received, (std::vector<std::string>{"a", "b"}));
  PumpMessages();
  EXPECT_EQ(IsEventWaiting(), 0);  // nothing waits, no string either
}

TEST_F(IpcTest, ABlockTooLongForTheBufferIsAnsweredZeroAndLeavesNoTrace) {
  std::string big(9000, 'z');
  GuardedSource src(big);
  GuardedSource small(std::string("tiny\0", 5));
  std::memcpy(IpcTextBuffer, "kept", 5);
  struct Case {
    uint32_t size;
    const void* data;
  } cases[] = {
      {8192, src.data + big.size() - 8192},
      {8193, src.data + big.size() - 8193},
      {9000, src.data},
      {0xFFFFFFFFu, small.data},  // cbData + 1 wraps to 0 in 32 bits
      {0x80000000u, small.data},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    IpcMessageKind = 7;
    IpcSender = 7;
    ClearPending();
    EXPECT_EQ(SendBlock(IpcStringMagic, c.size, c.data), 0);
    EXPECT_EQ(IpcMessageKind, 0u);
    EXPECT_EQ(IpcSender, 0u);
    EXPECT_EQ(PendingEventType, 0);
    EXPECT_FALSE(NullPosted());
    EXPECT_EQ(IPC_RecString(), "kept");
  }
}

TEST_F(IpcTest, AnotherKindOfBlockGoesToTheDefaultProcedure) {
  GuardedSource src(std::string("0123456789"));
  std::memcpy(IpcTextBuffer, "kept", 5);
  IpcMessageKind = 7;
  IpcSender = 7;
  ClearPending();
  COPYDATASTRUCT cds{0x12345678, 10, src.data};
  int32_t expected = static_cast<int32_t>(
      DefWindowProcA(ToHwnd(MainWindow), WM_COPYDATA, 0x3333, reinterpret_cast<LPARAM>(&cds)));
  EXPECT_EQ(SendBlock(0x12345678, 10, src.data), expected);
  EXPECT_EQ(IpcMessageKind, 0u);
  EXPECT_EQ(IpcSender, 0u);
  EXPECT_EQ(PendingEventType, 0);
  EXPECT_TRUE(NullPosted());  // posted before the kind is looked at
  EXPECT_EQ(IPC_RecString(), "kept");

  // A block without a record is not read at all.
  EXPECT_EQ(SendMessage(MainWindow, WM_COPYDATA, 1, 0), 0);
  EXPECT_EQ(PendingEventType, 0);
}

// Runs a child program while this thread runs the event loop, so that the
// strings it sends are received the way a program built on the toolkit
// receives them.
testsupport::ChildResult RunWhileLooping(const std::string& command) {
  std::atomic<bool> done{false};
  testsupport::ChildResult result;
  HWND main = ToHwnd(MainWindow);
  std::thread child([&] {
    result = testsupport::RunChild(command);
    done = true;
    PostMessageA(main, WM_NULL, 0, 0);
  });
  while (!done || !WaitingStrings.empty()) {
    WaitEvent();
    ProcessHandlers();
  }
  child.join();
  return result;
}

TEST_F(IpcTest, AStringFromAnotherProgramArrivesAsAnIpcEvent) {
  SetHandler(MainWindow, Ipc, RegisterRoutine("OnIpc", &OnIpc));
  // A title of its own, so that the sender finds this window and no other.
  std::string title = "IpcReceiver" + std::to_string(GetCurrentProcessId());
  SetWindowTextA(ToHwnd(MainWindow), title.c_str());
  Received.clear();
  testsupport::ChildResult r =
      RunWhileLooping("child_ipc_sender.exe title " + title + " Greetings-from-afar");
  SetWindowTextA(ToHwnd(MainWindow), "Events");
  EXPECT_EQ(r.exit_code, 0u) << r.output;
  ASSERT_EQ(Received, std::vector<std::string>{"Greetings-from-afar"}) << r.output;
  std::istringstream out(r.output);
  std::string word;
  uint32_t sender = 0;
  out >> word >> sender;
  EXPECT_EQ(word, "sender");
  EXPECT_EQ(ReceivedFrom, sender);  // the sending program's main window
  EXPECT_NE(sender, 0u);
}

TEST_F(IpcTest, TheSizeLimitHoldsAcrossProcesses) {
  testsupport::ChildResult r =
      RunWhileLooping("child_ipc_sender.exe limits " + std::to_string(MainWindow));
  EXPECT_EQ(r.exit_code, 0u) << r.output;
  EXPECT_NE(r.output.find("8192 0"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("other 0"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("8191 1"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("unterminated 1"), std::string::npos) << r.output;
  EXPECT_EQ(IPC_RecString(), std::string(8191, 'b'));
}

// Runs the sending program once, from a thread of its own, to send one text
// to this program's main window; done is set when it has ended.
std::thread SendOneFromAnotherProgram(const std::string& text, testsupport::ChildResult& result,
                                      std::atomic<bool>& done) {
  std::string command = "child_ipc_sender.exe one " + std::to_string(MainWindow) + " " + text;
  return std::thread([command, &result, &done] {
    result = testsupport::RunChild(command);
    done = true;
  });
}

TEST_F(IpcTest, AMessageQueuedAheadOfTheWakeUpDoesNotTakeTheStringsPlace) {
  PostMessage(MainWindow, WM_CHAR, 'k', 0);
  std::atomic<bool> done{false};
  testsupport::ChildResult result;
  std::thread child = SendOneFromAnotherProgram("overtaken", result, done);
  // Take in the messages sent to this thread, but no posted one, until this
  // test's own string has come (a message of someone else's may come first).
  for (int i = 0; i < 20000 && WaitingStrings.empty(); ++i) {
    MSG m;
    PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    ::Sleep(1);
  }
  if (WaitingStrings.size() != 1u) {
    child.join();  // a thread left joinable would end the whole test program
    FAIL() << WaitingStrings.size() << " strings wait; expected 1";
  }
  WaitEvent();
  EXPECT_EQ(EventType, Key);  // the message ahead keeps its own event
  WaitEvent();                // the wake-up publishes the string
  EXPECT_EQ(EventType, Ipc);
  EXPECT_EQ(IpcMessageKind, IpcStringMagic);
  EXPECT_EQ(IPC_RecString(), "overtaken");
  child.join();
  EXPECT_EQ(result.exit_code, 0u) << result.output;
}

// Strings from programs that send while this one runs its loop: every one
// counted, in each sender's order, none damaged.
struct Tally {
  std::map<char, uint32_t> last;  // the last number seen from each sender
  int received = 0, misordered = 0, damaged = 0;
  bool answer = false;  // IPC_Ack to the sender from inside the handler
  DWORD busy = 0;       // milliseconds the handler takes besides
} Count;

void OnCountedIpc() {
  std::string s = IPC_RecString();
  uint32_t from = IpcSender;
  char tag = 0;
  uint32_t i = 0;
  if (!ipcblocks::ParseNumberedText(s, tag, i)) {
    ++Count.damaged;
  } else {
    if (i != Count.last[tag] + 1) ++Count.misordered;
    Count.last[tag] = i;
    ++Count.received;
  }
  if (Count.answer) IPC_Ack(from);
  if (Count.busy) ::Sleep(Count.busy);
}

// Runs the sender programs at once, each from a thread of its own, while this
// thread runs the cycle of one of the event loops, until every sender has
// ended and no string waits.
std::vector<testsupport::ChildResult> RunSenders(const std::vector<std::string>& commands,
                                                 Loop loop) {
  std::vector<testsupport::ChildResult> results(commands.size());
  std::atomic<size_t> running{commands.size()};
  std::vector<std::thread> threads;
  HWND main = ToHwnd(MainWindow);
  for (size_t k = 0; k < commands.size(); ++k) {
    threads.emplace_back([&, k] {
      results[k] = testsupport::RunChild(commands[k]);
      --running;
      PostMessageA(main, WM_NULL, 0, 0);
    });
  }
  while (running > 0 || !WaitingStrings.empty()) {
    if (loop == Loop::Blocking)
      WaitEvent();
    else
      ProcessEvent();
    ProcessHandlers();
  }
  for (std::thread& t : threads) t.join();
  return results;
}

TEST_F(IpcTest, EveryStringFromOtherProgramsReachesTheHandlerInBothLoops) {
  SetHandler(MainWindow, Ipc, RegisterRoutine("OnCountedIpc", &OnCountedIpc));
  struct Case {
    const char* what;
    Loop loop;
    const char* mode;  // of the sending program
    int senders;
    int count;  // strings from each
    bool answer;
    DWORD busy;
  } cases[] = {
      {"blocking loop, request and answer", Loop::Blocking, "ask", 1, 20, true, 0},
      {"non-blocking loop, request and answer", Loop::NonBlocking, "ask", 1, 20, true, 0},
      {"blocking loop, burst", Loop::Blocking, "burst", 1, 2000, false, 0},
      {"non-blocking loop, burst", Loop::NonBlocking, "burst", 1, 2000, false, 0},
      {"blocking loop, burst answered at once", Loop::Blocking, "burst", 1, 1000, true, 0},
      {"blocking loop, three senders", Loop::Blocking, "burst", 3, 1500, false, 0},
      {"non-blocking loop, three senders", Loop::NonBlocking, "burst", 3, 1500, false, 0},
      {"blocking loop, three senders, busy handler", Loop::Blocking, "burst", 3, 300, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Count = Tally{};
    Count.answer = c.answer;
    Count.busy = c.busy;
    std::vector<std::string> commands;
    for (int k = 0; k < c.senders; ++k)
      commands.push_back("child_ipc_sender.exe " + std::string(c.mode) + " " +
                         std::to_string(MainWindow) + " " + std::string(1, 'a' + k) + " " +
                         std::to_string(c.count));
    std::vector<testsupport::ChildResult> results = RunSenders(commands, c.loop);
    for (const testsupport::ChildResult& r : results) {
      EXPECT_EQ(r.exit_code, 0u) << r.output;
      if (c.answer && std::string(c.mode) == "ask") {
        EXPECT_NE(r.output.find("answered " + std::to_string(c.count)), std::string::npos)
            << r.output;
      }
    }
    EXPECT_EQ(Count.received, c.senders * c.count);
    EXPECT_EQ(Count.misordered, 0);
    EXPECT_EQ(Count.damaged, 0);
  }
}

// A receiver whose waiting strings are full answers 0; the sending program
// sends again until the strings are taken, so that nothing it sent is lost.
TEST_F(IpcTest, ASenderWaitsWhileTheReceiverIsFull) {
  SetHandler(MainWindow, Ipc, RegisterRoutine("OnCountedIpc", &OnCountedIpc));
  Count = Tally{};
  FillWaitingStrings();
  ASSERT_EQ(WaitingStrings.size(), WaitingStringLimit);
  HWND main = ToHwnd(MainWindow);
  std::atomic<bool> done{false};
  testsupport::ChildResult result;
  std::thread child([&] {
    result = testsupport::RunChild("child_ipc_sender.exe burst " + std::to_string(MainWindow) +
                                   " a 50");
    done = true;
    PostMessageA(main, WM_NULL, 0, 0);
  });
  // Answer the sender's messages for a while without taking any string: every
  // one it sends meanwhile finds the receiver full.
  for (DWORD end = GetTickCount() + 1500; GetTickCount() < end && !done;) {
    MSG m;
    PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    ::Sleep(1);
  }
  while (!done || !WaitingStrings.empty()) {
    WaitEvent();
    ProcessHandlers();
  }
  child.join();
  EXPECT_EQ(result.exit_code, 0u) << result.output;
  EXPECT_EQ(Count.received, static_cast<int>(WaitingStringLimit) + 50);
  EXPECT_EQ(Count.last['a'], 50u);
  EXPECT_EQ(Count.misordered, 0);
}

// A receiver that stays full holds a sending program about five seconds by
// the clock, however long each try takes, and its refused string leaves no
// message in the receiver's queue.
TEST_F(IpcTest, ASenderGivesUpOnAReceiverThatStaysFullAfterAboutFiveSeconds) {
  FillWaitingStrings();
  PumpMessages();
  std::atomic<bool> done{false};
  testsupport::ChildResult result;
  std::thread child = SendOneFromAnotherProgram("refused", result, done);
  // Answer the messages sent to this thread every 4 ms, taking no string.
  while (!done) {
    MSG m;
    PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    ::Sleep(4);
  }
  child.join();
  EXPECT_EQ(result.exit_code, 0u) << result.output;
  std::istringstream out(result.output);
  std::string sent, in;
  int held = -1;
  out >> sent >> in >> held;
  EXPECT_EQ(sent + " " + in, "sent in") << result.output;
  EXPECT_GE(held, 4000) << result.output;
  EXPECT_LE(held, 8000) << result.output;
  EXPECT_EQ(WaitingStrings.size(), WaitingStringLimit);  // the string was given up
  EXPECT_EQ(QueuedWakeUps(), 0);
  DropWaitingStrings();
}

struct FuzzState {
  uint32_t seed = 0;
  int verified = 0, mismatched = 0;
} Fuzz;

// Every Ipc event: the buffer holds the block whose index came as wParam, and
// a zero ends the text at the latest right after the block.
void OnFuzzIpc() {
  if (IpcSender == 0) return;
  ipcblocks::Block b = ipcblocks::MakeBlock(Fuzz.seed, IpcSender);
  size_t n = b.bytes.size();
  bool same = n < IpcBufferSize && std::memcmp(IpcTextBuffer, b.bytes.data(), n) == 0 &&
              std::memchr(IpcTextBuffer, 0, n + 1) != nullptr;
  ++(same ? Fuzz.verified : Fuzz.mismatched);
}

TEST_F(IpcTest, RandomBlocksFromAnotherProgramNeverReachOutsideTheBuffer) {
  SetHandler(MainWindow, Ipc, RegisterRoutine("OnFuzzIpc", &OnFuzzIpc));
  const uint32_t count = 300;
  for (uint32_t seed : {1u, 20240611u}) {
    SCOPED_TRACE(seed);
    Fuzz = FuzzState{};
    Fuzz.seed = seed;
    testsupport::ChildResult r = RunWhileLooping("child_ipc_sender.exe fuzz " +
                                                 std::to_string(MainWindow) + " " +
                                                 std::to_string(seed) + " " +
                                                 std::to_string(count));
    EXPECT_EQ(r.exit_code, 0u);
    std::istringstream out(r.output);
    uint32_t answered = 0;
    std::string index;
    int32_t answer;
    while (out >> index && index != "done") {
      out >> answer;
      uint32_t i = static_cast<uint32_t>(std::stoul(index));
      ipcblocks::Block b = ipcblocks::MakeBlock(seed, i);
      EXPECT_EQ(answer, ipcblocks::ExpectedAnswer(b))
          << "block " << i << " of " << b.bytes.size() << " bytes, kind " << b.kind;
      ++answered;
    }
    EXPECT_EQ(answered, count) << r.output;
    EXPECT_EQ(Fuzz.mismatched, 0);
    EXPECT_GT(Fuzz.verified, 0);
  }
}

}  // namespace
