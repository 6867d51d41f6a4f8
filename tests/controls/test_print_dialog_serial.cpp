// The print dialog as Wine shows it, driven from a second thread: first on a
// prefix without printers, then with a PostScript printer of Wine's own that
// the tests install for their time. Printers belong to the whole prefix (the
// printing tests read the real default printer), so these tests run alone.
// No job is printed: the printer only has to hand out its device context.
#include <cstdio>

#include "dialog_driver.h"
#include "services_fixture.h"
// After the toolkit's one include of the system's main header.
#include <winspool.h>

using namespace svctest;
using dialogtest::DialogUser;
using dialogtest::Press;
using dialogtest::Seen;

namespace {

[[maybe_unused]] const bool kUnmanaged = dialogtest::LeaveWindowsUnmanaged();

// The spooler's calls, found when first needed: a program that imports the
// spooler has Wine's display driver loaded before the first line of the test
// runs, too early for the setting above.
template <typename Fn>
Fn Spooler(const char* name) {
  return reinterpret_cast<Fn>(
      reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("winspool.drv"), name)));
}
#define SPOOLER(name) Spooler<decltype(&name)>(#name)

const char* const kPrinter = "Corvix Test Printer";
const char* const kDriver = "Wine PostScript Driver";
const char* const kEnvironment = "Windows NT x86";

DWORD InstalledPrinters() {
  DWORD need = 0, count = 0;
  SPOOLER(EnumPrintersA)(PRINTER_ENUM_LOCAL, nullptr, 1, nullptr, 0, &need, &count);
  if (need == 0) return 0;
  std::vector<BYTE> info(need);
  if (!SPOOLER(EnumPrintersA)(PRINTER_ENUM_LOCAL, nullptr, 1, info.data(), need, &need, &count))
    return 0;
  return count;
}

std::string DefaultPrinter() {
  char name[512] = {};
  DWORD size = sizeof name;
  return SPOOLER(GetDefaultPrinterA)(name, &size) ? name : "";
}

// The test printer and its driver, also when a run that was stopped left
// them behind.
void RemoveTestPrinter() {
  HANDLE h = nullptr;
  if (SPOOLER(OpenPrinterA)(const_cast<char*>(kPrinter), &h, nullptr)) {
    SPOOLER(DeletePrinter)(h);
    SPOOLER(ClosePrinter)(h);
  }
  SPOOLER(DeletePrinterDriverA)
  (nullptr, const_cast<char*>(kEnvironment), const_cast<char*>(kDriver));
}

