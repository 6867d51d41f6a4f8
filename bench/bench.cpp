// Benchmarks of the toolkit and the gadget against the platform itself.
// Each figure is a ratio of two runs made side by side in one process (or,
// for start-up, one after the other from this process).
//
//   corvix_bench frame [frames]      one gadget frame: toolkit / direct GDI
//   corvix_bench dispatch [messages] posted messages: toolkit loop / plain loop
//   corvix_bench startup [runs]      process start to first frame: ommo / minimal
//   corvix_bench soak [frames]       GDI objects and private bytes over many frames
//   corvix_bench strings [count]     strings per second from three sending programs
//   corvix_bench release [cycles]    growth of objects and heap bytes over many cycles
//                                    of making, replacing and deleting what the
//                                    toolkit makes, one soak per kind
//
// Every command prints "name|value|unit|detail" lines that scripts/bench.sh
// turns into a table.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

#include "corvix.h"
#include "gadget.h"
// The count of GDI objects made and deleted through the toolkit's bindings,
// and the census of what exists, which the tests use too.
#include "gdi_counter.h"
#include "image_files.h"
#include "object_census.h"
#include "unmanaged_windows.h"

using namespace corvix;
using testsupport::BmpFile;
using testsupport::IconFile;
using testsupport::TempFile;

namespace {

double Now() {
  static LARGE_INTEGER freq = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / static_cast<double>(freq.QuadPart);
}

void Report(const char* name, double value, const char* unit, const std::string& detail) {
  std::printf("%s|%.4g|%s|%s\n", name, value, unit, detail.c_str());
  std::fflush(stdout);
}

std::string Format(const char* fmt, double a, double b = 0, double c = 0) {
  char buf[256];
  std::snprintf(buf, sizeof buf, fmt, a, b, c);
  return buf;
}

void StartToolkit() {
  ModuleInstance = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(GetModuleHandleA(nullptr)));
  ToolkitStartup();
}

// --- frame -------------------------------------------------------------------

// The gadget's frame drawn straight with GDI: the same bitmap size, shapes,
// pens, brushes and stretch mode, without the toolkit in between.
struct DirectFrame {
  HWND window;
  HDC mem;
  HBITMAP bitmap;
  HPEN black_pen, wide_pen;
  HBRUSH black_brush, white_brush, pupil_brush;

  explicit DirectFrame(HWND w) : window(w) {
    HDC screen = GetDC(nullptr);
    mem = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, 800, 400);
    ReleaseDC(nullptr, screen);
    SelectObject(mem, bitmap);
    black_pen = CreatePen(PS_SOLID, 20, 0);
    wide_pen = CreatePen(PS_SOLID, 20, 1);
    black_brush = CreateSolidBrush(0);
    white_brush = CreateSolidBrush(0xFFFFFF);
    pupil_brush = CreateSolidBrush(1);
  }

  void Draw() {
    RECT client;
    ::GetClientRect(window, &client);
    SelectObject(mem, black_pen);
    SelectObject(mem, black_brush);
    ::Rectangle(mem, 0, 0, 800, 400);
    SelectObject(mem, wide_pen);
    SelectObject(mem, white_brush);
    ::Ellipse(mem, 40, 40, 360, 360);
    ::Ellipse(mem, 440, 40, 760, 360);
    SelectObject(mem, pupil_brush);
    ::Ellipse(mem, 263, 169, 327, 233);
    ::Ellipse(mem, 663, 169, 727, 233);
    HDC dc = GetDC(window);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, 0, 0, client.right, client.bottom, mem, 0, 0, 800, 400, SRCCOPY);
    ReleaseDC(window, dc);
  }
};

