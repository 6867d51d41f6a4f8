// Shared by the tests of the media commands, strings between programs, the
// clipboard, the dialogs and printing: the program's real main window, slot
// swapping for the calls that would block or need hardware, a recording
// message box, and capture of standard output.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"
#include "corvix.h"

namespace svctest {

using namespace corvix;

inline HWND H(uint32_t h) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(h)); }
template <typename T>
inline uint32_t Num(T* p) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
}
template <typename T = char>
inline T* Ptr(uint32_t v) {
  return reinterpret_cast<T*>(static_cast<uintptr_t>(v));
}
inline std::string CStr(uint32_t p) { return p ? std::string(Ptr<const char>(p)) : std::string(); }

// The main window's title, of this process only: test programs run side by side.
inline std::string MainTitle() {
  return "Corvix services test " + std::to_string(GetCurrentProcessId());
}

// The program's main window, made once by the toolkit's own Window.
inline uint32_t MainWin() {
  if (MainWindow == 0) Window(MainTitle(), 100, 100, 400, 200);
  return MainWindow;
}

// Dispatches every message waiting in the thread's queue.
inline void Drain() {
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

 private:
  SlotT& slot_;
  typename SlotT::Fn saved_;
};

struct BoxCall {
  uint32_t owner = 0;
  std::string text, title;
  uint32_t style = 0;
  bool operator==(const BoxCall& o) const {
    return owner == o.owner && text == o.text && title == o.title && style == o.style;
  }
};

inline std::vector<BoxCall>& Boxes() {
  static std::vector<BoxCall> calls;
  return calls;
}

inline int32_t __stdcall RecordBox(uint32_t owner, uint32_t text, uint32_t title, uint32_t style) {
  Boxes().push_back({owner, CStr(text), CStr(title), style});
  return IDOK;
}

// Records every message box instead of showing it, for its lifetime.
class BoxRecorder {
 public:
  BoxRecorder() : swap_(Win32Bindings.MessageBoxA, &RecordBox) { Boxes().clear(); }
  const std::vector<BoxCall>& calls() const { return Boxes(); }

 private:
  SlotSwap<decltype(Win32Bindings.MessageBoxA)> swap_;
};

// Captures what the process writes to standard output while it is alive.
class StdoutCapture {
 public:
  StdoutCapture() {
    CreatePipe(&read_, &write_, nullptr, 1 << 16);
    saved_ = GetStdHandle(STD_OUTPUT_HANDLE);
    SetStdHandle(STD_OUTPUT_HANDLE, write_);
  }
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

}  // namespace svctest
