// The folder browser and the file dialogs, through recording bindings that
// look at what the dialog would be given and answer as a user would. Wine's
// own dialogs, driven as a user would: test_dialogs_real.cpp.
#include <cstring>

#include "services_fixture.h"

using namespace svctest;

namespace {

// ---------------------------------------------------------------------------
// File dialogs
// ---------------------------------------------------------------------------

struct FileCall {
  bool save = false;
  OPENFILENAMEA record{};
  std::string filter;      // the block up to and including its three closing zeros
  std::string file;        // the file buffer's 260 bytes on entry
  std::string initialDir;  // the text lpstrInitialDir points at
  std::string directory;   // the process's current directory during the call
};
std::vector<FileCall> FileCalls;

// The user's part: what is written into the file buffer, where the user
// browsed to, and the dialog's answer.
std::string Answer;
std::string BrowseTo;
int32_t DialogResult = 1;

// A literal's bytes, zeros included.
template <size_t N>
std::string B(const char (&s)[N]) {
  return std::string(s, N - 1);
}

std::string CurrentDir() {
  char buf[MAX_PATH * 2] = {};
  GetCurrentDirectoryA(sizeof buf, buf);
  return buf;
}

// Reads a filter block: pairs of zero-terminated texts, closed by three zero
// bytes at most 4096 bytes in.
std::string FilterBytes(const char* p) {
  size_t n = 0;
  while (n < 4096 && !(n >= 2 && p[n - 2] == 0 && p[n - 1] == 0 && p[n] == 0)) ++n;
  return std::string(p, n + 1);
}

int32_t Record(bool save, uint32_t address) {
  FileCall c;
  c.save = save;
  std::memcpy(&c.record, ToPointer<char*>(address), sizeof c.record);
  if (c.record.lpstrFilter) c.filter = FilterBytes(c.record.lpstrFilter);
  if (c.record.lpstrFile) c.file.assign(c.record.lpstrFile, 260);
  if (c.record.lpstrInitialDir) c.initialDir = c.record.lpstrInitialDir;
  c.directory = CurrentDir();
  FileCalls.push_back(c);
  if (!BrowseTo.empty()) SetCurrentDirectoryA(BrowseTo.c_str());
  OPENFILENAMEA* r = ToPointer<OPENFILENAMEA*>(address);
  std::memcpy(r->lpstrFile, Answer.data(), std::min<size_t>(Answer.size(), r->nMaxFile));
  return DialogResult;
}
int32_t __stdcall RecordOpen(uint32_t record) { return Record(false, record); }
int32_t __stdcall RecordSave(uint32_t record) { return Record(true, record); }

class FileDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    MainWin();
    guard_.emplace();  // once the main window is there, so that it stays
    FileCalls.clear();
    Answer.clear();
    BrowseTo.clear();
    DialogResult = 1;
    GetTempPathA(MAX_PATH, temp_);
    start_ = CurrentDir();
  }
  void TearDown() override {
    guard_.reset();
    SetCurrentDirectoryA(start_.c_str());
  }
  SlotSwap<decltype(Win32Bindings.GetOpenFileNameA)> open_{Win32Bindings.GetOpenFileNameA,
                                                           &RecordOpen};
  SlotSwap<decltype(Win32Bindings.GetSaveFileNameA)> save_{Win32Bindings.GetSaveFileNameA,
                                                           &RecordSave};
  std::optional<StateGuard> guard_;
  char temp_[MAX_PATH] = {};
  std::string start_;
};

