// Foreground and activation on real windows. The foreground is shared by every
// program on the display, so these tests run alone.
#include <atomic>
#include <thread>
#include <vector>

#include "services_fixture.h"

using namespace svctest;

namespace {

constexpr uint32_t kMissing = 0xDEAD0;

HWND Popup(const char* title, int x) {
  return CreateWindowExA(0, "STATIC", title, WS_POPUP | WS_VISIBLE | WS_BORDER, x, 400, 120, 60,
                         nullptr, nullptr, nullptr, nullptr);
}

void PumpFor(DWORD ms) {
  DWORD end = GetTickCount() + ms;
  while (GetTickCount() < end) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    PumpMessages();
  }
}

// Waits for an event while handling this thread's messages: a window call of
// another thread may send a message to a window of this one (activation
// moving between the threads) and wait for the answer.
bool WaitPumping(HANDLE event, DWORD ms) {
  DWORD start = GetTickCount();
  for (;;) {
    if (MsgWaitForMultipleObjects(1, &event, FALSE, 10, QS_ALLINPUT) == WAIT_OBJECT_0) return true;
    PumpMessages();
    if (GetTickCount() - start >= ms) return false;
  }
}

// A window of another thread that holds the foreground while the thread runs
// its own message loop.
class ForeignForeground {
 public:
  ForeignForeground() {
    ready_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    done_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ended_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    thread_ = std::thread([this] {
      thread_id_ = GetCurrentThreadId();
      window_ = Popup("foreign", 700);
      ::SetForegroundWindow(window_);
      SetEvent(ready_);
      while (WaitForSingleObject(done_, 0) != WAIT_OBJECT_0) {
        MsgWaitForMultipleObjects(1, &done_, FALSE, 50, QS_ALLINPUT);
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
      }
      DestroyWindow(window_);
      SetEvent(ended_);
    });
    WaitPumping(ready_, 10000);
  }
  ~ForeignForeground() {
    SetEvent(done_);
    WaitPumping(ended_, 30000);
    thread_.join();
    CloseHandle(ready_);
    CloseHandle(done_);
    CloseHandle(ended_);
  }
  HWND window() const { return window_; }
  DWORD thread_id() const { return thread_id_; }

 private:
  HANDLE ready_ = nullptr, done_ = nullptr, ended_ = nullptr;
  std::thread thread_;
  std::atomic<HWND> window_{nullptr};
  std::atomic<DWORD> thread_id_{0};
};

// One call of AttachThreadInput (attach or detach) or SetForegroundWindow, in
// the order the toolkit made them.
struct InputCall {
  bool attach;  // AttachThreadInput, else SetForegroundWindow
  uint32_t a, b, flag;
  bool operator==(const InputCall& o) const {
    return attach == o.attach && a == o.a && b == o.b && flag == o.flag;
  }
};
void PrintTo(const InputCall& c, std::ostream* os) {
  if (c.attach) {
    *os << "AttachThreadInput(" << c.a << ", " << c.b << ", " << c.flag << ")";
  } else {
    *os << "SetForegroundWindow(" << std::hex << c.a << std::dec << ")";
  }
}
std::vector<InputCall> Calls;
decltype(Win32Bindings.AttachThreadInput)::Fn RealAttach = nullptr;
decltype(Win32Bindings.SetForegroundWindow)::Fn RealSetForeground = nullptr;
int32_t __stdcall RecordAttach(uint32_t from, uint32_t to, uint32_t flag) {
  Calls.push_back({true, from, to, flag});
  return RealAttach(from, to, flag);
}
int32_t __stdcall RecordSetForeground(uint32_t window) {
  Calls.push_back({false, window, 0, 0});
  return RealSetForeground(window);
}

// Records those calls while they go on to the real system.
class InputCalls {
 public:
  InputCalls()
      : attach_(Win32Bindings.AttachThreadInput, &RecordAttach),
        foreground_(Win32Bindings.SetForegroundWindow, &RecordSetForeground) {
    RealAttach = attach_.saved();
    RealSetForeground = foreground_.saved();
    Calls.clear();
  }

