// A program that starts the toolkit and ends it with CloseApp, so tests can
// watch the exit code and the objects it deletes from outside.
//   exit CODE   CloseApp(CODE), CODE read as a number with a fraction
//   plain       report the pen and the brush, then CloseApp(0)
//   objects     add brushes and bitmaps to the tables, then CloseApp(5)
//   loaded      a memory bitmap and a picture loaded onto a control, then
//               CloseApp(0)
//   clipboard   two memory bitmaps, the first put on the clipboard, then
//               CloseApp(0)
// Each DeleteObject during CloseApp is printed as one line naming the object
// and saying whether the five long-lived blocks were already freed; each
// DeleteDC as a line naming the DC.
#include <cstdlib>
#include <map>
#include <string>

#include "core/bindings.h"
#include "core/console.h"
#include "core/platform.h"
#include "corvix.h"
#include "../support/image_files.h"

using namespace corvix;

namespace {

std::map<uint32_t, std::string>& Names() {
  static std::map<uint32_t, std::string> names;
  return names;
}

decltype(Win32Bindings.DeleteObject)::Fn g_real_delete;

int32_t __stdcall RecordDelete(uint32_t object) {
  bool freed =
      !MessageBuffer && !SpareBuffer && !WideStringBuffer && !IpcTextBuffer && !IpcCopyData;
  auto it = Names().find(object);
  std::string name = it != Names().end() ? it->second : "unknown " + std::to_string(object);
  ConsoleWrite("delete " + name + (freed ? " blocks freed\n" : " blocks still there\n"));
  return g_real_delete(object);
}

decltype(Win32Bindings.DeleteDC)::Fn g_real_delete_dc;

int32_t __stdcall RecordDeleteDC(uint32_t dc) {
  auto it = Names().find(dc);
  ConsoleWrite("delete DC " + (it != Names().end() ? it->second : "unknown") + "\n");
  return g_real_delete_dc(dc);
}

// A 2 by 2 black picture file in the temporary folder.
std::string PictureFile() {
  return testsupport::TempFile("corvix_closeapp.bmp",
                               testsupport::BmpFile(2, 2, [](int, int) { return 0u; }));
}

void Watch() {
  Names()[CurrentPen] = "P";
  Names()[CurrentBrush] = "B";
  ConsoleWrite("pen P brush B\n");
  g_real_delete = Win32Bindings.DeleteObject.fn;
  Win32Bindings.DeleteObject.fn = &RecordDelete;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  ModuleInstance = word(instance);
  ToolkitStartup();
  std::string arg = commandLine ? commandLine : "";
  if (arg.rfind("exit ", 0) == 0) {
    CloseApp(std::strtod(arg.c_str() + 5, nullptr));
  } else if (arg == "plain") {
    Watch();
    CloseApp(0);
  } else if (arg == "objects") {
    uint32_t b1 = word(CreateSolidBrush(RGB(1, 2, 3)));
    uint32_t b2 = word(CreateSolidBrush(RGB(4, 5, 6)));
    // Handles are unsigned; one with its top bit set is still a handle.
    const uint32_t high = 0x8000ABCDu;
    ColorBrushTable.push_back({1, b1});
    ColorBrushTable.push_back({2, 0});
    ColorBrushTable.push_back({3, b2});
    ColorBrushTable.push_back({4, high});
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP m1 = CreateCompatibleBitmap(screen, 4, 4);
    HBITMAP m2 = CreateCompatibleBitmap(screen, 4, 4);
    ReleaseDC(nullptr, screen);
    SelectObject(dc, m1);  // a bitmap still selected cannot be deleted
    MemoryBitmapTable.push_back({word(m1), word(dc)});
    MemoryBitmapTable.push_back({0, 0});
    MemoryBitmapTable.push_back({word(m2), 0});
    Watch();
    Names()[b1] = "b1";
    Names()[b2] = "b2";
    Names()[high] = "h";
    Names()[word(m1)] = "m1";
    Names()[word(m2)] = "m2";
    CloseApp(5);
  } else if (arg == "loaded") {
    Window("closeapp", 0, 0, 200, 100);
    uint32_t picture = Control(Picture, "", 0, 0, 20, 20);
    SetPicture(picture, 0, PictureFile());
    uint32_t shown = static_cast<uint32_t>(SendMessageA(
        reinterpret_cast<HWND>(static_cast<uintptr_t>(picture)), STM_GETIMAGE, IMAGE_BITMAP, 0));
    uint32_t mb = NewMB(4, 4);
    Watch();
    Names()[shown] = "picture";
    Names()[mb] = "mb";
    Names()[MemoryBitmapTable.back().dc] = "of mb";
    g_real_delete_dc = Win32Bindings.DeleteDC.fn;
    Win32Bindings.DeleteDC.fn = &RecordDeleteDC;
    CloseApp(0);
  } else if (arg == "clipboard") {
    Window("closeapp", 0, 0, 200, 100);
    uint32_t given = NewMB(4, 4);
    uint32_t kept = NewMB(4, 4);
    CopyImageToClipboard(given);
    Watch();
    Names()[given] = "given";
    Names()[kept] = "kept";
    CloseApp(0);
  }
  ConsoleWrite("CloseApp returned\n");
  ExitProcess(99);
}