int BenchFrame(int frames) {
  StartToolkit();
  pravel::gadget_setup();
  HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(MainWindow));
  DirectFrame direct(window);
  for (int i = 0; i < 20; ++i) {
    pravel::ontime();
    direct.Draw();
  }
  // Interleaved rounds; the best round of each side counts, so a burst of
  // load on the machine hits both alike or neither.
  double best_toolkit = 1e9, best_direct = 1e9;
  for (int round = 0; round < 5; ++round) {
    double t0 = Now();
    for (int i = 0; i < frames; ++i) pravel::ontime();
    double t1 = Now();
    for (int i = 0; i < frames; ++i) direct.Draw();
    double t2 = Now();
    best_toolkit = std::min(best_toolkit, (t1 - t0) / frames);
    best_direct = std::min(best_direct, (t2 - t1) / frames);
  }
  Report("frame cost", best_toolkit / best_direct, "x",
         Format("toolkit %.3f ms, direct GDI %.3f ms per frame", best_toolkit * 1e3,
                best_direct * 1e3));
  return 0;
}

// --- dispatch ----------------------------------------------------------------

int HandlerCalls = 0;
void CountingHandler() { ++HandlerCalls; }

int PlainCommands = 0;
LRESULT CALLBACK PlainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_COMMAND) {
    ++PlainCommands;
    return 0;
  }
  return DefWindowProcA(w, m, wp, lp);
}

