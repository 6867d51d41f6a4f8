// Shared by the tests of window creation, control creation and deletion: a
// log of the windows that CreateWindowExA really made (a CBT hook sees the
// class, text, styles, position and parent exactly as they were passed) and
// spies on the toolkit's window routines.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"
#include "corvix.h"
#include "fixtures.h"

namespace wintest {

using namespace corvix;
using testsupport::BoxCall;
using testsupport::BoxRecorder;
using testsupport::PumpMessages;
using testsupport::ToHwnd;
using testsupport::ToNumber;

inline std::string ClassOf(uint32_t h) {
  char name[128] = {};
  GetClassNameA(ToHwnd(h), name, sizeof name);
  return name;
}
inline bool SameClass(const std::string& a, const std::string& b) {
  return _stricmp(a.c_str(), b.c_str()) == 0;
}
inline uint32_t StyleOf(uint32_t h) {
  return static_cast<uint32_t>(GetWindowLongA(ToHwnd(h), GWL_STYLE));
}
inline uint32_t ExStyleOf(uint32_t h) {
  return static_cast<uint32_t>(GetWindowLongA(ToHwnd(h), GWL_EXSTYLE));
}
inline uint32_t ProcOf(uint32_t h) {
  return static_cast<uint32_t>(GetWindowLongA(ToHwnd(h), GWL_WNDPROC));
}
inline uint32_t ClassProcOf(uint32_t h) {
  return static_cast<uint32_t>(GetClassLongA(ToHwnd(h), GCL_WNDPROC));
}
inline std::string CaptionOf(uint32_t h) {
  char text[256] = {};
  GetWindowTextA(ToHwnd(h), text, sizeof text);
  return text;
}
inline uint32_t OwnerOf(uint32_t h) { return ToNumber(GetWindow(ToHwnd(h), GW_OWNER)); }

// The row of a handle, or an all-zero row when it has none.
inline ControlEntry RowOf(uint32_t h) {
  int32_t i = GetControlIndex(h);
  return i > 0 ? ControlTable[i - 1] : ControlEntry{};
}

inline void ExpectRow(const ControlEntry& row, const ControlEntry& want, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(row.Handle, want.Handle);
  EXPECT_EQ(row.X, want.X);
  EXPECT_EQ(row.Y, want.Y);
  EXPECT_EQ(row.Width, want.Width);
  EXPECT_EQ(row.Height, want.Height);
  EXPECT_EQ(row.Parent, want.Parent);
  EXPECT_EQ(row.ResizeMode, want.ResizeMode);
  EXPECT_EQ(row.BackColor, want.BackColor);
  EXPECT_EQ(row.TextColor, want.TextColor);
  EXPECT_EQ(row.BackBrush, want.BackBrush);
  EXPECT_EQ(row.ControlType, want.ControlType);
  EXPECT_EQ(row.Group, want.Group);
  EXPECT_EQ(row.ToolTipWindow, want.ToolTipWindow);
}

inline ControlEntry Row(uint32_t h, int32_t x, int32_t y, int32_t cx, int32_t cy, uint32_t parent,
                        int32_t resize, int32_t type, uint32_t toolTip) {
  ControlEntry r;
  r.Handle = h;
  r.X = x;
  r.Y = y;
  r.Width = cx;
  r.Height = cy;
  r.Parent = parent;
  r.ResizeMode = resize;
  r.ControlType = type;
  r.ToolTipWindow = toolTip;
  return r;
}

inline bool SameRows(const std::vector<ControlEntry>& a, const std::vector<ControlEntry>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::memcmp(&a[i], &b[i], sizeof a[i]) != 0) return false;
  }
  return true;
}

inline std::vector<uint32_t> Handles(const std::vector<ControlEntry>& rows) {
  std::vector<uint32_t> out;
  for (const ControlEntry& r : rows) out.push_back(r.Handle);
  return out;
}

// One window creation as CreateWindowExA was asked for it.
struct Creation {
  uint32_t hwnd = 0;
  std::string cls, text;
  uint32_t style = 0, exStyle = 0;
  int32_t x = 0, y = 0, cx = 0, cy = 0;
  uint32_t parent = 0;
};

// Records every window created on this thread while it lives.
class CreationLog {
 public:
  CreationLog() {
    Current() = this;
    hook_ = SetWindowsHookExA(WH_CBT, &Hook, nullptr, GetCurrentThreadId());
  }
  ~CreationLog() {
    UnhookWindowsHookEx(hook_);
    Current() = nullptr;
  }
  CreationLog(const CreationLog&) = delete;
  CreationLog& operator=(const CreationLog&) = delete;

  // The creation of a window, or an empty record.
  Creation Of(uint32_t h) const {
    for (const Creation& c : made) {
      if (c.hwnd == h) return c;
    }
    return Creation{};
  }
  std::vector<Creation> made;

 private:
  static CreationLog*& Current() {
    static CreationLog* log = nullptr;
    return log;
  }
  static LRESULT CALLBACK Hook(int code, WPARAM w, LPARAM l) {
    if (code == HCBT_CREATEWND && Current()) {
      const CREATESTRUCTA* cs = reinterpret_cast<CBT_CREATEWNDA*>(l)->lpcs;
      Creation c;
      c.hwnd = static_cast<uint32_t>(w);
      if (HIWORD(reinterpret_cast<uintptr_t>(cs->lpszClass)) != 0) c.cls = cs->lpszClass;
      // With the common-controls manifest the system classes come versioned,
      // as "6.0.2600.2982!Button".
      size_t bang = c.cls.find('!');
      if (bang != std::string::npos) c.cls = c.cls.substr(bang + 1);
      if (cs->lpszName) c.text = cs->lpszName;
      c.style = static_cast<uint32_t>(cs->style);
      c.exStyle = cs->dwExStyle;
      c.x = cs->x;
      c.y = cs->y;
      c.cx = cs->cx;
      c.cy = cs->cy;
      c.parent = ToNumber(cs->hwndParent);
      Current()->made.push_back(c);
    }
    return CallNextHookEx(nullptr, code, w, l);
  }
  HHOOK hook_ = nullptr;
};

// Replaces a window routine of the RoutineTable (the native entry points made
// for it call through the table) with one that records the messages and then
// calls the original.
struct SpiedMessage {
  uint32_t hwnd, msg;
};
template <int K>
class RoutineSpy {
 public:
  explicit RoutineSpy(const std::string& name) : id_(routine_id(name)) {
    Original() = RoutineTable[id_].window_proc;
    Seen().clear();
    RoutineTable[id_].window_proc = &Spy;
  }
  ~RoutineSpy() { RoutineTable[id_].window_proc = Original(); }
  RoutineSpy(const RoutineSpy&) = delete;
  RoutineSpy& operator=(const RoutineSpy&) = delete;

  static std::vector<SpiedMessage>& Seen() {
    static std::vector<SpiedMessage> seen;
    return seen;
  }
  // How many messages for that window the routine saw.
  static int For(uint32_t h) {
    int n = 0;
    for (const SpiedMessage& m : Seen()) n += m.hwnd == h;
    return n;
  }
  static bool Saw(uint32_t h, uint32_t msg) {
    for (const SpiedMessage& m : Seen()) {
      if (m.hwnd == h && m.msg == msg) return true;
    }
    return false;
  }

 private:
  static WindowRoutine& Original() {
    static WindowRoutine original = nullptr;
    return original;
  }
  static int32_t Spy(uint32_t h, uint32_t m, uint32_t w, uint32_t l) {
    Seen().push_back({h, m});
    return Original()(h, m, w, l);
  }
  int32_t id_;
};

}  // namespace wintest
