// Win32Bindings: the toolkit's Win32 entry points, bound by name at start-up.
//
// Every call the toolkit makes into Windows goes through one of these slots,
// except the few that no slot covers, which are linked directly:
// - the loader itself, LoadLibraryA and GetProcAddress (bindings.cpp), also
//   for ole32's CoTaskMemFree, which frees the folder browser's item list
//   (dialogs.cpp; ole32 is no bound library);
// - Sleep in WarnNotFound (bindings.cpp): it runs while the slots are being
//   filled, before the Sleep slot holds anything;
// - the heap behind AllocBlock and FreeBlock: GetProcessHeap, HeapAlloc and
//   HeapFree (startup.cpp);
// - the console and the end of the process: GetStdHandle, AllocConsole,
//   ReadFile, WriteFile and ExitProcess (console.cpp; ExitProcess also in
//   msgbox.cpp and windows.cpp), which must work when a binding is missing;
// - GlobalAlloc, GlobalLock, GlobalUnlock and GlobalFree for the clipboard's
//   text block (clipboard.cpp) and the print dialog's device blocks
//   (printing.cpp);
// - GetCurrentDirectoryA and SetCurrentDirectoryA around the file dialog
//   (dialogs.cpp);
// - VirtualQuery, which checks that a reply block a program names for a media
//   command is memory it may write (sound.cpp);
// - DestroyIcon and IsWindow (icons.cpp): the icons the toolkit loaded for a
//   window or button are destroyed once they are replaced or the window is
//   gone, and no slot destroys an icon or tells a live window from a
//   destroyed one;
// - the wide reading of a list item, which no ANSI call can give whole:
//   GetCurrentProcessId and IsWindowUnicode, which tell whether a list is
//   this program's and wide (lists.cpp) and whether a control's own
//   procedure takes wide texts when the toolkit's replaces it (controls.cpp),
//   SendMessageW and CallWindowProcW, which ask it, and WideCharToMultiByte,
//   which gives the answer in the ANSI code page (list_items.h, lists.cpp and
//   control_procs.cpp).
// A slot holds a typed stdcall entry point, or -1 when its export was missing;
// calling a -1 slot is a fatal run-time error. Tests may put a recording
// function into a slot (for calls that block or need hardware).
#pragma once

#include <cstdint>
#include <type_traits>

namespace corvix {

// Converts an argument to the 32-bit word that a slot passes on.
template <typename T>
inline uint32_t word(T v) {
  if constexpr (std::is_pointer_v<T>) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(v));
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<uint32_t>(static_cast<int64_t>(v));
  } else {
    return static_cast<uint32_t>(v);
  }
}
inline uint32_t word(std::nullptr_t) { return 0; }

[[noreturn]] void FatalMissingEntry(const char* name);

template <typename Sig>
struct Slot;

template <typename R, typename... A>
struct Slot<R(A...)> {
  using Fn = R(__stdcall*)(A...);
  Fn fn = reinterpret_cast<Fn>(static_cast<intptr_t>(-1));
  const char* name = "";

  bool bound() const { return reinterpret_cast<intptr_t>(fn) != -1; }
  template <typename... T>
  R operator()(T... args) const {
    static_assert(sizeof...(T) == sizeof...(A), "wrong number of arguments for a Win32 slot");
    if (!bound()) FatalMissingEntry(name);
    return fn(static_cast<A>(word(args))...);
  }
};