int BenchDispatch(int messages) {
  StartToolkit();
  uint32_t main = Window("dispatch", 0, 0, 300, 200);
  int32_t r = RegisterRoutine("bench_counting_handler", &CountingHandler);
  // A handful of handlers, as a program would have: a command's Menu event
  // walks the Default list and both passes of the Menu list.
  SetHandler(main, Menu, r);
  SetHandler(100, Menu, r);
  SetHandler(main, Click, r);
  SetHandler(1, Time, r);
  SetHandler(main, Close, r);
  SetHandler(main, Default, r);

  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = PlainProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "BenchPlain";
  RegisterClassExA(&wc);
  HWND plain = CreateWindowExA(0, "BenchPlain", "plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               wc.hInstance, nullptr);
  HWND toolkit = reinterpret_cast<HWND>(static_cast<uintptr_t>(main));

  // Clear what creating the windows queued.
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);

  const int batch = 2000;  // well below the queue's limit
  double best_toolkit = 1e9, best_plain = 1e9;
  for (int round = 0; round < 5; ++round) {
    double toolkit_time = 0, plain_time = 0;
    for (int done = 0; done < messages; done += batch) {
      for (int i = 0; i < batch; ++i) PostMessageA(toolkit, WM_COMMAND, 100, 0);
      double t0 = Now();
      for (int i = 0; i < batch; ++i) {
        WaitEvent();
        ProcessHandlers();
      }
      double t1 = Now();
      for (int i = 0; i < batch; ++i) PostMessageA(plain, WM_COMMAND, 100, 0);
      double t2 = Now();
      for (int i = 0; i < batch; ++i) {
        GetMessageA(&msg, nullptr, 0, 0);
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
      double t3 = Now();
      toolkit_time += t1 - t0;
      plain_time += t3 - t2;
    }
    best_toolkit = std::min(best_toolkit, toolkit_time / messages);
    best_plain = std::min(best_plain, plain_time / messages);
  }
  if (PlainCommands == 0 || HandlerCalls == 0) {
    std::printf("dispatch|0|x|no handler ran\n");
    return 1;
  }
  Report("event dispatch", best_toolkit / best_plain, "x",
         Format("toolkit %.0f, plain loop %.0f messages per second", 1 / best_toolkit,
                1 / best_plain));
  return 0;
}

// --- startup -----------------------------------------------------------------

bool IsWhite(HDC screen, int x, int y) { return (GetPixel(screen, x, y) & 0xFFFFFF) == 0xFFFFFF; }

// Starts a program and returns the seconds until the screen shows white at
// the left eyeball's centre; negative when that never happens.
double TimeToFirstFrame(const std::string& exe) {
  HDC screen = GetDC(nullptr);
  const int x = ::GetSystemMetrics(SM_CXSCREEN) - 300, y = 100;
  for (int i = 0; i < 500 && IsWhite(screen, x, y); ++i) ::Sleep(10);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::string cmd = exe;
  double t0 = Now();
  double seconds = -1;
  if (CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                     &pi)) {
    while (Now() - t0 < 20) {
      if (IsWhite(screen, x, y)) {
        seconds = Now() - t0;
        break;
      }
      ::Sleep(1);
    }
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
  ReleaseDC(nullptr, screen);
  return seconds;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

int BenchStartup(int runs) {
  std::vector<double> gadget, minimal;
  for (int i = 0; i < runs; ++i) {
    gadget.push_back(TimeToFirstFrame("ommo.exe"));
    minimal.push_back(TimeToFirstFrame("bench_minimal.exe"));
  }
  double g = Median(gadget), m = Median(minimal);
  if (g < 0 || m < 0) {
    std::printf("start-up|0|x|no frame seen on the screen (gadget %g s, minimal %g s)\n", g, m);
    return 1;
  }
  Report("start-up", g / m, "x",
         Format("ommo.exe %.0f ms, minimal program %.0f ms to the first frame", g * 1e3, m * 1e3));
  return 0;
}

// --- soak --------------------------------------------------------------------

// Committed private memory of the process, summed over its address space
// (Wine's process memory counters leave the private-usage figure at 0).
size_t PrivateBytes() {
  size_t total = 0;
  MEMORY_BASIC_INFORMATION info;
  for (uintptr_t at = 0; VirtualQuery(reinterpret_cast<void*>(at), &info, sizeof info) == sizeof info;) {
    if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) total += info.RegionSize;
    uintptr_t next = reinterpret_cast<uintptr_t>(info.BaseAddress) + info.RegionSize;
    if (next <= at) break;
    at = next;
  }
  return total;
}

int BenchSoak(int frames) {
  StartToolkit();
  testsupport::GdiCounter counter;
  pravel::gadget_setup();
  MSG msg;
  // A first stretch lets the heaps settle; the measured stretch follows.
  for (int i = 0; i < 200; ++i) pravel::ontime();
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  long held_before = counter.held();
  size_t bytes_before = PrivateBytes();
  double t0 = Now();
  for (int i = 0; i < frames; ++i) {
    pravel::ontime();
    // The timer that each frame restarts queues its ticks; take them away as
    // the event loop would.
    if ((i & 63) == 0) {
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message != WM_TIMER) DispatchMessageA(&msg);
      }
    }
  }
  double seconds = Now() - t0;
  long held_after = counter.held();
  size_t bytes_after = PrivateBytes();
  char detail[256];
  std::snprintf(detail, sizeof detail, "%d frames in %.0f s; objects held %ld -> %ld", frames,
                seconds, held_before, held_after);
  Report("soak: GDI objects growth", static_cast<double>(held_after - held_before), "objects",
         detail);
  std::snprintf(detail, sizeof detail, "private bytes %zu -> %zu", bytes_before, bytes_after);
  Report("soak: private bytes growth",
         static_cast<double>(static_cast<long long>(bytes_after) -
                             static_cast<long long>(bytes_before)),
         "bytes", detail);
  return 0;
}

// --- strings -----------------------------------------------------------------

int StringsReceived = 0;
void CountString() { ++StringsReceived; }