TEST_F(FileDialogTest, ModeChoosesTheDialogAndAnEmptyFilterGivesAllFiles) {
  struct Case {
    int32_t mode;
    bool save;
  };
  for (Case c : {Case{FileDialogSave, true}, Case{FileDialogOpen, false}, Case{0, false},
                 Case{2000, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.mode);
    FileCalls.clear();
    FileDlg(c.mode, "", "");
    ASSERT_EQ(FileCalls.size(), 1u);
    EXPECT_EQ(FileCalls[0].save, c.save);
    EXPECT_EQ(FileCalls[0].filter, B("All Files\0*.*\0\0\0"));
  }
}

TEST_F(FileDialogTest, TheRecordIsFilledAsTheDialogExpectsIt) {
  WinVersion = 6.1;
  FileDlg(FileDialogOpen, "C:\\data\\start.txt", "Text|*.txt|All|*.*");
  ASSERT_EQ(FileCalls.size(), 1u);
  const OPENFILENAMEA& r = FileCalls[0].record;
  EXPECT_EQ(r.lStructSize, 88u);
  EXPECT_EQ(r.hwndOwner, nullptr);
  EXPECT_EQ(r.hInstance, nullptr);
  EXPECT_EQ(r.lpstrCustomFilter, nullptr);
  EXPECT_EQ(r.nMaxCustFilter, 0u);
  EXPECT_EQ(r.nFilterIndex, 1u);
  EXPECT_NE(r.lpstrFile, nullptr);
  EXPECT_EQ(r.nMaxFile, 260u);
  EXPECT_EQ(r.lpstrFileTitle, nullptr);
  EXPECT_EQ(r.nMaxFileTitle, 0u);
  EXPECT_EQ(r.lpstrTitle, nullptr);
  EXPECT_EQ(r.Flags, 0x88300u);
  EXPECT_EQ(r.Flags & OFN_ENABLEHOOK, 0u);
  EXPECT_EQ(r.nFileOffset, 0);
  EXPECT_EQ(r.nFileExtension, 0);
  EXPECT_EQ(r.lpstrDefExt, nullptr);
  EXPECT_EQ(r.lCustData, 0);
  EXPECT_NE(r.lpfnHook, nullptr);
  EXPECT_EQ(r.lpTemplateName, nullptr);
  EXPECT_EQ(r.pvReserved, nullptr);
  EXPECT_EQ(r.dwReserved, 0u);
  EXPECT_EQ(r.FlagsEx, 1u);
  EXPECT_EQ(FileCalls[0].filter, B("Text\0*.txt\0All\0*.*\0\0\0"));
  EXPECT_EQ(FileCalls[0].file, std::string("C:\\data\\start.txt") + std::string(260 - 17, '\0'));
}

TEST_F(FileDialogTest, TheHookIsANativeEntryOfTheHookRoutineThatTheDialogNeverCalls) {
  StdoutCapture quiet;
  FileDlg(FileDialogOpen, "", "");
  EXPECT_EQ(quiet.Text(), "");
  ASSERT_EQ(FileCalls.size(), 1u);
  LPOFNHOOKPROC hook = FileCalls[0].record.lpfnHook;
  ASSERT_NE(hook, nullptr);

  StdoutCapture out;
  EXPECT_EQ(hook(ToHwnd(MainWindow), WM_INITDIALOG, 1, 2), 0u);
  EXPECT_EQ(out.Text(), "hook");
}

TEST_F(FileDialogTest, FilterPartsBecomeZeroSeparatedAndEndInThreeZeros) {
  // What the dialog reads: up to the first three zero bytes in a row.
  struct Case {
    const char* filter;
    std::string seen;
  };
  const Case cases[] = {
      {"Pictures|*.bmp;*.ico", B("Pictures\0*.bmp;*.ico\0\0\0")},
      {"Odd", B("Odd\0\0\0")},
      {"Odd|", B("Odd\0\0\0")},
      {"A|*.a|B", B("A\0*.a\0B\0\0\0")},
      {"|", B("\0\0\0")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    FileCalls.clear();
    FileDlg(FileDialogSave, "", c.filter);
    ASSERT_EQ(FileCalls.size(), 1u);
    EXPECT_EQ(FileCalls[0].filter, c.seen);
  }
}

TEST_F(FileDialogTest, InitialFolderDependsOnTheWindowsVersion) {
  SetCurrentDirectoryA(temp_);
  const std::string here = CurrentDir();
  for (double v : {6.1, 6.2, 6.3}) {
    SCOPED_TRACE(v);
    WinVersion = v;
    FileCalls.clear();
    FileDlg(FileDialogOpen, "C:\\some\\name.txt", "");
    ASSERT_EQ(FileCalls.size(), 1u);
    EXPECT_EQ(FileCalls[0].record.lpstrInitialDir, FileCalls[0].record.lpstrFile);
    EXPECT_EQ(FileCalls[0].initialDir, "C:\\some\\name.txt");
  }
  for (double v : {1.0, 5.1, 6.0}) {
    SCOPED_TRACE(v);
    WinVersion = v;
    FileCalls.clear();
    FileDlg(FileDialogOpen, "C:\\some\\name.txt", "");
    ASSERT_EQ(FileCalls.size(), 1u);
    EXPECT_NE(FileCalls[0].record.lpstrInitialDir, FileCalls[0].record.lpstrFile);
    EXPECT_EQ(FileCalls[0].initialDir, here);
  }
}

TEST_F(FileDialogTest, ResultIsTheFileBufferUpToItsFirstZeroOrEmptyOnCancel) {
  struct Case {
    const char* what;
    std::string answer;
    int32_t result;
    std::string expected;
  };
  const Case cases[] = {
      {"one file", B("C:\\docs\\letter.txt\0"), 1, "C:\\docs\\letter.txt"},
      {"several files", B("C:\\docs\0a.txt\0b.txt\0\0"), 1, "C:\\docs"},
      {"cancel", B("C:\\docs\\ignored.txt\0"), 0, ""},
      {"empty answer", B("\0"), 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Answer = c.answer;
    DialogResult = c.result;
    EXPECT_EQ(FileDlg(FileDialogOpen, "", ""), c.expected);
    EXPECT_EQ(FileDlg(FileDialogSave, "", ""), c.expected);
  }
  // A dialog that fills the whole buffer without a zero gives 260 bytes.
  Answer = std::string(300, 'n');
  DialogResult = 1;
  EXPECT_EQ(FileDlg(FileDialogOpen, "", ""), std::string(260, 'n'));
}

TEST_F(FileDialogTest, ALongInitialNameIsCutToLeaveItsZero) {
  std::string name(400, 'q');
  FileDlg(FileDialogOpen, name, "");
  ASSERT_EQ(FileCalls.size(), 1u);
  EXPECT_EQ(FileCalls[0].file, std::string(259, 'q') + std::string(1, '\0'));
}

TEST_F(FileDialogTest, TheCurrentDirectoryIsPutBackAfterBrowsing) {
  SetCurrentDirectoryA(temp_);
  const std::string before = CurrentDir();
  char windows[MAX_PATH] = {};
  GetWindowsDirectoryA(windows, MAX_PATH);
  BrowseTo = windows;
  for (int32_t result : {1, 0}) {
    SCOPED_TRACE(result);
    DialogResult = result;
    Answer = std::string(windows) + "\\win.ini";
    Answer.push_back('\0');
    FileDlg(FileDialogOpen, "", "");
    EXPECT_EQ(CurrentDir(), before);
    EXPECT_EQ(FileCalls.back().directory, before);
  }
}

// ---------------------------------------------------------------------------
// Folder browser
// ---------------------------------------------------------------------------

struct BrowseCall {
  BROWSEINFOA info{};
  std::string title;
  bool displayZeroed = false;
};
std::vector<BrowseCall> BrowseCalls;
std::vector<uint32_t> PathLists;

uint32_t ListToGive = 0;  // 0: the user cancelled
std::string FolderPath;
uint32_t PathResult = 1;

using TaskAlloc = void*(WINAPI*)(SIZE_T);
void* ShellAlloc(SIZE_T n) {
  static TaskAlloc alloc = reinterpret_cast<TaskAlloc>(
      reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("ole32.dll"), "CoTaskMemAlloc")));
  return alloc(n);
}

uint32_t __stdcall RecordBrowse(uint32_t address) {
  BrowseCall c;
  std::memcpy(&c.info, ToPointer<char*>(address), sizeof c.info);
  c.title = c.info.lpszTitle ? c.info.lpszTitle : "";
  c.displayZeroed = c.info.pszDisplayName != nullptr;
  for (int i = 0; c.info.pszDisplayName && i < 260; ++i)
    if (c.info.pszDisplayName[i] != 0) c.displayZeroed = false;
  BrowseCalls.push_back(c);
  // As the system does, the browser names the chosen item in the display
  // buffer, whether or not it has a path.
  if (ListToGive != 0) std::strcpy(ToPointer<BROWSEINFOA*>(address)->pszDisplayName, "Chosen Item");
  return ListToGive;
}

uint32_t __stdcall RecordPath(uint32_t list, uint32_t buffer) {
  PathLists.push_back(list);
  if (PathResult) std::memcpy(ToPointer<char*>(buffer), FolderPath.c_str(), FolderPath.size() + 1);
  return PathResult;
}

class FolderDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    MainWin();
    BrowseCalls.clear();
    PathLists.clear();
    ListToGive = 0;
    PathResult = 1;
    FolderPath.clear();
  }
  // An item list as the shell would hand it over: the toolkit gives it back
  // to the shell's allocator.
  uint32_t NewList() { return ToNumber(ShellAlloc(16)); }
  SlotSwap<decltype(Win32Bindings.SHBrowseForFolderA)> browse_{Win32Bindings.SHBrowseForFolderA,
                                                               &RecordBrowse};
  SlotSwap<decltype(Win32Bindings.SHGetPathFromIDList)> path_{Win32Bindings.SHGetPathFromIDList,
                                                              &RecordPath};
};

