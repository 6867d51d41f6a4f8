// Printing. The print dialog is a recording that hands back a memory DC as
// the chosen printer, so what the operations draw can be read back pixel by
// pixel; the job calls (StartDocA and the page calls) and the page size are
// recorded, since no DC here is a printer's. Wine's own print dialog, with and
// without a printer: test_print_dialog_serial.cpp.
#include <cstring>

#include "services_fixture.h"

using namespace svctest;

namespace {

constexpr int kPageW = 240, kPageH = 120;
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A memory DC with a white 24-bit page selected: the "printer".
struct Page {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  Page() {
    dc = CreateCompatibleDC(nullptr);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = kPageW;
    bi.bmiHeader.biHeight = -kPageH;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    SelectObject(dc, bitmap);
    RECT all = {0, 0, kPageW, kPageH};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  COLORREF At(int x, int y) const { return GetPixel(dc, x, y) & 0xFFFFFF; }
  // How many pixels of the rectangle have that colour.
  int Count(COLORREF c, int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += At(x, y) == c;
    return n;
  }
};

// ---------------------------------------------------------------------------
// Recording print dialog
// ---------------------------------------------------------------------------

struct DialogCall {
  std::vector<uint8_t> record;
  uint32_t printerDC = 0;  // PrinterDC while the dialog was open
  bool previousGone = false;
};
std::vector<DialogCall> DialogCalls;
uint32_t DialogDC = 0;  // the DC the "user" chose; 0 with a result of 0
uint32_t DialogAnswer = 1;
uint32_t PreviousDC = 0;  // a DC that must already be deleted when the dialog opens

uint32_t __stdcall RecordPrintDlg(uint32_t address) {
  DialogCall c;
  c.record.assign(ToPointer<uint8_t*>(address), ToPointer<uint8_t*>(address) + 66);
  c.printerDC = PrinterDC;
  c.previousGone = PreviousDC != 0 && GetObjectType(ToPointer<HDC>(PreviousDC)) == 0;
  DialogCalls.push_back(c);
  PRINTDLGA* r = ToPointer<PRINTDLGA*>(address);
  r->hDC = ToPointer<HDC>(DialogDC);
  r->hDevMode = GlobalAlloc(GMEM_MOVEABLE, 64);
  r->hDevNames = GlobalAlloc(GMEM_MOVEABLE, 64);
  return DialogAnswer;
}

uint32_t Field(const std::vector<uint8_t>& record, size_t offset) {
  uint32_t v;
  std::memcpy(&v, record.data() + offset, 4);
  return v;
}

// Puts the printer state back after each test.
class PrintingTest : public testing::Test {
 protected:
  void SetUp() override {
    MainWin();
    guard_.emplace();  // once the main window is there, so that it stays
    DialogCalls.clear();
    DialogDC = 0;
    DialogAnswer = 1;
    PreviousDC = 0;
  }
  void TearDown() override {
    PrinterDC = 0;
    guard_.reset();
  }
  // Makes a page the chosen printer through the recording dialog.
  void Choose(const Page& page) {
    DialogDC = ToNumber(page.dc);
    SelectPrinter(0);
    ASSERT_EQ(PrinterDC, ToNumber(page.dc));
  }