// A printer of Wine's PostScript driver on the FILE: port, made the default.
bool InstallTestPrinter() {
  RemoveTestPrinter();
  // The driver's description of a printer: the generic one that Wine's
  // spooler carries for printers that come without their own.
  HMODULE spooler = LoadLibraryA("winspool.drv");
  HRSRC res = FindResourceA(spooler, MAKEINTRESOURCEA(1), "PPDFILE");
  if (!res) return false;
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  std::string ppd = std::string(temp) + "corvix generic.ppd";
  FILE* f = std::fopen(ppd.c_str(), "wb");
  if (!f) return false;
  std::fwrite(LockResource(LoadResource(spooler, res)), 1, SizeofResource(spooler, res), f);
  std::fclose(f);

  DRIVER_INFO_3A driver{};
  driver.cVersion = 3;
  driver.pName = const_cast<char*>(kDriver);
  driver.pEnvironment = const_cast<char*>(kEnvironment);
  driver.pDriverPath = const_cast<char*>("wineps.drv");
  driver.pDataFile = &ppd[0];
  driver.pConfigFile = const_cast<char*>("wineps.drv");
  driver.pDefaultDataType = const_cast<char*>("RAW");
  bool added = SPOOLER(AddPrinterDriverExA)(nullptr, 3, reinterpret_cast<BYTE*>(&driver),
                                            APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY);
  DeleteFileA(ppd.c_str());
  if (!added) return false;

  PRINTER_INFO_2A printer{};
  printer.pPrinterName = const_cast<char*>(kPrinter);
  printer.pPortName = const_cast<char*>("FILE:");
  printer.pDriverName = const_cast<char*>(kDriver);
  printer.pPrintProcessor = const_cast<char*>("WinPrint");
  printer.pDatatype = const_cast<char*>("RAW");
  HANDLE h = SPOOLER(AddPrinterA)(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
  if (!h) return false;
  SPOOLER(ClosePrinter)(h);
  return SPOOLER(SetDefaultPrinterA)(kPrinter) != 0;
}

// The state of printing and of toolkit message boxes, put back after each
// test; a toolkit box would wait for a person, so a recorder answers it.
class PrintDialogBase : public testing::Test {
 protected:
  void SetUp() override {
    MainWin();
    guard_.emplace();  // once the main window is there, so that it stays
  }
  void TearDown() override {
    if (PrinterDC != 0) DeleteDC(ToPointer<HDC>(PrinterDC));
    PrinterDC = 0;
    guard_.reset();
  }
  // Shows the dialog with the user's one step, and gives what the user saw.
  Seen Select(DialogUser::Step step) {
    DialogUser user({step});
    SelectPrinter(0);
    const std::vector<Seen>& seen = user.Finish();
    EXPECT_FALSE(user.timedOut()) << user.what();
    EXPECT_EQ(seen.size(), 1u);
    return seen.empty() ? Seen{} : seen[0];
  }
  BoxRecorder boxes_;
  std::optional<StateGuard> guard_;
};

// ---------------------------------------------------------------------------
// No printer: Wine says so in a box of its own over the dialog, which ends
// ---------------------------------------------------------------------------

class PrintDialogWithoutPrinter : public PrintDialogBase {
 protected:
  void SetUp() override {
    PrintDialogBase::SetUp();
    RemoveTestPrinter();
    if (InstalledPrinters() != 0) GTEST_SKIP() << "the prefix has a printer";
  }
};

TEST_F(PrintDialogWithoutPrinter, WineSaysSoOverTheMainWindowAndNoneIsSelected) {
  PrinterName = "UserSelected";
  Seen box = Select([](HWND box) { Press(box, IDOK); });
  // The box is owned by the print dialog, which the main window owns.
  EXPECT_EQ(box.rootOwner, ToHwnd(MainWindow));
  EXPECT_NE(box.owner, ToHwnd(MainWindow));
  EXPECT_EQ(PrinterDC, 0u);
  EXPECT_EQ(PrinterName, "none");
  EXPECT_TRUE(boxes_.calls().empty());
}

// ---------------------------------------------------------------------------
// A printer of Wine's own PostScript driver, the default for the suite's time
// ---------------------------------------------------------------------------

class PrintDialogTest : public PrintDialogBase {
 protected:
  static void SetUpTestSuite() {
    default_ = DefaultPrinter();
    installed_ = InstallTestPrinter();
  }
  static void TearDownTestSuite() {
    RemoveTestPrinter();
    if (!default_.empty()) SPOOLER(SetDefaultPrinterA)(default_.c_str());
  }
  void SetUp() override {
    PrintDialogBase::SetUp();
    ASSERT_TRUE(installed_) << "Wine's PostScript printer could not be installed";
  }
  static bool installed_;
  static std::string default_;
};
bool PrintDialogTest::installed_ = false;
std::string PrintDialogTest::default_;

TEST_F(PrintDialogTest, OkGivesThePrintersDcAndCancelLeavesNoneWithTheOldDcDeleted) {
  Seen dialog = Select([](HWND d) { Press(d, IDOK); });
  EXPECT_EQ(dialog.owner, ToHwnd(MainWindow));
  EXPECT_EQ(PrinterName, "UserSelected");
  ASSERT_NE(PrinterDC, 0u);
  HDC chosen = ToPointer<HDC>(PrinterDC);
  EXPECT_EQ(GetObjectType(chosen), static_cast<DWORD>(OBJ_DC));
  // A printer's sheet, which no screen has; upright, as the driver's default.
  int32_t width = GetPageSize(SizeWidth), height = GetPageSize(SizeHeight);
  EXPECT_EQ(width, GetDeviceCaps(chosen, PHYSICALWIDTH));
  EXPECT_GT(width, 0);
  EXPECT_GT(height, width);

  // The next selection lets the chosen DC go before the dialog comes up.
  bool oldGone = false;
  uint32_t dcDuringDialog = 1;
  dialog = Select([&](HWND d) {
    oldGone = GetObjectType(chosen) == 0;
    dcDuringDialog = PrinterDC;
    Press(d, IDCANCEL);
  });
  EXPECT_EQ(dialog.owner, ToHwnd(MainWindow));
  EXPECT_TRUE(oldGone);
  EXPECT_EQ(dcDuringDialog, 0u);
  EXPECT_EQ(PrinterDC, 0u);
  EXPECT_EQ(PrinterName, "none");
  EXPECT_TRUE(boxes_.calls().empty());
}

}  // namespace
