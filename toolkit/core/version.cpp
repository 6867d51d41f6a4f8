// Which Windows the program runs on.
#include <cstring>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

namespace {

static_assert(sizeof(OSVERSIONINFOA) == 148, "the version record has its published size");

constexpr int32_t kAny = -1;

// One row of the version table. A row matches a platform id and a major
// version (or, with below_major, any major version below it), a minor version
// and a build number unless they are kAny, and the second character of the
// service-pack text when it names any letters.
struct VersionRow {
  int32_t platform;
  int32_t major;
  bool below_major;
  int32_t minor;
  int32_t build;
  const char* letters;
  const char* name;
  double version;  // 0: the row names the system but keeps the number
};

constexpr VersionRow kVersionRows[] = {
    {1, 4, false, kAny, kAny, "", "WINDOWS 95", 4.0},
    {1, 4, false, kAny, kAny, "CB", "WINDOWS 95 OSR2", 0},
    {1, 4, false, 10, kAny, "", "WINDOWS 98", 4.1},
    {1, 4, false, 10, kAny, "A", "WINDOWS 98 SE", 0},
    {1, 4, false, 90, kAny, "", "WINDOWS ME", 4.9},
    {2, 5, false, 1, kAny, "", "WINDOWS XP", 5.1},
    {2, 5, false, 0, kAny, "", "WINDOWS 2000", 5.0},
    {2, 5, false, 2, kAny, "", "WINDOWS 2003 SERVER", 5.2},
    {2, 6, false, kAny, kAny, "", "WINDOWS Vista", 6.0},
    {2, 6, false, 1, kAny, "", "WINDOWS 7", 6.1},
    {2, 6, false, 2, kAny, "", "WINDOWS 8", 6.2},
    {2, 6, false, 3, kAny, "", "WINDOWS 8.1", 6.3},
    {2, 4, false, 0, 1381, "", "WINDOWS NT 4.0", 4.0},
    {2, 3, false, 5, kAny, "", "WINDOWS NT 3.5", 3.5},
    {2, 3, false, 51, kAny, "", "WINDOWS NT 3.51", 3.51},
    {0, 4, true, kAny, kAny, "", "WINDOWS 3.1 mit Win32s", 3.1},
};

}  // namespace

void DetectWinVersion() {
  OSVERSIONINFOA record{};
  WinVersion = 1;
  record.dwOSVersionInfoSize = sizeof record;
  Win32Bindings.GetVersionExA(&record);

  WinMajorVersion = static_cast<int32_t>(record.dwMajorVersion);
  WinMinorVersion = static_cast<int32_t>(record.dwMinorVersion);
  WinBuildNumber = static_cast<int32_t>(record.dwBuildNumber);
  WinPlatformId = static_cast<int32_t>(record.dwPlatformId);

  WinVersionName = "NT BASIS. Keine Ahnung!";
  if (WinPlatformId < 2) {
    WinBuildNumber = static_cast<int32_t>(LoWord(static_cast<uint32_t>(WinBuildNumber)));
    WinVersionName = "WINDOWS 95/98/98SE/ME";
  }

  // Every non-zero byte of szCSDVersion; a zero byte does not end the walk.
  WinServicePack.clear();
  for (char c : record.szCSDVersion) {
    if (c != 0) WinServicePack.push_back(c);
  }

  // The rows are tried in order and every row that matches sets the name (and
  // the number, where it gives one), so a later, narrower row wins.
  const int letter = WinServicePack.size() >= 2 ? WinServicePack[1] : -1;
  for (const VersionRow& row : kVersionRows) {
    if (row.platform != WinPlatformId) continue;
    if (row.below_major ? !(WinMajorVersion < row.major) : WinMajorVersion != row.major) continue;
    if (row.minor != kAny && WinMinorVersion != row.minor) continue;
    if (row.build != kAny && WinBuildNumber != row.build) continue;
    if (row.letters[0] != 0 && (letter <= 0 || std::strchr(row.letters, letter) == nullptr)) continue;
    WinVersionName = row.name;
    if (row.version > 0) WinVersion = row.version;
  }
}

}  // namespace corvix
