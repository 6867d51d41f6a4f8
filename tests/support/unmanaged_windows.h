// Leaving a program's windows to Wine itself, without the window manager.
#pragma once

#include <windows.h>

#include <cstring>
#include <string>

namespace testsupport {

// Wine hides a window that the window manager manages by waiting for the
// manager to withdraw it, and Xvfb has none: every dialog would end with a
// two-second wait. A test program that shows dialogs asks Wine, before its
// first window, to leave its own windows to itself:
//   static const bool unmanaged = testsupport::LeaveWindowsUnmanaged();
// Coming too late only costs the wait.
inline bool LeaveWindowsUnmanaged() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  const char* exe = std::strrchr(path, '\\');
  std::string key =
      std::string("Software\\Wine\\AppDefaults\\") + (exe ? exe + 1 : path) + "\\X11 Driver";
  HKEY k = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k,
                      nullptr) != ERROR_SUCCESS)
    return false;
  bool ok = RegSetValueExA(k, "Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>("N"), 2) ==
            ERROR_SUCCESS;
  RegCloseKey(k);
  return ok;
}

}  // namespace testsupport
