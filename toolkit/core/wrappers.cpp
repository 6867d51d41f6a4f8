// Thin wrappers of single Win32 calls.
#include <algorithm>
#include <cstring>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

namespace {

constexpr uint32_t kWideUnits = 2048;  // WideStringBuffer holds 4096 bytes

// Converts text to zero-terminated UTF-16 in out (kWideUnits code units).
// A text too long for the buffer is cut so that it still fits, terminator
// included, rather than written past the end: no byte of an ANSI text yields
// more than one code unit, so 2047 bytes always fit.
void ToWide(const std::string& text, uint16_t* out) {
  if (!out) return;
  std::string copy = text;
  int32_t n =
      Win32Bindings.MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, copy.c_str(), -1, out, kWideUnits);
  if (n == 0) {
    int32_t len = static_cast<int32_t>(std::min<size_t>(copy.size(), kWideUnits - 1));
    n = Win32Bindings.MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, copy.c_str(), len, out,
                                          kWideUnits - 1);
    out[n > 0 ? n : 0] = 0;
  }
}

}  // namespace

void SetRtl() { Win32Bindings.SetProcessDefaultLayout(LAYOUT_RTL); }

int32_t GetDeviceCaps(uint32_t dc, int32_t index) { return Win32Bindings.GetDeviceCaps(dc, index); }

uint32_t GetDesktopWindow() { return Win32Bindings.GetDesktopWindow(); }

uint32_t AnsiToWide(const std::string& text) {
  ToWide(text, reinterpret_cast<uint16_t*>(WideStringBuffer));
  return word(WideStringBuffer);
}

int32_t CallWindowProc(uint32_t previousProc, uint32_t window, uint32_t message, uint32_t wParam,
                       uint32_t lParam) {
  // Procedure values are unsigned, so only 0 is "not above 0": an address or
  // procedure handle at or above 0x80000000 is called like any other.
  if (previousProc == 0) return 666;
  return Win32Bindings.CallWindowProcA(previousProc, window, message, wParam, lParam);
}

uint32_t SetWindowLong(uint32_t window, int32_t index, uint32_t value) {
  return Win32Bindings.SetWindowLongA(window, index, value);
}

uint32_t GetWindowLong(uint32_t window, int32_t index) {
  return Win32Bindings.GetWindowLongA(window, index);
}

int32_t IsIconic(uint32_t window) { return Win32Bindings.IsIconic(window); }
int32_t IsZoomed(uint32_t window) { return Win32Bindings.IsZoomed(window); }
int32_t IsWindowVisible(uint32_t window) { return Win32Bindings.IsWindowVisible(window); }

uint32_t CreateBrush(uint32_t colour) { return Win32Bindings.CreateSolidBrush(colour); }

namespace {

BOOL CALLBACK EnumWindowsCallback(HWND window, LPARAM lParam) {
  return EnumWindowsProc(word(window), static_cast<uint32_t>(lParam));
}

}  // namespace

int32_t EnumWindowsProc(uint32_t window, uint32_t /*lParam*/) {
  WindowList.push_back(window);
  return 1;
}

std::vector<uint32_t> EnumWindows() {
  WindowList.clear();
  Win32Bindings.EnumWindows(&EnumWindowsCallback, 999);
  return WindowList;
}

std::vector<uint32_t> GetComboBoxInfo(uint32_t combo) {
  COMBOBOXINFO info;
  static_assert(sizeof info == 52, "COMBOBOXINFO is a 52-byte record");
  std::memset(&info, 0, sizeof info);
  info.cbSize = sizeof info;
  SendToWindow(combo, CB_GETCOMBOBOXINFO, 0, word(&info));
  return {word(info.hwndList), word(info.hwndItem), word(info.hwndCombo), info.stateButton};
}