TEST_F(FolderDialogTest, TheBrowserIsOwnedByTheMainWindowAndStartsAtTheDesktop) {
  DirDlg("Pick a folder", BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE);
  ASSERT_EQ(BrowseCalls.size(), 1u);
  const BROWSEINFOA& b = BrowseCalls[0].info;
  EXPECT_EQ(b.hwndOwner, ToHwnd(MainWindow));
  EXPECT_EQ(b.pidlRoot, nullptr);
  EXPECT_TRUE(BrowseCalls[0].displayZeroed);
  EXPECT_EQ(BrowseCalls[0].title, "Pick a folder");
  EXPECT_EQ(b.ulFlags, static_cast<UINT>(BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE));
  EXPECT_EQ(b.lpfn, nullptr);
  EXPECT_EQ(b.lParam, 0);
  EXPECT_EQ(b.iImage, 0);
}

TEST_F(FolderDialogTest, ResultIsTheChosenPathOrEmpty) {
  // Cancel: no list, no path asked for.
  EXPECT_EQ(DirDlg("t", 0), "");
  EXPECT_TRUE(PathLists.empty());

  ListToGive = NewList();
  FolderPath = "C:\\users\\Public\\Music";
  EXPECT_EQ(DirDlg("t", 0), "C:\\users\\Public\\Music");
  ASSERT_EQ(PathLists.size(), 1u);
  EXPECT_EQ(PathLists[0], ListToGive);

  // An item without a file-system path (a printer folder, say).
  ListToGive = NewList();
  PathResult = 0;
  EXPECT_EQ(DirDlg("", 0), "");

  // The longest path the buffer holds.
  ListToGive = NewList();
  PathResult = 1;
  FolderPath = "C:\\" + std::string(256, 'd');
  EXPECT_EQ(DirDlg("t", 0), FolderPath);
}

}  // namespace