  SlotSwap<decltype(Win32Bindings.PrintDlgA)> dialog_{Win32Bindings.PrintDlgA, &RecordPrintDlg};
  BoxRecorder boxes_;
  std::optional<StateGuard> guard_;
};

TEST_F(PrintingTest, TheDialogRecordAsksForADcAndItsChoiceIsUserSelected) {
  Page page;
  DialogDC = ToNumber(page.dc);
  SelectPrinter(0);
  ASSERT_EQ(DialogCalls.size(), 1u);
  const std::vector<uint8_t>& r = DialogCalls[0].record;
  EXPECT_EQ(Field(r, 0), 66u);
  EXPECT_EQ(Field(r, 4), MainWindow);
  EXPECT_EQ(Field(r, 20), 0x40108u);
  for (size_t i = 0; i < r.size(); ++i) {
    if (i < 8 || (i >= 20 && i < 24)) continue;
    EXPECT_EQ(r[i], 0) << "byte " << i;
  }
  EXPECT_EQ(PrinterDC, ToNumber(page.dc));
  EXPECT_EQ(PrinterName, "UserSelected");
  EXPECT_TRUE(boxes_.calls().empty());
}

TEST_F(PrintingTest, ACancelledDialogLeavesNoPrinterAndTheOldDcDeleted) {
  HDC first = CreateCompatibleDC(nullptr);
  DialogDC = ToNumber(first);
  SelectPrinter(0);
  ASSERT_EQ(PrinterDC, ToNumber(first));

  DialogDC = 0;
  DialogAnswer = 0;
  PreviousDC = ToNumber(first);
  SelectPrinter(0);
  ASSERT_EQ(DialogCalls.size(), 2u);
  EXPECT_EQ(DialogCalls[1].printerDC, 0u);
  EXPECT_TRUE(DialogCalls[1].previousGone);
  EXPECT_EQ(PrinterDC, 0u);
  EXPECT_EQ(PrinterName, "none");
  EXPECT_TRUE(boxes_.calls().empty());
}

TEST_F(PrintingTest, ASecondSelectionDeletesTheFirstDcBeforeOpeningTheNext) {
  HDC first = CreateCompatibleDC(nullptr), second = CreateCompatibleDC(nullptr);
  DialogDC = ToNumber(first);
  SelectPrinter(0);
  DialogDC = ToNumber(second);
  PreviousDC = ToNumber(first);
  SelectPrinter(0);
  ASSERT_EQ(DialogCalls.size(), 2u);
  EXPECT_TRUE(DialogCalls[1].previousGone);
  EXPECT_EQ(DialogCalls[1].printerDC, 0u);
  EXPECT_EQ(PrinterDC, ToNumber(second));
  DeleteDC(second);
}

TEST_F(PrintingTest, AnUndeletableDcIsReportedAndKept) {
  PrinterDC = 0x12345678;  // no DC: DeleteDC answers 0
  PrinterName = "UserSelected";
  SelectPrinter(0);
  SelectPrinter(1);
  EXPECT_TRUE(DialogCalls.empty());
  EXPECT_EQ(PrinterDC, 0x12345678u);
  EXPECT_EQ(PrinterName, "UserSelected");
  BoxCall want{MainWindow, "Error deleting Printhdc. Try again", "Printing Failure.", 0x30};
  EXPECT_EQ(boxes_.calls(), (std::vector<BoxCall>{want, want}));
}

// ---------------------------------------------------------------------------
// The default printer
// ---------------------------------------------------------------------------

// What the recording GetDefaultPrinterA reports: a name, or no printer (it
// fails and leaves the size alone, as the system does).
std::string DefaultName;
bool HasDefault = false;

int32_t __stdcall RecordDefaultPrinter(uint32_t buffer, uint32_t sizeCell) {
  uint32_t* size = ToPointer<uint32_t*>(sizeCell);
  if (!HasDefault) return 0;
  uint32_t need = static_cast<uint32_t>(DefaultName.size() + 1);
  if (buffer == 0 || *size < need) {
    *size = need;
    return 0;
  }
  std::memcpy(ToPointer<char*>(buffer), DefaultName.c_str(), need);
  *size = need;
  return 1;
}

TEST_F(PrintingTest, TheRealDefaultPrinterOrItsAbsenceIsReported) {
  char name[512] = {};
  DWORD size = sizeof name;
  using Query = BOOL(WINAPI*)(char*, DWORD*);
  Query query = reinterpret_cast<Query>(
      reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("winspool.drv"), "GetDefaultPrinterA")));
  ASSERT_NE(query, nullptr);
  bool present = query(name, &size) != 0;

  SelectPrinter(1);
  if (!present) {
    EXPECT_EQ(PrinterName, "none");
    EXPECT_EQ(PrinterDC, 0u);
    EXPECT_EQ(
        boxes_.calls(),
        (std::vector<BoxCall>{{MainWindow, "No Printer selected!", "Printing Failure.", 0x30}}));
  } else {
    EXPECT_EQ(PrinterName, name);
    if (PrinterDC != 0) DeleteDC(ToPointer<HDC>(PrinterDC));
  }
}

