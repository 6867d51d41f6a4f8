// Helpers shared by the tests of the thin Win32 wrappers, the message boxes
// and the bars: plain test windows made with CreateWindowExA, a window
// procedure that records what reaches it, and a subclass that records the
// messages a common control receives; the message pump and the recording
// MessageBoxA are the ones of tests/support.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bindings.h"
#include "core/platform.h"
#include "corvix.h"
#include "fixtures.h"

namespace wrapperstest {

using corvix::word;
using testsupport::BoxCall;
using testsupport::BoxRecorder;
using testsupport::Scoped;
using testsupport::ToHwnd;
using testsupport::ToPointer;

struct Received {
  uint32_t hwnd, msg, wParam, lParam;
};

// Everything the recording procedure saw, and what it answers to messages
// from WM_USER on.
inline std::vector<Received>& Log() {
  static std::vector<Received> log;
  return log;
}
inline LRESULT& UserAnswer() {
  static LRESULT answer = 0;
  return answer;
}

// Records WM_PAINT, WM_NCPAINT and every message from WM_USER on.
inline LRESULT CALLBACK RecordingProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg >= WM_USER || msg == WM_PAINT || msg == WM_NCPAINT) {
    Log().push_back({word(w), msg, static_cast<uint32_t>(wp), static_cast<uint32_t>(lp)});
  }
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(w, &ps);
    EndPaint(w, &ps);
    return 0;
  }
  if (msg >= WM_USER) return UserAnswer();
  return DefWindowProcA(w, msg, wp, lp);
}

inline const char* RecordingClass() {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "WrappersTestWindow";
    RegisterClassA(&wc);
    registered = true;
  }
  return "WrappersTestWindow";
}

// A top-level window of the recording class, or a child of parent.
inline HWND MakeWindow(const char* title, DWORD style = WS_OVERLAPPEDWINDOW, DWORD exStyle = 0,
                       HWND parent = nullptr, const char* cls = nullptr) {
  return CreateWindowExA(exStyle, cls ? cls : RecordingClass(), title, style, 10, 10, 400, 300,
                         parent, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// Dispatches every message that is waiting for this thread.
inline void Pump() { testsupport::PumpMessages(); }

// Records the messages of one range that reach a window, then lets the
// window's own procedure handle them.
class SubclassRecorder {
 public:
  SubclassRecorder(HWND w, UINT first, UINT last) : w_(w), first_(first), last_(last) {
    Active() = this;
    old_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
  }
  ~SubclassRecorder() {
    SetWindowLongPtrA(w_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old_));
    Active() = nullptr;
  }
  SubclassRecorder(const SubclassRecorder&) = delete;
  SubclassRecorder& operator=(const SubclassRecorder&) = delete;

  std::vector<Received> seen;
  // For SB_SETPARTS: the right edges the message pointed at when it arrived.
  std::vector<int32_t> edges;

 private:
  static SubclassRecorder*& Active() {
    static SubclassRecorder* active = nullptr;
    return active;
  }
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    SubclassRecorder* self = Active();
    if (msg >= self->first_ && msg <= self->last_) {
      self->seen.push_back({word(w), msg, static_cast<uint32_t>(wp), static_cast<uint32_t>(lp)});
      if (msg == SB_SETPARTS && lp) {
        const INT* p = reinterpret_cast<const INT*>(lp);
        self->edges.assign(p, p + wp);
      }
    }
    return CallWindowProcA(self->old_, w, msg, wp, lp);
  }

  HWND w_;
  UINT first_, last_;
  WNDPROC old_ = nullptr;
};

}  // namespace wrapperstest