void RedrawWindow(uint32_t window) {
  Win32Bindings.RedrawWindow(
      window, 0, 0,
      RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
}

int32_t AnimateWindow(uint32_t window, uint32_t time, uint32_t flags) {
  return Win32Bindings.AnimateWindow(window, time, flags);
}

namespace {

// A number taken as an integer: its fraction dropped toward zero. What no
// 64-bit integer can hold (NaN, infinities, huge values) counts as 0 rather
// than being converted with undefined results.
int64_t Whole(double v) {
  if (!(v > -9.2e18 && v < 9.2e18)) return 0;
  return static_cast<int64_t>(v);
}

}  // namespace

void keybd_event(double virtualKey, double scanCode, double flags) {
  // The key and the scan code reach the call as their low 8 bits.
  Win32Bindings.keybd_event(Whole(virtualKey), Whole(scanCode), Whole(flags), 0);
}

void showDesktop() {
  keybd_event(VK_LWIN, 0, 0);
  keybd_event('D', 0, 0);
  keybd_event(VK_LWIN, 0, KEYEVENTF_KEYUP);
}

void Sleep(uint32_t milliseconds) { Win32Bindings.Sleep(milliseconds); }

void ShowWindow(uint32_t window, int32_t command) {
  Win32Bindings.ShowWindow(window, command);
  Win32Bindings.UpdateWindow(window);
}

int32_t MessageBox(uint32_t owner, const Value& text, const Value& title, const Value& styles) {
  std::string t = text.as_text(), c = title.as_text();
  return Win32Bindings.MessageBoxA(owner, t.c_str(), c.c_str(), or_flags(styles));
}

int32_t FindWindow(const std::string& title, const Value& cls) {
  std::string t = title;
  if (IsString(cls)) {
    std::string c = cls.as_text();
    return Win32Bindings.FindWindowA(c.c_str(), t.c_str());
  }
  // A class number is a 16-bit atom; anything larger would be read as the
  // address of a class name, so it matches no window.
  if (cls.as_u32() > 0xFFFF) return 0;
  return Win32Bindings.FindWindowA(cls.as_u32(), t.c_str());
}

void SetWindowTheme(uint32_t window, const Value& subAppName, const std::string& subIdList) {
  if (IsString(subAppName)) {
    std::vector<uint16_t> app(kWideUnits), ids(kWideUnits);
    ToWide(subAppName.as_text(), app.data());
    ToWide(subIdList, ids.data());
    Win32Bindings.SetWindowTheme(window, app.data(), ids.data());
  } else {
    // Two empty names turn visual styles off for the window.
    uint16_t empty_app = 0, empty_ids = 0;
    Win32Bindings.SetWindowTheme(window, &empty_app, &empty_ids);
  }
}

int32_t SendMessage(uint32_t window, uint32_t message, uint32_t wParam, uint32_t lParam) {
  return Win32Bindings.SendMessageA(window, message, wParam, lParam);
}

int32_t PostMessage(uint32_t window, uint32_t message, uint32_t wParam, uint32_t lParam) {
  return Win32Bindings.PostMessageA(window, message, wParam, lParam);
}

int32_t SendToWindow(uint32_t window, uint32_t message, uint32_t wParam, uint32_t lParam,
                     int32_t refused) {
  if (IsBroadcast(window)) return refused;
  return Win32Bindings.SendMessageA(window, message, wParam, lParam);
}

int32_t PostToWindow(uint32_t window, uint32_t message, uint32_t wParam, uint32_t lParam,
                     int32_t refused) {
  if (IsBroadcast(window)) return refused;
  return Win32Bindings.PostMessageA(window, message, wParam, lParam);
}

int32_t SetFocus(uint32_t window) { return Win32Bindings.SetFocus(window); }

uint32_t LoadIcon(uint32_t instance, const std::string& name) {
  std::string copy = name;
  return Win32Bindings.LoadIconA(instance, copy.c_str());
}

uint32_t LoadImage(uint32_t instance, const Value& name, uint32_t type, int32_t width,
                   int32_t height, uint32_t loadFlags) {
  if (IsString(name)) {
    std::string copy = name.as_text();
    return Win32Bindings.LoadImageA(instance, copy.c_str(), type, width, height, loadFlags);
  }
  // A resource number goes to the call unchanged. Resource numbers are 16-bit;
  // a larger one would be read as the address of a name, so it loads nothing.
  if (name.as_u32() > 0xFFFF) return 0;
  return Win32Bindings.LoadImageA(instance, name.as_u32(), type, width, height, loadFlags);
}

// The longest file name handed to the shell: a path of MAX_PATH (260) bytes
// with its terminating zero. Wine's shell overruns a buffer on its stack with
// a name of about a thousand characters; a longer name is not run at all.
constexpr size_t kLongestShellFile = MAX_PATH - 1;

void RunApp(const std::string& file, const std::string& parameters) {
  if (file.size() > kLongestShellFile) return;
  // The file and its parameters go to the shell as two separate texts.
  std::string f = file, p = parameters;
  Win32Bindings.ShellExecuteA(MainWindow, "open", f.c_str(), p.c_str(), nullptr, SW_SHOWNORMAL);
}

void Activate(uint32_t control) { Win32Bindings.SetFocus(control); }

void ActivateText(uint32_t edit) {
  Win32Bindings.SetFocus(edit);
  SendToWindow(edit, EM_SETSEL, 0, -1);
}

int32_t Message(uint32_t window, uint32_t message, uint32_t wParam, uint32_t lParam, int32_t post) {
  return post ? Win32Bindings.PostMessageA(window, message, wParam, lParam)
              : Win32Bindings.SendMessageA(window, message, wParam, lParam);
}

int32_t GetSystemMetrics(int32_t index) { return Win32Bindings.GetSystemMetrics(index); }
int32_t ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }
int32_t ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

}  // namespace corvix