TEST_F(PrintingTest, DefaultPrinterPaths) {
  SlotSwap<decltype(Win32Bindings.GetDefaultPrinterA)> swap(Win32Bindings.GetDefaultPrinterA,
                                                            &RecordDefaultPrinter);
  const BoxCall none{MainWindow, "No Printer selected!", "Printing Failure.", 0x30};
  const BoxCall failed{MainWindow, "Failure creating New Document!", "Printing Failure.", 0x30};
  struct Case {
    const char* what;
    bool has;
    std::string name;
    std::string expectedName;
    bool dc;
    std::vector<BoxCall> boxes;
  };
  const Case cases[] = {
      {"no default printer", false, "", "none", false, {none}},
      {"a printer called none", true, "none", "none", false, {none}},
      {"a printer that cannot be opened",
       true,
       "Corvix Nowhere Laser",
       "Corvix Nowhere Laser",
       false,
       {failed}},
      // The display is a device CreateDCA opens by name alone.
      {"a device that opens", true, "DISPLAY", "DISPLAY", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxRecorder::Calls().clear();
    HasDefault = c.has;
    DefaultName = c.name;
    SelectPrinter(1);
    EXPECT_EQ(PrinterName, c.expectedName);
    EXPECT_EQ(PrinterDC != 0, c.dc);
    EXPECT_EQ(boxes_.calls(), c.boxes);
    if (PrinterDC != 0) {
      EXPECT_EQ(GetObjectType(ToPointer<HDC>(PrinterDC)), static_cast<DWORD>(OBJ_DC));
      // The next selection deletes it.
      uint32_t dc = PrinterDC;
      HasDefault = false;
      SelectPrinter(1);
      EXPECT_EQ(GetObjectType(ToPointer<HDC>(dc)), 0u);
    }
  }
}

// ---------------------------------------------------------------------------
// Drawing on the page
// ---------------------------------------------------------------------------

TEST_F(PrintingTest, PrintStringUsesThePrinterFontAndColourOverATransparentBackground) {
  Page page;
  Choose(page);
  HFONT big = CreateFontA(-40, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0,
                          NONANTIALIASED_QUALITY, 0, "Arial");
  SetBkColor(page.dc, RGB(0, 255, 0));  // an opaque background would show green
  SetPrinterFont(ToNumber(big));
  SetPrinterPenColor(RGB(255, 0, 0));
  PrintString(10, 10, "MM");
  SetPrinterPenColor(RGB(0, 0, 255));
  PrintString(130, 10, "MM");

  EXPECT_EQ(GetCurrentObject(page.dc, OBJ_FONT), big);
  EXPECT_GT(page.Count(RGB(255, 0, 0), 0, 0, 120, kPageH), 100);
  EXPECT_EQ(page.Count(RGB(0, 0, 255), 0, 0, 120, kPageH), 0);
  EXPECT_GT(page.Count(RGB(0, 0, 255), 120, 0, kPageW, kPageH), 100);
  EXPECT_EQ(page.Count(RGB(255, 0, 0), 120, 0, kPageW, kPageH), 0);
  EXPECT_EQ(page.Count(RGB(0, 255, 0), 0, 0, kPageW, kPageH), 0);
  // The setters alone touch nothing: the DC keeps what the last call set.
  SetPrinterPenColor(RGB(0, 255, 0));
  EXPECT_EQ(GetTextColor(page.dc), RGB(0, 0, 255));

  PrintString(0, 0, "");  // an empty text draws nothing and breaks nothing
  DeleteObject(big);
}

TEST_F(PrintingTest, StringSizeMeasuresWithTheGivenFontAndPutsThePreviousOneBack) {
  Page page;
  Choose(page);
  HFONT small = CreateFontA(-10, 0, 0, 0, 0, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  HFONT big = CreateFontA(-50, 0, 0, 0, 0, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  SelectObject(page.dc, small);

  int32_t w = GetPrinterStringSize("Corvix", ToNumber(big), SizeWidth);
  int32_t h = GetPrinterStringSize("Corvix", ToNumber(big), SizeHeight);
  int32_t other = GetPrinterStringSize("Corvix", ToNumber(big), 0);
  EXPECT_EQ(GetCurrentObject(page.dc, OBJ_FONT), small);

  SelectObject(page.dc, big);
  SIZE s{};
  GetTextExtentPoint32A(page.dc, "Corvix", 6, &s);
  SelectObject(page.dc, small);
  EXPECT_EQ(w, s.cx);
  EXPECT_EQ(h, s.cy);
  EXPECT_EQ(other, s.cy);
  EXPECT_GT(w, GetPrinterStringSize("Corvix", ToNumber(small), SizeWidth));
  EXPECT_EQ(GetPrinterStringSize("", ToNumber(big), SizeWidth), 0);

  PrinterDC = 0;  // no printer: the measurement fails and gives 0
  EXPECT_EQ(GetPrinterStringSize("Corvix", ToNumber(big), SizeWidth), 0);
  DeleteObject(small);
  DeleteObject(big);
}

// A 10 x 10 bitmap: red top half, green bottom half.
HBITMAP TwoBands() {
  HDC screen = GetDC(nullptr);
  HBITMAP b = CreateCompatibleBitmap(screen, 10, 10);
  ReleaseDC(nullptr, screen);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, b);
  RECT top = {0, 0, 10, 5}, bottom = {0, 5, 10, 10};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), green = CreateSolidBrush(RGB(0, 255, 0));
  FillRect(dc, &top, red);
  FillRect(dc, &bottom, green);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(red);
  DeleteObject(green);
  return b;
}

TEST_F(PrintingTest, PrintMBCopiesTheTopLeftOfTheBitmapUnscaled) {
  Page page;
  Choose(page);
  HBITMAP bands = TwoBands();
  PrintMB(ToNumber(bands), 20, 30, 10, 7);  // 5 red rows, then 2 green ones
  EXPECT_EQ(page.Count(RGB(255, 0, 0), 20, 30, 30, 35), 50);
  EXPECT_EQ(page.Count(RGB(0, 255, 0), 20, 35, 30, 37), 20);
  EXPECT_EQ(page.Count(kWhite, 0, 0, kPageW, kPageH), kPageW * kPageH - 70);
  DeleteObject(bands);
}

TEST_F(PrintingTest, PrintMBBltStretchesUnlessBothSizesAreEqual) {
  struct Case {
    const char* what;
    int sx, sy, sw, sh, dw, dh;
    int red, green;  // pixels of each colour on the page
  };
  const Case cases[] = {
      {"same size", 0, 0, 10, 10, 10, 10, 50, 50},
      {"part, same size", 0, 3, 10, 4, 10, 4, 20, 20},
      {"same width, twice the height", 0, 0, 10, 10, 10, 20, 100, 100},
      {"twice the width, same height", 0, 0, 10, 10, 20, 10, 100, 100},
      {"green band stretched", 0, 5, 10, 5, 30, 30, 0, 900},
  };
  HBITMAP bands = TwoBands();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Page page;
    Choose(page);
    PrintMBBlt(ToNumber(bands), c.sx, c.sy, c.sw, c.sh, 50, 40, c.dw, c.dh);
    EXPECT_EQ(page.Count(RGB(255, 0, 0), 0, 0, kPageW, kPageH), c.red);
    EXPECT_EQ(page.Count(RGB(0, 255, 0), 0, 0, kPageW, kPageH), c.green);
    EXPECT_EQ(page.Count(kWhite, 50, 40, 50 + c.dw, 40 + c.dh), 0);
  }
  DeleteObject(bands);
}

