// Uses the README's example program (hello.exe, next to this one) as a person
// would: waits for its timer to fill the list with five items, clicks the
// button with nothing selected and with the third item selected, reads the
// label each time, closes the window and checks that the program ended with
// exit code 0. Prints "ok", or the reason it is not.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr DWORD kPatience = 20000;  // ms to wait for anything the example does

HWND FoundWindow = nullptr;
DWORD ExampleProcess = 0;

BOOL CALLBACK FindExampleWindow(HWND window, LPARAM) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char cls[32] = {};
  GetClassNameA(window, cls, sizeof cls);
  if (process == ExampleProcess && std::string(cls) == "CorvixApp") {
    FoundWindow = window;
    return FALSE;
  }
  return TRUE;
}

struct ChildSearch {
  const char* cls;
  HWND found;
};

BOOL CALLBACK FindChildOfClass(HWND window, LPARAM lParam) {
  ChildSearch* search = reinterpret_cast<ChildSearch*>(lParam);
  char cls[32] = {};
  GetClassNameA(window, cls, sizeof cls);
  if (lstrcmpiA(cls, search->cls) == 0) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

HWND Child(HWND parent, const char* cls) {
  ChildSearch search = {cls, nullptr};
  EnumChildWindows(parent, &FindChildOfClass, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Sends to the example's window without hanging on a program that hangs.
LRESULT Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &answer))
    return -1;
  return static_cast<LRESULT>(answer);
}

std::string TextOf(HWND window) {
  char text[128] = {};
  LRESULT n = Ask(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return n > 0 ? std::string(text, static_cast<size_t>(n)) : "";
}

template <typename Done>
bool WaitUntil(Done done) {
  for (DWORD waited = 0; waited < kPatience; waited += 50) {
    if (done()) return true;
    Sleep(50);
  }
  return done();
}

// A left click in the middle of the button, posted as the mouse would.
void Click(HWND button) {
  RECT r = {};
  GetClientRect(button, &r);
  LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
  PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(button, WM_LBUTTONUP, 0, at);
}

int Fail(const char* reason, const PROCESS_INFORMATION& pi) {
  std::printf("%s\n", reason);
  TerminateProcess(pi.hProcess, 99);
  return 1;
}

}  // namespace

int main() {
  char exe[MAX_PATH] = {};
  DWORD n = GetModuleFileNameA(nullptr, exe, MAX_PATH);
  std::string path(exe, n);
  path = path.substr(0, path.find_last_of("\\/") + 1) + "hello.exe";

  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessA(path.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi)) {
    std::printf("could not start %s\n", path.c_str());
    return 1;
  }
  ExampleProcess = pi.dwProcessId;

  if (!WaitUntil([] {
        EnumWindows(&FindExampleWindow, 0);
        return FoundWindow != nullptr;
      }))
    return Fail("no main window", pi);
  HWND window = FoundWindow, list = nullptr, button = nullptr, label = nullptr;
  // The window shows before its controls are made.
  if (!WaitUntil([&] {
        list = Child(window, "ListBox");
        button = Child(window, "Button");
        label = Child(window, "Static");
        return list && button && label;
      }))
    return Fail("no list, button or label", pi);

  if (!WaitUntil([&] { return Ask(list, LB_GETCOUNT, 0, 0) >= 5; }))
    return Fail("the timer did not fill the list", pi);
  Sleep(1200);  // the timer has stopped: no sixth item comes
  if (Ask(list, LB_GETCOUNT, 0, 0) != 5) return Fail("the list does not hold five items", pi);

  Click(button);
  if (!WaitUntil([&] { return TextOf(label) == "nothing selected"; }))
    return Fail(("the label reads \"" + TextOf(label) + "\" with nothing selected").c_str(), pi);

  Ask(list, LB_SETCURSEL, 2, 0);
  Click(button);
  if (!WaitUntil([&] { return TextOf(label) == "selected: tick 3"; }))
    return Fail(("the label reads \"" + TextOf(label) + "\" with tick 3 selected").c_str(), pi);

  PostMessageA(window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(pi.hProcess, kPatience) != WAIT_OBJECT_0)
    return Fail("the window closed but the program did not end", pi);
  DWORD code = 1;
  GetExitCodeProcess(pi.hProcess, &code);
  if (code != 0) {
    std::printf("the program ended with exit code %lu\n", static_cast<unsigned long>(code));
    return 1;
  }
  std::printf("ok\n");
  return 0;
}
