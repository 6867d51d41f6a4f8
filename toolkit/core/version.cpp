// Which Windows the program runs on.
#include "core/bindings.h"
#include "core/internal.h"

namespace corvix {

void DetectWinVersion() {
  uint8_t record[148] = {};
  WinVersion = 1;
  PutField32(record, 0, 148);
  Win32Bindings.GetVersionExA(record);

  WinMajorVersion = static_cast<int32_t>(GetField32(record, 4));
  WinMinorVersion = static_cast<int32_t>(GetField32(record, 8));
  WinBuildNumber = static_cast<int32_t>(GetField32(record, 12));
  WinPlatformId = static_cast<int32_t>(GetField32(record, 16));

  WinVersionName = "NT BASIS. Keine Ahnung!";
  if (WinPlatformId < 2) {
    WinBuildNumber = static_cast<int32_t>(LoWord(static_cast<uint32_t>(WinBuildNumber)));
    WinVersionName = "WINDOWS 95/98/98SE/ME";
  }

  // Every non-zero byte of szCSDVersion; a zero byte does not end the walk.
  WinServicePack.clear();
  for (int i = 20; i < 148; ++i) {
    if (record[i] != 0) WinServicePack.push_back(static_cast<char>(record[i]));
  }

  const int32_t platform = WinPlatformId, major = WinMajorVersion, minor = WinMinorVersion;
  const int letter = WinServicePack.size() >= 2 ? WinServicePack[1] : -1;
  auto set = [](const char* name, double version) {
    WinVersionName = name;
    if (version > 0) WinVersion = version;
  };

  if (platform == 1) {
    if (major == 4) {
      set("WINDOWS 95", 4.0);
      if (letter == 'C' || letter == 'B') set("WINDOWS 95 OSR2", 0);
    }
    if (major == 4 && minor == 10) {
      set("WINDOWS 98", 4.1);
      if (letter == 'A') set("WINDOWS 98 SE", 0);
    }
    if (major == 4 && minor == 90) set("WINDOWS ME", 4.9);
  } else if (platform == 2) {
    if (major == 5 && minor == 1) set("WINDOWS XP", 5.1);
    if (major == 5 && minor == 0) set("WINDOWS 2000", 5.0);
    if (major == 5 && minor == 2) set("WINDOWS 2003 SERVER", 5.2);
    if (major == 6) set("WINDOWS Vista", 6.0);
    if (major == 6 && minor == 1) set("WINDOWS 7", 6.1);
    if (major == 6 && minor == 2) set("WINDOWS 8", 6.2);
    if (major == 6 && minor == 3) set("WINDOWS 8.1", 6.3);
    if (major == 4 && minor == 0 && WinBuildNumber == 1381) set("WINDOWS NT 4.0", 4.0);
    if (major == 3 && minor == 5) set("WINDOWS NT 3.5", 3.5);
    if (major == 3 && minor == 51) set("WINDOWS NT 3.51", 3.51);
  } else if (platform == 0) {
    if (major < 4) set("WINDOWS 3.1 mit Win32s", 3.1);
  }
}

}  // namespace corvix