TEST_F(PrintingTest, PrintWindowPassesTheWindowsPictureToAnyDc) {
  Page page;
  const COLORREF face = GetSysColor(COLOR_BTNFACE) & 0xFFFFFF;
  ASSERT_NE(face, kWhite);
  PrintWindow(MainWindow, ToNumber(page.dc), 0);
  // A point of the client area, which the class brush paints.
  EXPECT_EQ(page.At(200, 100), face);
  EXPECT_EQ(PrinterDC, 0u);  // the printer is not involved
  PrintWindow(0xDEAD0, ToNumber(page.dc), 0);
}

// ---------------------------------------------------------------------------
// The job and the page size (recorded: no printer DC here)
// ---------------------------------------------------------------------------

std::vector<std::string> JobCalls;

int32_t __stdcall RecordStartDoc(uint32_t dc, uint32_t info) {
  const uint8_t* p = ToPointer<uint8_t*>(info);
  uint32_t f[5];
  std::memcpy(f, p, sizeof f);
  JobCalls.push_back("StartDoc " + std::to_string(dc) + " " + std::to_string(f[0]) + " " +
                     CStr(f[1]) + " " + std::to_string(f[2]) + " " + std::to_string(f[3]) + " " +
                     std::to_string(f[4]));
  return 1;
}
int32_t __stdcall RecordStartPage(uint32_t dc) {
  JobCalls.push_back("StartPage " + std::to_string(dc));
  return 1;
}
int32_t __stdcall RecordEndPage(uint32_t dc) {
  JobCalls.push_back("EndPage " + std::to_string(dc));
  return 1;
}
int32_t __stdcall RecordEndDoc(uint32_t dc) {
  JobCalls.push_back("EndDoc " + std::to_string(dc));
  return 1;
}
int32_t __stdcall RecordCaps(uint32_t dc, uint32_t index) {
  JobCalls.push_back("GetDeviceCaps " + std::to_string(dc) + " " + std::to_string(index));
  return static_cast<int32_t>(1000 + index);
}

