// Shared by the control-operation tests: a host main window running the
// toolkit's window procedure (with its own tooltip control), real controls in
// it with their control-table rows, and a fixture that puts back the toolkit
// state a test touches.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"
#include "corvix.h"
#include "fixtures.h"
#include "state_guard.h"

namespace ctltest {

using namespace corvix;
using testsupport::PumpMessages;
using testsupport::ToHwnd;
using testsupport::ToNumber;
using testsupport::ToPointer;

// A direct message, for reading a control's state back.
inline int32_t Send(uint32_t h, UINT msg, WPARAM wp = 0, LPARAM lp = 0) {
  return static_cast<int32_t>(SendMessageA(ToHwnd(h), msg, wp, lp));
}

// The main window of the test program: a visible pop-up at (40, 40), 640 x 480,
// whose procedure is the toolkit's WndProc, with row 1 of the control table and
// a tooltip control of its own.
inline uint32_t Host() {
  static uint32_t host = 0;
  if (host != 0) return host;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_VREDRAW | CS_HREDRAW;
  wc.lpfnWndProc =
      reinterpret_cast<WNDPROC>(static_cast<uintptr_t>(call_back(routine_id("WndProc"))));
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "ControlsTestHost";
  RegisterClassExA(&wc);
  HWND w = CreateWindowExA(WS_EX_TOPMOST, "ControlsTestHost", "host", WS_POPUP | WS_VISIBLE, 40, 40,
                           640, 480, nullptr, nullptr, nullptr, nullptr);
  HWND tip = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "tooltips_class32", "",
                             WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0, w, nullptr,
                             nullptr, nullptr);
  host = ToNumber(w);
  MainWindow = host;
  ParentWindow = host;
  ControlEntry row;
  row.Handle = host;
  row.X = 40;
  row.Y = 40;
  row.Width = 640;
  row.Height = 480;
  row.ControlType = MainWindowEntry;
  row.ToolTipWindow = ToNumber(tip);
  ControlTable[0] = row;
  PumpMessages();
  return host;
}

inline uint32_t HostToolTip() { return ControlTable[0].ToolTipWindow; }

// A control of a toolkit type in the host window, with its real row (and, for
// a drop-down list, the row of its list right after).
inline uint32_t Make(int32_t type, const std::string& text, int32_t x, int32_t y, int32_t cx,
                     int32_t cy) {
  ParentWindow = Host();
  uint32_t h = Control(type, text, x, y, cx, cy);
  PumpMessages();
  return h;
}

// A window of a class and style of the test's choosing that the control table
// does not hold.
inline uint32_t MakeUnlisted(const char* cls, uint32_t style, const std::string& text = "") {
  HWND w = CreateWindowExA(0, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 200, 200,
                           ToHwnd(Host()), nullptr, nullptr, nullptr);
  return ToNumber(w);
}

// A handle that names no window.
constexpr uint32_t kNoWindow = 0x7FFF0010;

// Destroys the windows and brushes the test made and puts the toolkit state
// back. The guard takes its copy once the host is there, so the host stays.
class ControlsTest : public testing::Test {
 protected:
  void SetUp() override {
    Host();
    guard_.emplace();
  }
  void TearDown() override {
    for (size_t i = guard_->table.size(); i < ControlTable.size(); ++i) {
      if (ControlTable[i].ControlType != ListBox || i == 0 ||
          ControlTable[i - 1].ControlType != DropDownList)
        DestroyWindow(ToHwnd(ControlTable[i].Handle));
    }
    for (size_t i = guard_->brushes.size(); i < ColorBrushTable.size(); ++i)
      DeleteObject(reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(ColorBrushTable[i].brush)));
    for (uint32_t w : unlisted_) DestroyWindow(ToHwnd(w));
    guard_.reset();
  }
  uint32_t Unlisted(const char* cls, uint32_t style, const std::string& text = "") {
    uint32_t h = MakeUnlisted(cls, style, text);
    unlisted_.push_back(h);
    return h;
  }

  std::optional<testsupport::StateGuard> guard_;
  std::vector<uint32_t> unlisted_;
};

// Records the list-box and combo-box messages a window receives, with their
// arguments, then hands every message on to the window's own procedure.
struct LoggedMessage {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};
struct MessageLog {
  static std::vector<LoggedMessage>& Seen() {
    static std::vector<LoggedMessage> seen;
    return seen;
  }
  static std::vector<std::pair<HWND, WNDPROC>>& Previous() {
    static std::vector<std::pair<HWND, WNDPROC>> previous;
    return previous;
  }
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg >= CB_GETEDITSEL && msg <= 0x1AF) Seen().push_back({w, msg, wp, lp});
    for (auto& p : Previous())
      if (p.first == w) return CallWindowProcA(p.second, w, msg, wp, lp);
    return DefWindowProcA(w, msg, wp, lp);
  }
  static void Watch(uint32_t h) {
    WNDPROC old = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(ToHwnd(h), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    Previous().push_back({ToHwnd(h), old});
  }
  // The messages that one window received.
  static std::vector<UINT> Of(uint32_t h) {
    std::vector<UINT> out;
    for (auto& s : Seen())
      if (s.hwnd == ToHwnd(h)) out.push_back(s.msg);
    return out;
  }
  // The same with their arguments, as {message, wParam, lParam}.
  static std::vector<std::vector<uint32_t>> WithArguments(uint32_t h) {
    std::vector<std::vector<uint32_t>> out;
    for (auto& s : Seen())
      if (s.hwnd == ToHwnd(h))
        out.push_back({s.msg, static_cast<uint32_t>(s.wParam), static_cast<uint32_t>(s.lParam)});
    return out;
  }
};

}  // namespace ctltest
