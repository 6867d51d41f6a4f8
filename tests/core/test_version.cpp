/*
 * Checks how DetectWinVersion turns the system's version record into the global version number,
 * name, build and service pack. The table test swaps a fake into the GetVersionExA binding, sets
 * Fake, runs the detection and compares the globals, case after case. The second test starts a
 * child process on the real system and compares its printed output with what GetVersionExA reports
 * here.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "child.h"
#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"
#include "fixtures.h"

using namespace corvix;
using testsupport::ToPointer;

namespace {

struct FakeVersion {
  int32_t platform, major, minor, build;
  const char* csd;  // bytes of szCSDVersion; "\0" inside is kept
  size_t csd_len;
};
FakeVersion Fake;

// Writes at the OSVERSIONINFOA offsets: major 4, minor 8, build 12, platform 16, service pack text
// 20. The size at offset 0 is left alone. No terminating zero is copied, so the text ends only
// where the caller's record was zeroed.
void __stdcall FakeGetVersionExA(uint32_t record) {
  uint8_t* r = ToPointer<uint8_t*>(record);
  std::memcpy(r + 4, &Fake.major, 4);
  std::memcpy(r + 8, &Fake.minor, 4);
  std::memcpy(r + 12, &Fake.build, 4);
  std::memcpy(r + 16, &Fake.platform, 4);
  std::memcpy(r + 20, Fake.csd, Fake.csd_len);
}

void __stdcall FailingGetVersionExA(uint32_t) {}

struct VersionCase {
  FakeVersion in;
  double version;
  const char* name;
  int32_t build;
  const char* service_pack;
};

// Fills csd and csd_len together. sizeof counts past an inner zero, so "AB\0CD" gives 5 where
// strlen would give 2; it needs a literal, not a pointer.
#define CSD(s) s, sizeof(s) - 1

}  // namespace

// Each row starts with platform, major, minor and build. On platforms 0 and 1 only the low word of
// the build counts: 0x040A08AE gives 0x08AE. The leading space matters in " C", which means OSR2
// while "C" does not. Unmatched versions give the number 1 and a default name.
TEST(DetectWinVersionTest, VersionTable) {
  const VersionCase cases[] = {
      {{2, 5, 1, 2600, CSD("Service Pack 3")}, 5.1, "WINDOWS XP", 2600, "Service Pack 3"},
      {{2, 5, 0, 2195, CSD("")}, 5.0, "WINDOWS 2000", 2195, ""},
      {{2, 5, 2, 3790, CSD("")}, 5.2, "WINDOWS 2003 SERVER", 3790, ""},
      {{2, 6, 0, 6000, CSD("")}, 6.0, "WINDOWS Vista", 6000, ""},
      {{2, 6, 1, 7601, CSD("Service Pack 1")}, 6.1, "WINDOWS 7", 7601, "Service Pack 1"},
      {{2, 6, 2, 9200, CSD("")}, 6.2, "WINDOWS 8", 9200, ""},
      {{2, 6, 3, 9600, CSD("")}, 6.3, "WINDOWS 8.1", 9600, ""},
      {{2, 6, 4, 1, CSD("")}, 6.0, "WINDOWS Vista", 1, ""},
      {{2, 10, 0, 19041, CSD("")}, 1, "NT BASIS. Keine Ahnung!", 19041, ""},
      {{2, 4, 0, 1381, CSD("")}, 4.0, "WINDOWS NT 4.0", 1381, ""},
      {{2, 4, 0, 1380, CSD("")}, 1, "NT BASIS. Keine Ahnung!", 1380, ""},
      {{2, 3, 5, 807, CSD("")}, 3.5, "WINDOWS NT 3.5", 807, ""},
      {{2, 3, 51, 1057, CSD("")}, 3.51, "WINDOWS NT 3.51", 1057, ""},
      {{1, 4, 0, 0x04000395, CSD("")}, 4.0, "WINDOWS 95", 0x0395, ""},
      {{1, 4, 0, 950, CSD("C")}, 4.0, "WINDOWS 95", 950, "C"},
      {{1, 4, 0, 950, CSD(" C")}, 4.0, "WINDOWS 95 OSR2", 950, " C"},
      {{1, 4, 0, 950, CSD(" B")}, 4.0, "WINDOWS 95 OSR2", 950, " B"},
      {{1, 4, 3, 950, CSD("")}, 4.0, "WINDOWS 95", 950, ""},
      {{1, 4, 10, 0x040A08AE, CSD(" A")}, 4.1, "WINDOWS 98 SE", 0x08AE, " A"},
      {{1, 4, 10, 1998, CSD("")}, 4.1, "WINDOWS 98", 1998, ""},
      {{1, 4, 10, 1998, CSD(" B")}, 4.1, "WINDOWS 98", 1998, " B"},
      {{1, 4, 90, 3000, CSD("")}, 4.9, "WINDOWS ME", 3000, ""},
      {{1, 5, 0, 1, CSD("")}, 1, "WINDOWS 95/98/98SE/ME", 1, ""},
      {{0, 3, 10, 0x00010000, CSD("")}, 3.1, "WINDOWS 3.1 mit Win32s", 0, ""},
      {{0, 4, 0, 1, CSD("")}, 1, "WINDOWS 95/98/98SE/ME", 1, ""},
      {{2, 5, 1, 1, CSD("AB\0CD")}, 5.1, "WINDOWS XP", 1, "ABCD"},
  };
  {
    testsupport::SlotSwap<decltype(Win32Bindings.GetVersionExA)> swap(Win32Bindings.GetVersionExA,
                                                                      &FakeGetVersionExA);
    for (const VersionCase& c : cases) {
      Fake = c.in;
      DetectWinVersion();
      SCOPED_TRACE(testing::Message()
                   << c.name << " " << c.in.platform << "/" << c.in.major << "." << c.in.minor);
      EXPECT_DOUBLE_EQ(WinVersion, c.version);
      EXPECT_EQ(WinVersionName, c.name);
      EXPECT_EQ(WinBuildNumber, c.build);
      EXPECT_EQ(WinServicePack, c.service_pack);
      EXPECT_EQ(WinPlatformId, c.in.platform);
      EXPECT_EQ(WinMajorVersion, c.in.major);
      EXPECT_EQ(WinMinorVersion, c.in.minor);
    }
    // A call that fills nothing leaves a zeroed record: Win32s 3.1.
    Win32Bindings.GetVersionExA.fn = &FailingGetVersionExA;
    // The last table case left 5.1 in the globals, so 3.1 can't be a leftover.
    DetectWinVersion();
    EXPECT_DOUBLE_EQ(WinVersion, 3.1);
    EXPECT_EQ(WinVersionName, "WINDOWS 3.1 mit Win32s");
  }
  // The swap has ended with its block; detecting again replaces the faked results, which later
  // tests in this process would otherwise read.
  DetectWinVersion();
}

TEST(DetectWinVersionTest, RealPlatformGivesARecognisedOrDefaultValue) {
  auto r = testsupport::RunChild("child_startup.exe version");
  ASSERT_EQ(r.exit_code, 0u) << r.output;
  OSVERSIONINFOA v{};
  v.dwOSVersionInfoSize = sizeof v;
  GetVersionExA(&v);
  char expected_prefix[128];
  snprintf(expected_prefix, sizeof expected_prefix, "|%lu|%lu|%lu|%lu|%s|", v.dwMajorVersion,
           v.dwMinorVersion, v.dwBuildNumber, v.dwPlatformId, v.szCSDVersion);
  EXPECT_NE(r.output.find(expected_prefix), std::string::npos) << r.output;
  const char* known[] = {"WINDOWS XP", "WINDOWS 7", "WINDOWS 8", "WINDOWS 8.1", "WINDOWS Vista",
                         "WINDOWS 2000", "NT BASIS. Keine Ahnung!"};
  bool found = false;
  // The bar and the newline enclose the whole name, so "WINDOWS 8" doesn't match inside "WINDOWS
  // 8.1".
  for (const char* k : known) found |= r.output.find(std::string("|") + k + "\n") != std::string::npos;
  EXPECT_TRUE(found) << r.output;
}
