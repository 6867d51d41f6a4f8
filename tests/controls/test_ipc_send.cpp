// Strings sent to other programs: the WM_COPYDATA that IPC_SendString sends,
// seen by a probe window, by the program's own main window, and by a second
// real program built on the toolkit.
#include <cstring>
#include <thread>

#include "child.h"
#include "services_fixture.h"

using namespace svctest;

namespace {

struct CopyData {
  uint32_t sender = 0, kind = 0, size = 0;
  std::string bytes;
};
std::vector<CopyData> Received;

LRESULT CALLBACK ProbeProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_COPYDATA) {
    const COPYDATASTRUCT* cds = reinterpret_cast<const COPYDATASTRUCT*>(l);
    CopyData d{static_cast<uint32_t>(w), static_cast<uint32_t>(cds->dwData), cds->cbData, {}};
    if (cds->lpData) d.bytes.assign(static_cast<const char*>(cds->lpData), cds->cbData);
    Received.push_back(d);
    return 1;
  }
  return DefWindowProcA(h, msg, w, l);
}

// A top-level window outside the toolkit that records every WM_COPYDATA.
uint32_t Probe() {
  static HWND probe = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &ProbeProc;
    wc.lpszClassName = "CorvixIpcProbe";
    RegisterClassA(&wc);
    return CreateWindowExA(0, "CorvixIpcProbe", "probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           nullptr, nullptr);
  }();
  return ToNumber(probe);
}

// A text of n bytes that shows where a byte went missing or moved.
std::string Pattern(size_t n) {
  std::string s(n, 0);
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
  return s;
}

class IpcTest : public testing::Test {
 protected:
  void SetUp() override {
    MainWin();
    Probe();
    Received.clear();
  }
};

TEST_F(IpcTest, SendsTheTextWithItsZeroAsAToolkitStringFromTheMainWindow) {
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"word", "hello"},
      {"empty", ""},
      {"eight bit", "caf\xe9 \x80\xff"},
      {"longest", Pattern(8190)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Received.clear();
    IPC_SendString(Probe(), c.text);
    ASSERT_EQ(Received.size(), 1u);
    EXPECT_EQ(Received[0].sender, MainWindow);
    EXPECT_EQ(Received[0].kind, 0x4B454C53u);
    EXPECT_EQ(Received[0].size, c.text.size() + 1);
    EXPECT_EQ(Received[0].bytes, c.text + std::string(1, '\0'));
    // With no string received since, the buffer holds the text just sent.
    EXPECT_EQ(IPC_RecString(), c.text);
  }
}

TEST_F(IpcTest, AckSendsTheThreeLettersWithCbData4) {
  IPC_Ack(Probe());
  ASSERT_EQ(Received.size(), 1u);
  EXPECT_EQ(Received[0].size, 4u);
  EXPECT_EQ(Received[0].bytes, std::string("ACK\0", 4));
}

TEST_F(IpcTest, TextsThatDoNotFitAreNotSentAndLeaveTheBufferAlone) {
  IPC_SendString(Probe(), "kept");
  Received.clear();
  for (size_t n : {size_t{8191}, size_t{8192}, size_t{100000}}) {
    SCOPED_TRACE(n);
    IPC_SendString(Probe(), Pattern(n));
    EXPECT_TRUE(Received.empty());
    EXPECT_EQ(IPC_RecString(), "kept");
  }
}

// Runs event cycles until one publishes a string or a second has passed; gives
// whether one did. A string waits in arrival order until a cycle publishes it.
bool NextStringEvent() {
  DWORD deadline = GetTickCount() + 1000;
  while (GetTickCount() < deadline) {
    if (IsEventWaiting() == 0 && WaitingStrings.empty()) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      continue;
    }
    WaitEvent();
    if (EventType == Ipc) return true;
  }
  return false;
}

TEST_F(IpcTest, ATitleFindsTheToolkitMainWindowOfThatTitle) {
  IPC_SendString(MainTitle(), "to myself");
  // The program's own window procedure took the string in during the call;
  // the next event cycle hands it to the handlers.
  EXPECT_EQ(WaitingStrings.size(), 1u);
  ASSERT_TRUE(NextStringEvent());
  EXPECT_EQ(IPC_RecString(), "to myself");
  EXPECT_EQ(IpcSender, MainWindow);
  EXPECT_TRUE(Received.empty());
  PumpMessages();

  // The probe's title is not a toolkit main window's; no such title at all
  // reaches nobody either.
  IPC_SendString("probe", "lost");
  IPC_SendString("no program has this title", "lost");
  IPC_SendString(0xDEAD0u, "lost");  // a handle of no window
  EXPECT_TRUE(Received.empty());
  EXPECT_TRUE(WaitingStrings.empty());
  EXPECT_FALSE(NextStringEvent());
  EXPECT_EQ(IPC_RecString(), "lost");
}

TEST_F(IpcTest, RecStringReadsNoFurtherThanTheBuffer) {
  std::vector<uint8_t> saved(IpcTextBuffer, IpcTextBuffer + IpcBufferSize);
  std::memset(IpcTextBuffer, 'z', IpcBufferSize);
  EXPECT_EQ(IPC_RecString(), std::string(IpcBufferSize, 'z'));
  std::memcpy(IpcTextBuffer, saved.data(), IpcBufferSize);
}

// Runs event cycles until the string "ACK" reaches this program. The ACK is
// then wiped, so that the next wait waits for the next answer.
bool WaitForAck() {
  DWORD deadline = GetTickCount() + 20000;
  while (GetTickCount() < deadline) {
    if (NextStringEvent() && IPC_RecString() == "ACK") {
      IpcTextBuffer[0] = 0;
      return true;
    }
  }
  return false;
}

TEST_F(IpcTest, AnotherProgramReceivesTheStringsAndAnswers) {
  const std::string title = "Corvix echo " + std::to_string(GetCurrentProcessId());
  testsupport::ChildResult child;
  std::thread runner([&] {
    child = testsupport::RunChild("\"" + testsupport::ExeDirectory() + "\\child_ipc_echo.exe\" " +
                                  title);
  });
  uint32_t echo = 0;
  for (int i = 0; i < 1000 && echo == 0; ++i) {
    echo = ToNumber(FindWindowA("CorvixApp", title.c_str()));
    if (echo == 0) ::Sleep(20);
  }
  ASSERT_NE(echo, 0u) << "the second program's window did not appear";

  const std::string longest = Pattern(8190);
  IPC_SendString(title, "hello");
  EXPECT_TRUE(WaitForAck());
  IPC_SendString(title, "");
  EXPECT_TRUE(WaitForAck());
  IPC_SendString(title, Pattern(8191));  // not sent: no answer to wait for
  IPC_SendString(title, longest);
  EXPECT_TRUE(WaitForAck());
  IPC_SendString(echo, "by handle");
  EXPECT_TRUE(WaitForAck());
  IPC_SendString(title, "quit");
  runner.join();

  EXPECT_FALSE(child.timed_out);
  EXPECT_EQ(child.exit_code, 0u);
  EXPECT_EQ(child.output, "5:hello\n0:\n8190:" + longest + "\n9:by handle\n4:quit\n");
}

}  // namespace
