// Receiving strings from other programs (WM_COPYDATA) in the main window
// procedure: from this process, and from a second real process.
#include <atomic>
#include <cstring>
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

  bool NullPosted() {
    MSG m;
    bool found = false;
    while (PeekMessageA(&m, ToHwnd(MainWindow), WM_NULL, WM_NULL, PM_REMOVE)) found = true;
    return found;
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
    EXPECT_EQ(SendBlock(IpcStringMagic, static_cast<uint32_t>(c.bytes.size()), src.data), 1);
    EXPECT_EQ(PendingEventType, Ipc);
    EXPECT_EQ(PendingEventSource, MainWindow);
    EXPECT_EQ(PendingEventParam, IpcStringMagic);
    EXPECT_EQ(IpcMessageKind, IpcStringMagic);
    EXPECT_EQ(IpcSender, 0x3333u);
    EXPECT_NE(std::memchr(IpcTextBuffer, 0, c.bytes.size() + 1), nullptr);  // terminated
    EXPECT_EQ(IPC_RecString(), c.text);
    EXPECT_TRUE(NullPosted());  // ends the event loop's wait
  }
  // The rest of the buffer keeps what it held; a block without a zero of its
  // own gets one after it.
  std::memset(IpcTextBuffer, 'q', IpcBufferSize);
  GuardedSource terminated(std::string("xy\0", 3));
  SendBlock(IpcStringMagic, 3, terminated.data);
  EXPECT_EQ(IpcTextBuffer[3], 'q');
  GuardedSource bare(std::string("abc"));
  SendBlock(IpcStringMagic, 3, bare.data);
  EXPECT_EQ(IpcTextBuffer[3], 0);
  EXPECT_EQ(IpcTextBuffer[4], 'q');
  EXPECT_EQ(IpcTextBuffer[IpcBufferSize - 1], 'q');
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
  while (!done) {
    WaitEvent();
    ProcessHandlers();
  }
  child.join();
  return result;
}

std::vector<std::string> Received;
uint32_t ReceivedFrom = 0;
void OnIpc() {
  Received.push_back(IPC_RecString());
  ReceivedFrom = IpcSender;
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

TEST_F(IpcTest, AMessageQueuedAheadOfTheWakeUpReplacesTheIpcEvent) {
  PostMessage(MainWindow, WM_CHAR, 'k', 0);
  std::atomic<bool> done{false};
  testsupport::ChildResult result;
  std::thread child([&] {
    result = testsupport::RunChild("child_ipc_sender.exe one " + std::to_string(MainWindow) +
                                   " overtaken");
    done = true;
  });
  // Wait until the string is being sent, then take the next message.
  for (int i = 0; i < 20000 && !(HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE); ++i)
    ::Sleep(1);
  WaitEvent();
  EXPECT_EQ(EventType, Key);  // the Ipc event was recorded, then overwritten
  EXPECT_EQ(IpcMessageKind, IpcStringMagic);
  EXPECT_EQ(IPC_RecString(), "overtaken");
  WaitEvent();  // the wake-up message itself records nothing
  EXPECT_EQ(EventType, 0);
  child.join();
  EXPECT_EQ(result.exit_code, 0u) << result.output;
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