// X(library index, export, result, argument types...). Results: S signed,
// U unsigned, P procedure (result dropped). Library indexes follow the order
// in which LinkWin32 opens them.
#define CORVIX_WIN32_BINDINGS(X)                                  \
  X(0, InitCommonControlsEx, S, W)                                \
  X(1, ChooseFontA, S, W)                                         \
  X(1, GetOpenFileNameA, S, W)                                    \
  X(1, GetSaveFileNameA, S, W)                                    \
  X(1, CommDlgExtendedError, S)                                   \
  X(1, PrintDlgA, U, W)                                           \
  X(2, LoadIconA, U, W, W)                                        \
  X(2, LoadCursorA, U, W, W)                                      \
  X(2, SetCursor, S, W)                                           \
  X(2, LoadImageA, U, W, W, W, W, W, W)                           \
  X(2, RegisterClassExA, U, W)                                    \
  X(2, CreateWindowExA, U, W, W, W, W, W, W, W, W, W, W, W, W)    \
  X(2, ShowWindow, P, W, W)                                       \
  X(2, UpdateWindow, P, W)                                        \
  X(2, GetMessageA, S, W, W, W, W)                                \
  X(2, PeekMessageA, S, W, W, W, W, W)                            \
  X(2, TranslateMessage, P, W)                                    \
  X(2, DispatchMessageA, P, W)                                    \
  X(2, BeginPaint, S, W, W)                                       \
  X(2, GetClientRect, S, W, W)                                    \
  X(2, GetWindowRect, S, W, W)                                    \
  X(2, DrawTextA, P, W, W, W, W, W)                               \
  X(2, EndPaint, P, W, W)                                         \
  X(2, PostQuitMessage, P, W)                                     \
  X(2, DefWindowProcA, U, W, W, W, W)                             \
  X(2, MapVirtualKeyA, S, W, W)                                   \
  X(2, PostMessageA, S, W, W, W, W)                               \
  X(2, SendMessageA, S, W, W, W, W)                               \
  X(2, keybd_event, P, B8, B8, W, W)                              \
  X(2, GetKeyState, S, W)                                         \
  X(2, SetWindowTextA, S, W, W)                                   \
  X(2, GetWindowTextA, S, W, W, W)                                \
  X(2, GetDesktopWindow, U)                                       \
  X(2, SetActiveWindow, S, W)                                     \
  X(2, GetActiveWindow, U)                                        \
  X(2, GetTopWindow, S, W)                                        \
  X(2, GetWindow, S, W, W)                                        \
  X(2, MessageBoxA, S, W, W, W, W)                                \
  X(2, SetForegroundWindow, S, W)                                 \
  X(2, SetFocus, S, W)                                            \
  X(2, BringWindowToTop, S, W)                                    \
  X(2, SetWindowsHookExA, S, W, W, W, W)                          \
  X(2, UnhookWindowsHookEx, S, W)                                 \
  X(2, CallNextHookEx, S, W, W, W, W)                             \
  X(2, ExitWindowsEx, S, W, W)                                    \
  X(2, GetClassNameA, S, W, W, W)                                 \
  X(2, IsWindowVisible, S, W)                                     \
  X(2, IsIconic, S, W)                                            \
  X(2, IsZoomed, S, W)                                            \
  X(2, EnumWindows, S, W, W)                                      \
  X(2, FindWindowA, S, W, W)                                      \
  X(2, DestroyWindow, S, W)                                       \
  X(2, GetDC, U, W)                                               \
  X(2, GetWindowDC, U, W)                                         \
  X(2, ReleaseDC, S, W, W)                                        \
  X(2, GetSysColorBrush, U, W)                                    \
  X(2, InvalidateRect, S, W, W, W)                                \
  X(2, RedrawWindow, S, W, W, W, W)                               \
  X(2, FillRect, P, W, W, W)                                      \
  X(2, SetTimer, S, W, W, W, W)                                   \
  X(2, KillTimer, S, W, W)                                        \
  X(2, MoveWindow, P, W, W, W, W, W, W)                           \
  X(2, GetWindowThreadProcessId, S, W, W)                         \
  X(2, AttachThreadInput, S, W, W, W)                             \
  X(2, GetForegroundWindow, U)                                    \
  X(2, GetSystemMetrics, S, W)                                    \
  X(2, EnableWindow, S, W, W)                                     \
  X(2, ChildWindowFromPoint, U, W, W, W)                          \
  X(2, AnimateWindow, S, W, W, W)                                 \
  X(2, CallWindowProcA, S, W, W, W, W, W)                         \
  X(2, GetWindowLongA, U, W, W)                                   \
  X(2, SetWindowLongA, U, W, W, W)                                \
  X(2, GetSysColor, U, W)                                         \
  X(2, PrintWindow, P, W, W, W)                                   \
  X(2, AppendMenuA, U, W, W, W, W)                                \
  X(2, CheckMenuItem, U, W, W, W)                                 \
  X(2, CreateMenu, U)                                             \
  X(2, DestroyMenu, U, W)                                         \
  X(2, EnableMenuItem, U, W, W, W)                                \
  X(2, SetMenu, U, W, W)                                          \
  X(2, CreatePopupMenu, U)                                        \
  X(2, TrackPopupMenu, U, W, W, W, W, W, W, W)                    \
  X(2, DrawMenuBar, S, W)                                         \
  X(2, OpenClipboard, S, W)                                       \
  X(2, EmptyClipboard, S)                                         \
  X(2, SetClipboardData, U, W, W)                                 \
  X(2, CloseClipboard, S)                                         \
  X(2, SetLayeredWindowAttributes, S, W, W, B8, W)                \
  X(2, SetProcessDefaultLayout, P, W)                             \
  X(3, GetStockObject, U, W)                                      \
  X(3, DeleteDC, S, W)                                            \
  X(3, SetBkMode, P, W, W)                                        \
  X(3, SetTextColor, P, W, W)                                     \
  X(3, SetBkColor, P, W, W)                                       \
  X(3, CreateSolidBrush, U, W)                                    \
  X(3, DeleteObject, S, W)                                        \
  X(3, SelectObject, U, W, W)                                     \
  X(3, CreateCompatibleDC, U, W)                                  \
  X(3, CreateCompatibleBitmap, U, W, W, W)                        \
  X(3, Rectangle, P, W, W, W, W, W)                               \
  X(3, Ellipse, P, W, W, W, W, W)                                 \
  X(3, SetDCBrushColor, P, W, W)                                  \
  X(3, SetDCPenColor, P, W, W)                                    \
  X(3, MoveToEx, P, W, W, W, W)                                   \
  X(3, LineTo, P, W, W, W)                                        \
  X(3, Polyline, P, W, W, W)                                      \
  X(3, Polygon, P, W, W, W)                                       \
  X(3, CreatePen, U, W, W, W)                                     \
  X(3, GetPixel, U, W, W, W)                                      \
  X(3, SetPixel, U, W, W, W, W)                                   \
  X(3, StretchBlt, S, W, W, W, W, W, W, W, W, W, W, W)            \
  X(3, BitBlt, S, W, W, W, W, W, W, W, W, W)                      \
  X(3, CreateFontA, U, W, W, W, W, W, W, W, W, W, W, W, W, W, W)  \
  X(3, TextOutA, U, W, W, W, W, W)                                \
  X(3, GetTextExtentPoint32A, S, W, W, W, W)                      \
  X(3, GetObjectA, S, W, W, W)                                    \
  X(3, SetStretchBltMode, P, W, W)                                \
  X(3, GetDeviceCaps, S, W, W)                                    \
  X(3, StartDocA, S, W, W)                                        \
  X(3, EndDoc, S, W)                                              \
  X(3, StartPage, S, W)                                           \
  X(3, EndPage, S, W)                                             \
  X(3, CreateDCA, U, W, W, W, W)                                  \
  X(4, PlaySound, P, W, W, W)                                     \
  X(4, mciSendStringA, S, W, W, W, W)                             \
  X(5, GetVersionExA, P, W)                                       \
  X(5, Sleep, P, W)                                               \
  X(5, WinExec, S, W, W)                                          \
  X(5, CreateToolhelp32Snapshot, U, W, W)                         \
  X(5, CloseHandle, S, W)                                         \
  X(5, Module32First, S, W, W)                                    \
  X(5, Module32Next, S, W, W)                                     \
  X(5, Process32First, S, W, W)                                   \
  X(5, Process32Next, S, W, W)                                    \
  X(5, GetLastError, S)                                           \
  X(5, GetCurrentThreadId, S)                                     \
  X(5, MultiByteToWideChar, S, W, W, W, W, W, W)                  \
  X(5, GetShortPathNameA, S, W, W, W)                             \
  X(6, SetWindowTheme, P, W, W, W)                                \
  X(7, SHBrowseForFolderA, U, W)                                  \
  X(7, SHGetPathFromIDList, U, W, W)                              \
  X(7, ShellExecuteA, S, W, W, W, W, W, W)                        \
  X(10, GetDefaultPrinterA, S, W, W)