// Three programs send `count` strings each as fast as IPC_SendString returns,
// while this one runs the cycle of one event loop until all have ended and
// every string was handed to the handler.
void StringsInLoop(bool blocking, int count) {
  StringsReceived = 0;
  HANDLE senders[3] = {};
  // What the senders print stays out of the figures.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE nul = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                           nullptr);
  for (int k = 0; k < 3; ++k) {
    std::string command = "child_ipc_sender.exe burst " + std::to_string(MainWindow) + " " +
                          std::string(1, static_cast<char>('a' + k)) + " " + std::to_string(count);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = si.hStdOutput = si.hStdError = nul;
    PROCESS_INFORMATION pi{};
    if (CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si,
                       &pi)) {
      CloseHandle(pi.hThread);
      senders[k] = pi.hProcess;
    }
  }
  CloseHandle(nul);
  double t0 = Now();
  // The loop's own wait may block; a message after the senders ended wakes it.
  HWND main = reinterpret_cast<HWND>(static_cast<uintptr_t>(MainWindow));
  std::atomic<bool> ended{false};
  std::thread watcher([&] {
    for (HANDLE h : senders)
      if (h) WaitForSingleObject(h, 120000);
    ended = true;
    PostMessageA(main, WM_NULL, 0, 0);
  });
  while (!ended || StringsReceived < 3 * count) {
    if (blocking) {
      WaitEvent();
    } else {
      ProcessEvent();
      if (ended && IsEventWaiting() == 0 && StringsReceived < 3 * count) break;
    }
    ProcessHandlers();
    if (ended && Now() - t0 > 120) break;
  }
  double seconds = Now() - t0;
  watcher.join();
  for (HANDLE h : senders)
    if (h) CloseHandle(h);
  char detail[160];
  std::snprintf(detail, sizeof detail, "%d of %d delivered from 3 senders in %.2f s",
                StringsReceived, 3 * count, seconds);
  Report(blocking ? "strings, blocking loop" : "strings, non-blocking loop",
         seconds > 0 ? StringsReceived / seconds : 0, "strings/s", detail);
}

int BenchStrings(int count) {
  StartToolkit();
  Window("Corvix strings bench", 0, 0, 200, 100);
  SetHandler(MainWindow, Ipc, RegisterRoutine("CountString", &CountString));
  StringsInLoop(true, count);
  StringsInLoop(false, count);
  return 0;
}

// --- release -----------------------------------------------------------------

// What a program may repeat for hours, one soak per kind of object the
// toolkit makes and must release again. Each soak runs its own cycles on
// windows made once, so a growth points at one kind.
struct ReleaseSoak {
  const char* name;
  void (*cycle)();
};

struct ReleaseWorld {
  std::string bmp, ico;
  uint32_t main_window = 0, picture = 0, label = 0, list = 0;
  uint32_t shown = 0;  // the picture control's picture, the program's
  uint32_t n = 0;
} world;

void TakeMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// Pictures and icons reloaded from files onto long-lived controls and the
// main window, and onto buttons made and deleted each cycle: Wine's buttons
// keep a copy of every image they are given until they are destroyed, so a
// long-lived button given a new image each cycle would grow by Wine's copies.
// A picture from a file is the program's, which deletes the one it replaced,
// or the one its deleted button showed.
void ImagesCycle() {
  ParentWindow = world.main_window;
  uint32_t old = world.shown;
  SetPicture(world.picture, 0, world.bmp);
  world.shown = LastPicture;
  DeleteImage(old);
  SetIcon(world.ico);
  uint32_t bitmapButton = Control(BitmapButton, "", 0, 40, 64, 32);
  uint32_t iconButton = Control(IconButton, "", 0, 80, 40, 40);
  SetPicture(bitmapButton, 0, world.bmp);
  SetIconToButton(iconButton, world.ico, 16, 16);
  DeleteControl(bitmapButton);
  DeleteControl(iconButton);
  DeleteImage(LastPicture);
  TakeMessages();
}

// Memory bitmaps made, drawn on with a new pen and brush, and deleted.
void MemoryBitmapsCycle() {
  uint32_t colour = ++world.n & 0xFFFFFF;
  uint32_t mb = NewMB(64, 32);
  DrawRectangle(0, 0, 10, 10, 1);
  SetPenColor(colour);
  DeleteImage(mb);
  uint32_t loaded = LoadPic(world.bmp);
  SetPenColor(colour ^ 1);
  DeleteImage(loaded);
}

// A dialog with controls of its own (one with a colour), deleted again. No
// label: Wine's static control keeps 12 bytes of heap for each font it is
// given, after it is destroyed, which would hide what the toolkit releases.
void DialogsCycle() {
  uint32_t dialog = Window("dialog", 420, 0, 300, 200);
  Control(PushButton, "button", 0, 0, 100, 20);
  uint32_t list = Control(DropDownList, "", 0, 30, 100, 100);
  SetColor(list, 0, ++world.n & 0xFFFFFF);
  DeleteControl(dialog);
  ParentWindow = world.main_window;
  TakeMessages();
}

