// The folder browser and the open and save dialogs.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/bindings.h"
#include "core/console.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

namespace {

// The display and file buffers hold a whole path.
constexpr uint32_t kPathSize = MAX_PATH;

// Gives the folder browser's item list back to the shell's allocator, which
// made it. The allocator is found through the loader, like the bindings.
void FreeItemList(uint32_t list) {
  using Free = void(WINAPI*)(void*);
  static Free free = nullptr;
  static bool looked = false;
  if (!looked) {
    looked = true;
    HMODULE ole = LoadLibraryA("ole32.dll");
    if (ole)
      free = reinterpret_cast<Free>(reinterpret_cast<void*>(GetProcAddress(ole, "CoTaskMemFree")));
  }
  if (free) free(reinterpret_cast<void*>(static_cast<uintptr_t>(list)));
}

std::string CurrentDirectory() {
  DWORD need = GetCurrentDirectoryA(0, nullptr);
  if (need == 0) return "";
  std::vector<char> buffer(need + 1, 0);
  DWORD got = GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
  if (got == 0 || got >= buffer.size()) return "";
  return std::string(buffer.data(), got);
}

// The filter block the dialog reads: descriptions and patterns separated by
// zero bytes, closed by at least three zero bytes.
std::string FilterBlock(const std::string& filter) {
  std::string block = filter.empty() ? std::string("All Files") + "|" + "*.*" : filter;
  for (char& c : block) {
    if (c == '|') c = 0;
  }
  block.push_back(0);
  block.push_back(0);
  return block;  // c_str() adds the third zero
}

}  // namespace

int32_t ofnhookproc(uint32_t, uint32_t, uint32_t, uint32_t) {
  ConsoleWrite("hook");
  return 0;
}

std::string DirDlg(const std::string& title, uint32_t flags) {
  std::vector<char> display(kPathSize, 0);
  std::string titleCopy = title;
  BROWSEINFOA info;
  static_assert(sizeof info == 32, "BROWSEINFOA is a 32-byte record");
  std::memset(&info, 0, sizeof info);
  info.hwndOwner = reinterpret_cast<HWND>(static_cast<uintptr_t>(MainWindow));
  info.pidlRoot = nullptr;
  info.pszDisplayName = display.data();
  info.lpszTitle = titleCopy.c_str();
  info.ulFlags = flags;
  info.lpfn = nullptr;
  info.lParam = 0;
  info.iImage = 0;

  uint32_t list = Win32Bindings.SHBrowseForFolderA(&info);
  if (list == 0) return "";
  std::string result;
  // The path is written into the display buffer, which holds a whole path.
  if (Win32Bindings.SHGetPathFromIDList(list, display.data()) != 0)
    result = TextUpToZero(display.data(), display.size());
  FreeItemList(list);
  return result;
}

std::string FileDlg(int32_t mode, const std::string& name, const std::string& filter) {
  std::string startDir = CurrentDirectory();

  std::vector<char> file(kPathSize, 0);
  std::memcpy(file.data(), name.data(), std::min<size_t>(name.size(), kPathSize - 1));
  std::string filterBlock = FilterBlock(filter);

  int32_t hook = routine_id("ofnhookproc");
  if (hook < 0) hook = RegisterWindowRoutine("ofnhookproc", &ofnhookproc);

  OPENFILENAMEA record;
  static_assert(sizeof record == 88, "OPENFILENAMEA is an 88-byte record");
  std::memset(&record, 0, sizeof record);
  record.lStructSize = sizeof record;
  record.hwndOwner = nullptr;
  record.hInstance = nullptr;
  record.lpstrFilter = filterBlock.c_str();
  record.lpstrCustomFilter = nullptr;
  record.nMaxCustFilter = 0;
  record.nFilterIndex = 1;
  record.lpstrFile = file.data();
  record.nMaxFile = kPathSize;
  record.lpstrFileTitle = nullptr;
  record.nMaxFileTitle = 0;
  // From Windows 7 on the dialog starts in the folder of the initial name.
  record.lpstrInitialDir = (WinVersion >= 6.1 - 1e-9) ? file.data() : startDir.c_str();
  record.lpstrTitle = nullptr;
  // No OFN_ENABLEHOOK: the dialog does not call the hook.
  record.Flags = OFN_NOVALIDATE | OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_NOREADONLYRETURN;
  record.nFileOffset = 0;
  record.nFileExtension = 0;
  record.lpstrDefExt = nullptr;
  record.lCustData = 0;
  record.lpfnHook = reinterpret_cast<LPOFNHOOKPROC>(static_cast<uintptr_t>(call_back(hook)));
  record.lpTemplateName = nullptr;
  record.pvReserved = nullptr;
  record.dwReserved = 0;
  record.FlagsEx = OFN_EX_NOPLACESBAR;

  int32_t ok = (mode == FileDialogSave) ? Win32Bindings.GetSaveFileNameA(&record)
                                        : Win32Bindings.GetOpenFileNameA(&record);
  std::string result = ok != 0 ? TextUpToZero(file.data(), file.size()) : "";

  // The dialog may have moved the process elsewhere while the user browsed.
  SetCurrentDirectoryA(startDir.c_str());
  return result;
}

}  // namespace corvix
