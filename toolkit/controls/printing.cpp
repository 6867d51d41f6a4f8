// Printing through one printer device context at a time, PrinterDC.
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

namespace {

const char* const kFailureTitle = "Printing Failure.";

static_assert(sizeof(PRINTDLGA) == 66, "PRINTDLGA is a 66-byte record");
static_assert(offsetof(PRINTDLGA, hDC) == 16 && offsetof(PRINTDLGA, Flags) == 20,
              "PRINTDLGA has its published layout");
static_assert(sizeof(DOCINFOA) == 20, "DOCINFOA is a 20-byte record");

// The default printer's name as the system spells it, or "" when there is
// none. Only what the system wrote is read.
std::string DefaultPrinterName() {
  uint32_t size = 0;
  Win32Bindings.GetDefaultPrinterA(0, &size);  // answers 0 and leaves the size
  if (size == 0) return "";
  std::vector<char> name(size, 0);
  uint32_t room = size;
  if (Win32Bindings.GetDefaultPrinterA(name.data(), &room) == 0) return "";
  return TextUpToZero(name.data(), name.size());
}

void SelectDefaultPrinter() {
  std::string name = DefaultPrinterName();
  PrinterName = name.empty() ? "none" : name;
  if (PrinterName == "none") {
    WarnMsg("No Printer selected!", kFailureTitle);
    return;
  }
  std::string device = PrinterName;
  PrinterDC = Win32Bindings.CreateDCA(0, device.c_str(), 0, 0);
  if (PrinterDC == 0) WarnMsg("Failure creating New Document!", kFailureTitle);
}

void SelectPrinterInDialog() {
  PRINTDLGA record;
  std::memset(&record, 0, sizeof record);
  record.lStructSize = sizeof record;
  record.hwndOwner = reinterpret_cast<HWND>(static_cast<uintptr_t>(MainWindow));
  record.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE;
  uint32_t ok = Win32Bindings.PrintDlgA(&record);
  PrinterDC = word(record.hDC);
  // The device settings the dialog hands back are not used.
  if (record.hDevMode) GlobalFree(record.hDevMode);
  if (record.hDevNames) GlobalFree(record.hDevNames);
  if (ok == 0) {
    PrinterDC = 0;
    PrinterName = "none";
  }
  if (PrinterDC != 0) PrinterName = "UserSelected";
}

// Copies a bitmap's pixels onto the printer's page through a screen-compatible
// memory DC of its own.
void BlitBitmap(uint32_t bitmap, int32_t srcX, int32_t srcY, int32_t srcW, int32_t srcH,
                int32_t dstX, int32_t dstY, int32_t dstW, int32_t dstH) {
  uint32_t memory = Win32Bindings.CreateCompatibleDC(0);
  uint32_t previous = Win32Bindings.SelectObject(memory, bitmap);
  // The printer DC keeps its own stretch mode.
  CopyPixels(PrinterDC, dstX, dstY, dstW, dstH, memory, srcX, srcY, srcW, srcH, 0);
  Win32Bindings.SelectObject(memory, previous);
  Win32Bindings.DeleteDC(memory);
}

}  // namespace

void SelectPrinter(int32_t useDefault) {
  if (PrinterDC != 0) {
    if (Win32Bindings.DeleteDC(PrinterDC) == 0) {
      WarnMsg("Error deleting Printhdc. Try again", kFailureTitle);
      Win32Bindings.Sleep(1000);
      return;
    }
    PrinterDC = 0;
  }
  if (useDefault != 0) {
    SelectDefaultPrinter();
  } else {
    SelectPrinterInDialog();
  }
}

void NewDocument(const std::string& name) {
  std::string copy = name;
  DOCINFOA info;
  std::memset(&info, 0, sizeof info);
  info.cbSize = sizeof info;
  info.lpszDocName = copy.c_str();
  info.lpszOutput = nullptr;
  info.lpszDatatype = nullptr;
  info.fwType = 0;
  Win32Bindings.StartDocA(PrinterDC, &info);
  Win32Bindings.StartPage(PrinterDC);
}

void NewPage() {
  Win32Bindings.EndPage(PrinterDC);
  Win32Bindings.StartPage(PrinterDC);
}

void StartPrinting() {
  Win32Bindings.EndPage(PrinterDC);
  Win32Bindings.EndDoc(PrinterDC);
}

void PrintString(int32_t x, int32_t y, const std::string& text) {
  std::string copy = text;
  Win32Bindings.SelectObject(PrinterDC, PrinterFont);
  Win32Bindings.SetBkMode(PrinterDC, TRANSPARENT);
  Win32Bindings.SetTextColor(PrinterDC, PrinterPenColor);
  Win32Bindings.TextOutA(PrinterDC, x, y, copy.c_str(), static_cast<uint32_t>(copy.size()));
}

void PrintMB(uint32_t bitmap, int32_t x, int32_t y, int32_t width, int32_t height) {
  BlitBitmap(bitmap, 0, 0, width, height, x, y, width, height);
}

void PrintMBBlt(uint32_t bitmap, int32_t srcX, int32_t srcY, int32_t srcW, int32_t srcH,
                int32_t dstX, int32_t dstY, int32_t dstW, int32_t dstH) {
  BlitBitmap(bitmap, srcX, srcY, srcW, srcH, dstX, dstY, dstW, dstH);
}

int32_t GetPageSize(int32_t which) {
  return GetDeviceCaps(PrinterDC, which == SizeWidth ? PHYSICALWIDTH : PHYSICALHEIGHT);
}

int32_t GetPrinterStringSize(const std::string& text, uint32_t font, int32_t which) {
  std::string copy = text;
  SIZE size = {0, 0};  // stays 0 by 0 when the measurement fails
  uint32_t previous = Win32Bindings.SelectObject(PrinterDC, font);
  Win32Bindings.GetTextExtentPoint32A(PrinterDC, copy.c_str(), static_cast<uint32_t>(copy.size()),
                                      &size);
  uint32_t result = static_cast<uint32_t>(which == SizeWidth ? size.cx : size.cy);
  Win32Bindings.SelectObject(PrinterDC, previous);
  return static_cast<int32_t>(result);
}

void SetPrinterFont(uint32_t font) { PrinterFont = font; }

void SetPrinterPenColor(uint32_t colour) { PrinterPenColor = colour; }

void PrintWindow(uint32_t window, uint32_t dc, uint32_t flags) {
  Win32Bindings.PrintWindow(window, dc, flags);
}

}  // namespace corvix
