// The open and save dialogs and the folder browser as Wine shows them, driven
// from a second thread as a user would: what the operation gives back, where
// the process's current directory ends up, and who owns the dialog.
#include <shlobj.h>

#include "dialog_driver.h"
#include "services_fixture.h"

using namespace svctest;
using dialogtest::DialogUser;
using dialogtest::Press;
using dialogtest::Seen;

namespace {

[[maybe_unused]] const bool kUnmanaged = dialogtest::LeaveWindowsUnmanaged();

std::string CurrentDir() {
  char buf[MAX_PATH * 2] = {};
  GetCurrentDirectoryA(sizeof buf, buf);
  return buf;
}

std::string LongTempDir() {
  char temp[MAX_PATH] = {}, full[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  GetLongPathNameA(temp, full, MAX_PATH);
  std::string dir = full;
  if (!dir.empty() && dir.back() == '\\') dir.pop_back();
  return dir;
}

// A folder of this test program's own with two files in it, beside the
// folder the test starts in; the process works in the temporary folder and
// gets its own directory back afterwards.
class RealDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    MainWin();
    guard_.emplace();  // once the main window is there, so that it stays
    start_ = LongTempDir();
    folder_ = start_ + "\\corvix dialogs " + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder_.c_str(), nullptr);
    for (const char* f : {"one.txt", "two.txt"}) {
      HANDLE h = CreateFileA((folder_ + "\\" + f).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             0, nullptr);
      ASSERT_NE(h, INVALID_HANDLE_VALUE);
      CloseHandle(h);
    }
    ASSERT_TRUE(SetCurrentDirectoryA(start_.c_str()));
    start_ = CurrentDir();
  }
  void TearDown() override {
    SetCurrentDirectoryA(own_.c_str());
    guard_.reset();
    for (const char* f : {"one.txt", "two.txt", "saved.txt"})
      DeleteFileA((folder_ + "\\" + f).c_str());
    RemoveDirectoryA(folder_.c_str());
  }
  std::string own_ = CurrentDir();
  std::optional<StateGuard> guard_;
  std::string start_, folder_;
};

// ---------------------------------------------------------------------------
// Open and save dialogs
// ---------------------------------------------------------------------------

// Types into the file name box and presses OK; with nothing to type, Cancel.
DialogUser::Step Answer(const std::string& typed) {
  return [typed](HWND dialog) {
    if (typed.empty()) {
      Press(dialog, IDCANCEL);
      return;
    }
    HWND edit = dialogtest::FindDescendant(dialog, "Edit");
    ASSERT_NE(edit, nullptr) << "the dialog has no file name box";
    dialogtest::TypeInto(edit, typed);
    Press(dialog, IDOK);
  };
}

TEST_F(RealDialogTest, FileDialogsGiveTheChosenNameAndPutTheDirectoryBack) {
  struct Case {
    const char* what;
    int32_t mode;
    std::string name;   // the initial name
    std::string typed;  // empty: the user cancels
    std::string expected;
  };
  const std::string in = folder_ + "\\";
  const Case cases[] = {
      {"a file of another folder", FileDialogOpen, "", in + "one.txt", in + "one.txt"},
      // A bare name is taken in the folder the dialog opened: the initial name's.
      {"a new name where the dialog starts", FileDialogSave, in + "start.txt", "saved.txt",
       in + "saved.txt"},
      {"several files: their folder", FileDialogOpen, in + "one.txt", "\"one.txt\" \"two.txt\"",
       folder_},
      {"open cancelled", FileDialogOpen, in + "one.txt", "", ""},
      {"save cancelled", FileDialogSave, in + "start.txt", "", ""},
  };
  WinVersion = 6.1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DialogUser user({Answer(c.typed)});
    std::string result = FileDlg(c.mode, c.name, "Text|*.txt|All|*.*");
    const std::vector<Seen>& seen = user.Finish();
    ASSERT_FALSE(user.timedOut()) << user.what();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].owner, nullptr) << "the file dialogs have no owner window";
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(CurrentDir(), start_);
  }
}

// ---------------------------------------------------------------------------
// Folder browser
// ---------------------------------------------------------------------------

// The text of the folder that the browser's tree has selected.
std::string SelectedFolder(HWND dialog) {
  HWND tree = dialogtest::FindDescendant(dialog, "SysTreeView32");
  if (!tree) return "";
  LPARAM item = dialogtest::SendTo(tree, TVM_GETNEXTITEM, TVGN_CARET, 0);
  if (!item) return "";
  char text[MAX_PATH] = {};
  TVITEMA tv{};
  tv.mask = TVIF_TEXT;
  tv.hItem = reinterpret_cast<HTREEITEM>(item);
  tv.pszText = text;
  tv.cchTextMax = MAX_PATH;
  dialogtest::SendTo(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
  return text;
}

// Selects a folder (a path, or an item list for a folder without one) the way
// the browser's own selection message does, again until the tree shows it (a
// selection sent as the browser came up has been seen lost on a busy
// machine), then presses the button.
DialogUser::Step Choose(const std::string& path, LPITEMIDLIST item, int button) {
  return [path, item, button](HWND dialog) {
    SHFILEINFOA info{};
    if (item)
      SHGetFileInfoA(reinterpret_cast<const char*>(item), 0, &info, sizeof info,
                     SHGFI_PIDL | SHGFI_DISPLAYNAME);
    else
      SHGetFileInfoA(path.c_str(), 0, &info, sizeof info, SHGFI_DISPLAYNAME);
    DWORD start = GetTickCount();
    for (;;) {
      if (item)
        dialogtest::SendTo(dialog, BFFM_SETSELECTIONA, FALSE, reinterpret_cast<LPARAM>(item));
      else
        dialogtest::SendTo(dialog, BFFM_SETSELECTIONA, TRUE,
                           reinterpret_cast<LPARAM>(path.c_str()));
      if (SelectedFolder(dialog) == info.szDisplayName) break;
      if (GetTickCount() - start >= dialogtest::kDeadlineMs) {
        ADD_FAILURE() << "the browser does not select " << info.szDisplayName;
        break;
      }
      ::Sleep(20);
    }
    Press(dialog, button);
  };
}

TEST_F(RealDialogTest, FolderBrowserGivesTheChosenFolderAndIsOwnedByTheMainWindow) {
  LPITEMIDLIST computer = nullptr;  // "My Computer": no file-system path
  ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &computer), S_OK);
  struct Case {
    const char* what;
    uint32_t flags;
    LPITEMIDLIST item;
    int button;
    std::string expected;
  };
  const Case cases[] = {
      {"a folder", BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE, nullptr, IDOK, folder_},
      {"cancelled", BIF_RETURNONLYFSDIRS, nullptr, IDCANCEL, ""},
      {"an item without a path", 0, computer, IDOK, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DialogUser user({Choose(folder_, c.item, c.button)});
    std::string result = DirDlg("Pick a folder", c.flags);
    const std::vector<Seen>& seen = user.Finish();
    ASSERT_FALSE(user.timedOut()) << user.what();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].owner, ToHwnd(MainWindow));
    EXPECT_EQ(result, c.expected);
  }
  CoTaskMemFree(computer);
}

}  // namespace