 private:
  SlotSwap<decltype(Win32Bindings.AttachThreadInput)> attach_;
  SlotSwap<decltype(Win32Bindings.SetForegroundWindow)> foreground_;
};

InputCall Attach(DWORD from, DWORD to, uint32_t flag) { return {true, from, to, flag}; }
InputCall Foreground(uint32_t window) { return {false, window, 0, 0}; }

class ForegroundTest : public testing::Test {
 protected:
  void SetUp() override {
    MainWin();
    ::ShowWindow(ToHwnd(MainWindow), SW_SHOWNORMAL);
    PumpMessages();
  }
  void TearDown() override {
    PumpMessages();
    PendingRestoreSource = 0;
    WindowMinimized = 0;
  }
};

TEST_F(ForegroundTest, WrappersAnswerWhatTheSystemAnswers) {
  EXPECT_NE(corvix::SetForegroundWindow(MainWindow), 0);
  EXPECT_EQ(corvix::GetForegroundWindow(), MainWindow);
  EXPECT_EQ(corvix::GetForegroundWindow(), ToNumber(::GetForegroundWindow()));
  EXPECT_NE(corvix::BringWindowToTop(MainWindow), 0);

  HWND other = Popup("other", 300);  // made active as it is shown
  ::SetActiveWindow(ToHwnd(MainWindow));
  EXPECT_EQ(corvix::SetActiveWindow(ToNumber(other)), MainWindow);
  EXPECT_EQ(corvix::SetActiveWindow(MainWindow), ToNumber(other));
  EXPECT_EQ(ToNumber(GetActiveWindow()), MainWindow);
  DestroyWindow(other);

  EXPECT_EQ(corvix::BringWindowToTop(kMissing), 0);
  EXPECT_EQ(corvix::SetForegroundWindow(kMissing), 0);
  EXPECT_EQ(corvix::SetActiveWindow(kMissing), 0u);
  EXPECT_EQ(corvix::GetForegroundWindow(), MainWindow);
}

TEST_F(ForegroundTest, ForceForegroundTakesTheForegroundFromAnotherThread) {
  ForeignForeground foreign;
  ASSERT_NE(foreign.window(), nullptr);
  PumpFor(100);
  ASSERT_EQ(::GetForegroundWindow(), foreign.window());

  InputCalls calls;
  ForceForeground(MainWindow, SW_SHOW);
  EXPECT_EQ(::GetForegroundWindow(), ToHwnd(MainWindow));
  EXPECT_EQ(GetActiveWindow(), ToHwnd(MainWindow));
  EXPECT_TRUE(IsWindowVisible(ToHwnd(MainWindow)));
  // The foreground is asked for while the foreign thread's input is joined
  // to this thread's, and only then.
  const DWORD me = GetCurrentThreadId();
  EXPECT_EQ(Calls, (std::vector<InputCall>{Attach(foreign.thread_id(), me, 1),
                                           Foreground(MainWindow),
                                           Attach(foreign.thread_id(), me, 0)}));
  // The two threads' input is joined only for the call: detaching again
  // fails because they are no longer attached.
  EXPECT_EQ(AttachThreadInput(foreign.thread_id(), GetCurrentThreadId(), FALSE), 0);
}

TEST_F(ForegroundTest, ForceForegroundShowsWithTheGivenCommand) {
  ::ShowWindow(ToHwnd(MainWindow), SW_MINIMIZE);
  PumpMessages();
  ASSERT_TRUE(IsIconic(ToHwnd(MainWindow)));
  ForceForeground(MainWindow, SW_RESTORE);
  EXPECT_FALSE(IsIconic(ToHwnd(MainWindow)));
  EXPECT_EQ(::GetForegroundWindow(), ToHwnd(MainWindow));

  // Already in the foreground: it stays there, and no input is joined.
  InputCalls calls;
  ForceForeground(MainWindow, SW_SHOW);
  EXPECT_EQ(::GetForegroundWindow(), ToHwnd(MainWindow));
  EXPECT_EQ(Calls, std::vector<InputCall>{Foreground(MainWindow)});

  ForceForeground(kMissing, SW_SHOW);  // a missing window: nothing breaks
  EXPECT_EQ(::GetForegroundWindow(), ToHwnd(MainWindow));
}

}  // namespace