// A background colour set again and again on the same controls.
void ColoursCycle() {
  uint32_t colour = ++world.n & 0xFFFFFF;
  SetColor(world.label, 0, colour);
  SetColor(world.list, 0, colour ^ 1);
  TakeMessages();
}

const ReleaseSoak kReleaseSoaks[] = {
    {"pictures and icons", &ImagesCycle},
    {"memory bitmaps", &MemoryBitmapsCycle},
    {"dialogs", &DialogsCycle},
    {"control colours", &ColoursCycle},
};

int BenchRelease(int cycles) {
  // Without a window manager Wine would wait 2 s for every dialog destroyed.
  testsupport::LeaveWindowsUnmanaged();
  StartToolkit();
  // A 64 by 32 picture and a 32 by 32 icon.
  world.bmp = TempFile("corvix_bench_picture.bmp",
                       BmpFile(64, 32, [](int, int) { return RGB(0x55, 0x55, 0x55); }));
  world.ico = TempFile("corvix_bench_icon.ico", IconFile(1, 32));
  WindowType = 3005;
  world.main_window = Window("release", 0, 0, 400, 300);
  world.picture = Control(Picture, "", 0, 0, 64, 32);
  SetPicture(world.picture, 0, world.bmp);
  world.shown = LastPicture;
  world.label = Control(Label, "label", 100, 0, 100, 20);
  world.list = Control(DropDownList, "", 100, 30, 100, 100);
  for (const ReleaseSoak& soak : kReleaseSoaks) {
    // A first stretch fills what fills once (class registration, caches,
    // table capacity).
    const int warm_up = std::max(20, cycles / 10);
    for (int i = 0; i < warm_up; ++i) soak.cycle();
    testsupport::Census before = testsupport::TakeCensus();
    double t0 = Now();
    for (int i = 0; i < cycles; ++i) soak.cycle();
    double seconds = Now() - t0;
    testsupport::Census after = testsupport::TakeCensus();
    testsupport::Census grown = after - before;
    std::string name = std::string("release: ") + soak.name;
    char detail[512];
    std::snprintf(detail, sizeof detail,
                  "%d cycles in %.0f s; GDI %ld -> %ld (pens %+ld, brushes %+ld, bitmaps %+ld, "
                  "fonts %+ld, DCs %+ld), icons %ld -> %ld, windows %ld -> %ld",
                  cycles, seconds, before.gdi(), after.gdi(), grown.pens, grown.brushes,
                  grown.bitmaps, grown.fonts, grown.dcs, before.icons, after.icons, before.windows,
                  after.windows);
    Report((name + " objects").c_str(),
           static_cast<double>(grown.gdi() + grown.icons + grown.windows), "objects", detail);
    std::snprintf(detail, sizeof detail, "busy heap bytes %lld -> %lld", before.heap_bytes,
                  after.heap_bytes);
    Report((name + " bytes").c_str(), static_cast<double>(grown.heap_bytes), "bytes", detail);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string what = argc > 1 ? argv[1] : "";
  int n = argc > 2 ? std::atoi(argv[2]) : 0;
  if (what == "frame") return BenchFrame(n > 0 ? n : 200);
  if (what == "dispatch") return BenchDispatch(n > 0 ? n : 20000);
  if (what == "startup") return BenchStartup(n > 0 ? n : 5);
  if (what == "soak") return BenchSoak(n > 0 ? n : 100000);
  if (what == "strings") return BenchStrings(n > 0 ? n : 2000);
  if (what == "release") return BenchRelease(n > 0 ? n : 10000);
  std::fprintf(stderr,
               "usage: corvix_bench frame|dispatch|startup|soak|release|strings [count]\n");
  return 2;
}