TEST_F(PrintingTest, AJobOpensAndClosesItsPagesInOrder) {
  SlotSwap<decltype(Win32Bindings.StartDocA)> a(Win32Bindings.StartDocA, &RecordStartDoc);
  SlotSwap<decltype(Win32Bindings.StartPage)> b(Win32Bindings.StartPage, &RecordStartPage);
  SlotSwap<decltype(Win32Bindings.EndPage)> c(Win32Bindings.EndPage, &RecordEndPage);
  SlotSwap<decltype(Win32Bindings.EndDoc)> d(Win32Bindings.EndDoc, &RecordEndDoc);
  Page page;
  Choose(page);
  const std::string dc = std::to_string(PrinterDC);

  JobCalls.clear();
  NewDocument("Quarterly report");
  StartPrinting();
  EXPECT_EQ(JobCalls,
            (std::vector<std::string>{"StartDoc " + dc + " 20 Quarterly report 0 0 0",
                                      "StartPage " + dc, "EndPage " + dc, "EndDoc " + dc}));

  JobCalls.clear();
  NewDocument("");
  NewPage();
  NewPage();
  StartPrinting();
  EXPECT_EQ(JobCalls,
            (std::vector<std::string>{"StartDoc " + dc + " 20  0 0 0", "StartPage " + dc,
                                      "EndPage " + dc, "StartPage " + dc, "EndPage " + dc,
                                      "StartPage " + dc, "EndPage " + dc, "EndDoc " + dc}));
}

TEST_F(PrintingTest, PageSizeAsksForThePhysicalWidthOrHeight) {
  SlotSwap<decltype(Win32Bindings.GetDeviceCaps)> swap(Win32Bindings.GetDeviceCaps, &RecordCaps);
  PrinterDC = 4242;
  JobCalls.clear();
  EXPECT_EQ(GetPageSize(SizeWidth), 1110);
  EXPECT_EQ(GetPageSize(SizeHeight), 1111);
  EXPECT_EQ(GetPageSize(0), 1111);
  EXPECT_EQ(GetPageSize(5000), 1111);
  EXPECT_EQ(JobCalls,
            (std::vector<std::string>{"GetDeviceCaps 4242 110", "GetDeviceCaps 4242 111",
                                      "GetDeviceCaps 4242 111", "GetDeviceCaps 4242 111"}));
}

TEST_F(PrintingTest, WithoutAPrinterTheOperationsFailQuietly) {
  PrinterDC = 0;
  NewDocument("nothing");
  NewPage();
  PrintString(1, 1, "x");
  HBITMAP bands = TwoBands();
  PrintMB(ToNumber(bands), 0, 0, 10, 10);
  PrintMBBlt(ToNumber(bands), 0, 0, 10, 10, 0, 0, 20, 20);
  StartPrinting();
  EXPECT_EQ(GetPageSize(SizeWidth), GetDeviceCaps(nullptr, PHYSICALWIDTH));
  EXPECT_TRUE(boxes_.calls().empty());
  DeleteObject(bands);
}

}  // namespace
