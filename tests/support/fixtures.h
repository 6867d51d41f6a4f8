// Fixtures that the tests of several folders share: handles and pointers to
// and from the toolkit's 32-bit numbers, pumping the thread's messages, a test
// function put into a binding slot for a while, a recording message box,
// capture of standard output, and top-level test windows that go away with
// the test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "core/bindings.h"
#include "core/platform.h"

namespace testsupport {

// The toolkit takes and gives handles and addresses as 32-bit numbers; each
// of these three says by its name which way it converts.

// A handle or pointer as the 32-bit number the toolkit takes.
template <typename T>
inline uint32_t ToNumber(T* p) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
}
// A 32-bit number from the toolkit as a pointer or handle of type T.
template <typename T>
inline T ToPointer(uint32_t n) {
  static_assert(std::is_pointer_v<T>, "ToPointer gives a pointer or handle type");
  return reinterpret_cast<T>(static_cast<uintptr_t>(n));
}
// A 32-bit number from the toolkit as a window handle.
inline HWND ToHwnd(uint32_t n) { return ToPointer<HWND>(n); }

// Dispatches every message waiting in this thread's queue. A WM_QUIT is taken
// off and dropped: it belongs to no window.
inline void PumpMessages() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) continue;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

// Puts a function into a binding slot for the lifetime of the object.
template <typename SlotT>
class SlotSwap {
 public:
  SlotSwap(SlotT& slot, typename SlotT::Fn fn) : slot_(slot), saved_(slot.fn) { slot.fn = fn; }
  ~SlotSwap() { slot_.fn = saved_; }
  SlotSwap(const SlotSwap&) = delete;
  SlotSwap& operator=(const SlotSwap&) = delete;
  typename SlotT::Fn saved() const { return saved_; }

 private:
  SlotT& slot_;
  typename SlotT::Fn saved_;
};

// One message box as MessageBoxA was asked for it; a null text or title is
// recorded as "<NULL>".
struct BoxCall {
  uint32_t owner = 0;
  std::string text, title;
  uint32_t style = 0;
  bool operator==(const BoxCall& o) const {
    return owner == o.owner && text == o.text && title == o.title && style == o.style;
  }
};

// Stands in for MessageBoxA for as long as it lives: records each box and
// answers as told, so no test waits for a person.
class BoxRecorder {
 public:
  explicit BoxRecorder(int32_t answer = IDOK) : swap_(corvix::Win32Bindings.MessageBoxA, &Record) {
    Calls().clear();
    Answer() = answer;
  }
  BoxRecorder(const BoxRecorder&) = delete;
  BoxRecorder& operator=(const BoxRecorder&) = delete;

  void answer(int32_t a) { Answer() = a; }
  const std::vector<BoxCall>& calls() const { return Calls(); }
  // The boxes recorded since the last recorder started.
  static std::vector<BoxCall>& Calls() {
    static std::vector<BoxCall> calls;
    return calls;
  }

 private:
  static int32_t& Answer() {
    static int32_t answer = IDOK;
    return answer;
  }
  static std::string Text(uint32_t p) {
    return p ? std::string(ToPointer<const char*>(p)) : "<NULL>";
  }
  static int32_t __stdcall Record(uint32_t owner, uint32_t text, uint32_t title, uint32_t style) {
    Calls().push_back({owner, Text(text), Text(title), style});
    return Answer();
  }
  SlotSwap<decltype(corvix::Win32Bindings.MessageBoxA)> swap_;
};

// Captures what the process writes to standard output while it is alive.
class StdoutCapture {
 public:
  StdoutCapture() {
    CreatePipe(&read_, &write_, nullptr, 1 << 16);
    saved_ = GetStdHandle(STD_OUTPUT_HANDLE);
    SetStdHandle(STD_OUTPUT_HANDLE, write_);
  }
  StdoutCapture(const StdoutCapture&) = delete;
  StdoutCapture& operator=(const StdoutCapture&) = delete;
  // Ends the capture (on the first call) and gives what was written.
  std::string Text() {
    if (write_) {
      SetStdHandle(STD_OUTPUT_HANDLE, saved_);
      CloseHandle(write_);
      write_ = nullptr;
      char buf[4096];
      DWORD n = 0;
      while (ReadFile(read_, buf, sizeof buf, &n, nullptr) && n > 0) text_.append(buf, n);
    }
    return text_;
  }
  ~StdoutCapture() {
    Text();
    CloseHandle(read_);
  }

 private:
  HANDLE read_ = nullptr, write_ = nullptr, saved_ = nullptr;
  std::string text_;
};

// Windows made with CreateWindowExA for one test; the top-level ones (and with
// them their children) are destroyed when it goes.
// Sets a toolkit variable for one test and puts the old value back.
template <typename T>
class Scoped {
 public:
  Scoped(T& var, T value) : var_(var), old_(var) { var_ = value; }
  ~Scoped() { var_ = old_; }
  Scoped(const Scoped&) = delete;
  Scoped& operator=(const Scoped&) = delete;

 private:
  T& var_;
  T old_;
};

class TestWindows {
 public:
  TestWindows() = default;
  TestWindows(const TestWindows&) = delete;
  TestWindows& operator=(const TestWindows&) = delete;
  ~TestWindows() {
    for (HWND w : windows_) DestroyWindow(w);
  }
  HWND Make(const char* cls, const char* text, DWORD style, int x, int y, int cx, int cy,
            HWND parent = nullptr, DWORD exStyle = 0) {
    HWND w =
        CreateWindowExA(exStyle, cls, text, style, x, y, cx, cy, parent, nullptr, nullptr, nullptr);
    EXPECT_NE(w, nullptr) << cls;
    if (!parent) windows_.push_back(w);
    return w;
  }

 private:
  std::vector<HWND> windows_;
};

// Registers a window class with the test's own procedure (once per name), and
// makes one top-level window of it that the given windows own.
inline void RegisterTestClass(const char* cls, WNDPROC proc) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = cls;
  RegisterClassA(&wc);
}
inline HWND MakeWindowOfProc(TestWindows& windows, const char* cls, WNDPROC proc) {
  RegisterTestClass(cls, proc);
  return windows.Make(cls, "", WS_POPUP, 0, 0, 10, 10);
}

}  // namespace testsupport
