// Plays the user of a real common dialog. The test's thread calls the
// operation, which shows the dialog and waits in its modal loop; a second
// thread finds the dialog among the test thread's windows, notes who owns it
// while it is up, types and presses its buttons. A dialog that is still up at
// the deadline is cancelled, and the test fails instead of waiting for ever.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/platform.h"
#include "unmanaged_windows.h"

namespace dialogtest {

// LeaveWindowsUnmanaged (unmanaged_windows.h) spares every dialog of a test
// program a two-second wait when it is hidden.
using testsupport::LeaveWindowsUnmanaged;

// Every step of a user waits at most this long: the first dialog of a process
// loads the shell, which takes Wine a while on a busy machine.
constexpr DWORD kDeadlineMs = 15000;

inline std::string ClassOf(HWND w) {
  char name[64] = {};
  GetClassNameA(w, name, sizeof name);
  return name;
}

inline std::string TextOf(HWND w) {
  char text[512] = {};
  GetWindowTextA(w, text, sizeof text);
  return text;
}

// The visible dialog-class windows of a thread: common dialogs and message
// boxes.
inline BOOL CALLBACK AddIfVisibleDialog(HWND w, LPARAM all) {
  if (IsWindowVisible(w) && ClassOf(w) == "#32770")
    reinterpret_cast<std::vector<HWND>*>(all)->push_back(w);
  return TRUE;
}
inline std::vector<HWND> VisibleDialogs(DWORD thread) {
  std::vector<HWND> found;
  EnumThreadWindows(thread, AddIfVisibleDialog, reinterpret_cast<LPARAM>(&found));
  return found;
}

struct ClassSearch {
  const char* cls;
  HWND found;
};
inline BOOL CALLBACK StopAtClass(HWND w, LPARAM p) {
  ClassSearch* s = reinterpret_cast<ClassSearch*>(p);
  if (ClassOf(w) != s->cls) return TRUE;
  s->found = w;
  return FALSE;
}
// The first descendant of a window that is of the class, or null.
inline HWND FindDescendant(HWND parent, const char* cls) {
  ClassSearch search{cls, nullptr};
  EnumChildWindows(parent, StopAtClass, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A message to a window of the test's thread, which answers it from the
// dialog's modal loop; never waits longer than the deadline.
inline LRESULT SendTo(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(w, msg, wp, lp, SMTO_ABORTIFHUNG, kDeadlineMs, &result);
  return static_cast<LRESULT>(result);
}

// The user's answers: the text of a dialog's edit control, and its buttons.
inline void TypeInto(HWND edit, const std::string& text) {
  SendTo(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}
inline void Press(HWND dialog, int id) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// A dialog as the driving thread saw it while it was up.
struct Seen {
  HWND dialog = nullptr;
  HWND owner = nullptr;      // GetWindow(dialog, GW_OWNER)
  HWND rootOwner = nullptr;  // the end of the owner chain
  std::string title;
};

// One user for the dialogs that the test's thread shows next: each step acts
// on one dialog, in the order they come up. Make it just before the call that
// shows them, and call Finish when that call has returned.
class DialogUser {
 public:
  using Step = std::function<void(HWND dialog)>;

  explicit DialogUser(std::vector<Step> steps) : thread_id_(GetCurrentThreadId()) {
    thread_ = std::thread([this, steps] { Run(steps); });
  }
  DialogUser(const DialogUser&) = delete;
  DialogUser& operator=(const DialogUser&) = delete;
  ~DialogUser() { Finish(); }

  // Ends the user once the operation has returned; the dialogs seen, in order.
  const std::vector<Seen>& Finish() {
    returned_ = true;
    if (thread_.joinable()) thread_.join();
    return seen_;
  }
  // A dialog did not come up, or did not go, in time.
  bool timedOut() const { return timed_out_; }
  const std::string& what() const { return what_; }

 private:
  void Run(const std::vector<Step>& steps) {
    HWND last = nullptr;
    for (size_t i = 0; i < steps.size() && !timed_out_; ++i) {
      HWND dialog = WaitForDialog(last);
      if (!dialog) {
        if (!returned_) Fail("dialog " + std::to_string(i + 1) + " did not come up");
        break;
      }
      Seen s;
      s.dialog = dialog;
      s.owner = GetWindow(dialog, GW_OWNER);
      s.rootOwner = GetAncestor(dialog, GA_ROOTOWNER);
      s.title = TextOf(dialog);
      seen_.push_back(s);
      steps[i](dialog);
      if (!WaitUntilGone(dialog)) Fail("dialog \"" + s.title + "\" stayed up");
      last = dialog;
    }
    // Whatever is still up is cancelled until the operation comes back. Only
    // posted messages: the test's thread may already wait for this one.
    while (timed_out_ && !returned_) {
      for (HWND w : VisibleDialogs(thread_id_)) PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
      ::Sleep(50);
    }
  }
  HWND WaitForDialog(HWND except) {
    DWORD start = GetTickCount();
    while (!returned_ && GetTickCount() - start < kDeadlineMs) {
      for (HWND w : VisibleDialogs(thread_id_))
        if (w != except) return w;
      ::Sleep(10);
    }
    return nullptr;
  }
  bool WaitUntilGone(HWND dialog) {
    DWORD start = GetTickCount();
    while (GetTickCount() - start < kDeadlineMs) {
      if (!IsWindowVisible(dialog)) return true;
      ::Sleep(10);
    }
    return false;
  }
  void Fail(const std::string& what) {
    what_ = what;
    timed_out_ = true;
  }

  DWORD thread_id_;
  std::thread thread_;
  std::atomic<bool> returned_{false}, timed_out_{false};
  std::string what_;
  std::vector<Seen> seen_;
};

}  // namespace dialogtest