// The exports bound a second time into the same slot, with their library.
#define CORVIX_WIN32_SECOND_BINDINGS(X) \
  X(2, SetActiveWindow)                 \
  X(2, GetActiveWindow)                 \
  X(2, SetForegroundWindow)             \
  X(2, BringWindowToTop)                \
  X(2, GetWindowThreadProcessId)        \
  X(2, AttachThreadInput)               \
  X(2, GetForegroundWindow)             \
  X(5, GetVersionExA)                   \
  X(5, GetCurrentThreadId)

struct Win32BindingTable {
  // The kinds the binding list above is written in: W a 32-bit word, B8 an
  // 8-bit argument; S, U and P the result kinds.
  using W = uint32_t;
  using B8 = uint8_t;
  using S = int32_t;
  using U = uint32_t;
  using P = void;

#define CORVIX_SLOT(lib, name, R, ...) Slot<R(__VA_ARGS__)> name;
  CORVIX_WIN32_BINDINGS(CORVIX_SLOT)
#undef CORVIX_SLOT
};

extern Win32BindingTable Win32Bindings;

// The libraries in the order LinkWin32 opens them.
extern const char* const Win32Libraries[11];

void LinkWin32();
// Binds one export; the entry point, or -1 after WarnNotFound(name).
uint32_t LinkFunc(uint32_t library, const char* name, const char* argKinds, char resultKind);
uint32_t LinkProc(uint32_t library, const char* name, const char* argKinds);
void WarnNotFound(const char* name);

}  // namespace corvix
