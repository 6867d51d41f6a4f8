// ommo.exe as a file: its icon, manifest and version resources; and the
// gadget's fatal error when GetCursorPos could not be bound.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "child.h"
#include "core/platform.h"

namespace {

std::string OmmoPath() { return testsupport::ExeDirectory() + "\\ommo.exe"; }

const WORD kNeutral = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);

class OmmoFile : public testing::Test {
 protected:
  // The program is mapped as data only, so none of its code runs. Pointers into its resources stay
  // good until TearDown frees the module.
  void SetUp() override {
    module_ = ::LoadLibraryExA(OmmoPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module_, nullptr) << OmmoPath();
  }
  void TearDown() override {
    if (module_) ::FreeLibrary(module_);
  }
  // The bytes of one resource, empty when it is not there.
  std::vector<uint8_t> Resource(LPCSTR type, LPCSTR name, WORD language) {
    HRSRC r = ::FindResourceExA(module_, type, name, language);
    if (!r) return {};
    const uint8_t* p = static_cast<const uint8_t*>(::LockResource(::LoadResource(module_, r)));
    // The bytes are copied, so the caller's vector does not depend on module_ staying loaded.
    return std::vector<uint8_t>(p, p + ::SizeofResource(module_, r));
  }
  HMODULE module_ = nullptr;
};

#pragma pack(push, 2)
// Packed to 2 bytes, the entry takes 14 bytes, as it does in the resource: 4 single bytes, two
// WORDs, a DWORD and a WORD. With default alignment it would be padded to 16 and the size check
// below would not hold.
struct GroupIconEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bits;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

// The list parameter carries the caller's vector through the enumeration. A numeric name is not a
// pointer to text, so it is written as "#1", for instance. Returning TRUE keeps the enumeration
// going, so a second group would be collected too.
BOOL CALLBACK CollectName(HMODULE, LPCSTR, LPSTR name, LONG_PTR list) {
  auto* names = reinterpret_cast<std::vector<std::string>*>(list);
  names->push_back(IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<uintptr_t>(name))
                                        : std::string(name));
  return TRUE;
}

}  // namespace

TEST_F(OmmoFile, IconGroupIconaHoldsOne200By200ImageOf8BitsWithMask) {
  std::vector<std::string> groups;
  ::EnumResourceNamesA(module_, RT_GROUP_ICON, &CollectName, reinterpret_cast<LONG_PTR>(&groups));
  EXPECT_EQ(groups, std::vector<std::string>{"ICONA"});

  std::vector<uint8_t> group = Resource(RT_GROUP_ICON, "ICONA", kNeutral);
  // Three header WORDs and one entry: 6 + 14 = 20 bytes. A second image would add 14 more.
  ASSERT_EQ(group.size(), 6u + sizeof(GroupIconEntry));
  WORD header[3];
  std::memcpy(header, group.data(), 6);
  EXPECT_EQ(header[1], 1);  // icons
  ASSERT_EQ(header[2], 1);  // one image
  GroupIconEntry e;
  std::memcpy(&e, group.data() + 6, sizeof e);
  EXPECT_EQ(e.width, 200);
  EXPECT_EQ(e.height, 200);
  // The count is a single byte, which cannot hold 256, so 0 stands for it.
  EXPECT_EQ(e.colours, 0);  // 256
  EXPECT_EQ(e.planes, 1);
  EXPECT_EQ(e.bits, 8);
  EXPECT_EQ(e.bytes, 46664u);
  // The id is the name of the RT_ICON resource with the pixels, which is read next.
  EXPECT_EQ(e.id, 1);

  std::vector<uint8_t> image = Resource(RT_ICON, MAKEINTRESOURCEA(1), kNeutral);
  ASSERT_EQ(image.size(), 46664u);
  BITMAPINFOHEADER bih;
  std::memcpy(&bih, image.data(), sizeof bih);
  EXPECT_EQ(bih.biSize, 40u);
  EXPECT_EQ(bih.biWidth, 200);
  EXPECT_EQ(bih.biHeight, 400);  // the colour image and its AND mask
  EXPECT_EQ(bih.biPlanes, 1);
  EXPECT_EQ(bih.biBitCount, 8);
  EXPECT_EQ(bih.biCompression, static_cast<DWORD>(BI_RGB));
  // 40 + 256 palette entries + 200 rows of 200 pixels + 200 mask rows of 28.
  EXPECT_EQ(40u + 256 * 4 + 200 * 200 + 200 * 28, image.size());
  // A mask row has one bit per pixel: 200 bits are 25 bytes, padded to 28 because rows end on a
  // 4-byte boundary. The mask is the last part, at offset 41064.
  const uint8_t* mask = image.data() + 40 + 1024 + 200 * 200;
  // The mask's bottom row (stored first) is transparent at its ends and
  // opaque through the middle of the eyeball.
  const uint8_t* mid = mask + 100 * 28;
  // This is row 100, halfway up the image. Bit 0x80 of byte 0 is column 0, and byte 12 covers
  // columns 96 to 103. A set bit means transparent, a clear one opaque.
  EXPECT_EQ(mid[0] & 0x80, 0x80);
  EXPECT_EQ(mid[12], 0x00);
}

TEST_F(OmmoFile, ManifestAsksForCommonControlsVersion6) {
  std::vector<uint8_t> m = Resource(MAKEINTRESOURCEA(24), MAKEINTRESOURCEA(1),
                                    MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  // When the lookup by US English gives nothing, the manifest is accepted in whatever language
  // FindResourceA picks. That function takes the name before the type, the reverse of
  // FindResourceExA, so 1 and 24 change places.
  if (m.empty()) {
    HRSRC r = ::FindResourceA(module_, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    ASSERT_NE(r, nullptr);
    const char* p = static_cast<const char*>(::LockResource(::LoadResource(module_, r)));
    m.assign(p, p + ::SizeofResource(module_, r));
  }
  std::string text(m.begin(), m.end());
  // Each part is searched for by itself, so the order of the attributes does not matter, but their
  // quotes and letter case do.
  for (const char* part :
       {"name=\"Microsoft.Windows.Common-Controls\"", "version=\"6.0.0.0\"", "type=\"win32\"",
        "processorArchitecture=\"X86\"", "publicKeyToken=\"6595b64144ccf1df\"", "language=\"*\"",
        "<dependentAssembly>"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
}

TEST_F(OmmoFile, VersionResourceNamesPravel) {
  HMODULE version = ::LoadLibraryA("version.dll");
  ASSERT_NE(version, nullptr);
  using SizeFn = DWORD(WINAPI*)(LPCSTR, LPDWORD);
  using InfoFn = BOOL(WINAPI*)(LPCSTR, DWORD, DWORD, LPVOID);
  using QueryFn = BOOL(WINAPI*)(LPCVOID, LPCSTR, LPVOID*, PUINT);
  auto size_of = reinterpret_cast<SizeFn>(
      reinterpret_cast<intptr_t>(::GetProcAddress(version, "GetFileVersionInfoSizeA")));
  auto info_of = reinterpret_cast<InfoFn>(
      reinterpret_cast<intptr_t>(::GetProcAddress(version, "GetFileVersionInfoA")));
  auto query = reinterpret_cast<QueryFn>(
      reinterpret_cast<intptr_t>(::GetProcAddress(version, "VerQueryValueA")));
  ASSERT_TRUE(size_of && info_of && query);
  DWORD ignored = 0;
  DWORD size = size_of(OmmoPath().c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<uint8_t> block(size);
  ASSERT_TRUE(info_of(OmmoPath().c_str(), 0, size, block.data()));

  // VerQueryValueA returns pointers into block, so fixed, translation and value are good only
  // while block lives, and none of them is freed.
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT len = 0;
  ASSERT_TRUE(query(block.data(), "\\", reinterpret_cast<LPVOID*>(&fixed), &len));
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00000000u);  // 0.0
  EXPECT_EQ(fixed->dwFileVersionLS, 0x00010000u);  // .1.0
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00000000u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  WORD* translation = nullptr;
  ASSERT_TRUE(query(block.data(), "\\VarFileInfo\\Translation",
                    reinterpret_cast<LPVOID*>(&translation), &len));
  // The length is in bytes; 4 make one pair of language and code page.
  ASSERT_GE(len, 4u);
  // 0x0409 and 1252, which is 0x04E4, together form the key 040904E4 in the string paths below.
  EXPECT_EQ(translation[0], 0x0409);
  EXPECT_EQ(translation[1], 1252);

  const struct {
    const char* name;
    const char* value;
  } strings[] = {{"FileVersion", "0.1"},
                 {"ProductVersion", "0.1"},
                 {"ProductName", "Pravel"},
                 {"InternalName", "ommo"},
                 {"OriginalFilename", "ommo.exe"}};
  for (const auto& s : strings) {
    char* value = nullptr;
    std::string path = std::string("\\StringFileInfo\\040904E4\\") + s.name;
    ASSERT_TRUE(query(block.data(), path.c_str(), reinterpret_cast<LPVOID*>(&value), &len))
        << s.name;
    EXPECT_STREQ(value, s.value) << s.name;
  }
  ::FreeLibrary(version);
}

TEST(GadgetFatal, UnboundGetCursorPosEndsTheProgramAtTheFirstFrame) {
  char temp[MAX_PATH];
  ::GetTempPathA(MAX_PATH, temp);
  // The process id in the name keeps test programs running at the same time out of each other's
  // directory.
  std::string dir = std::string(temp) + "pravel-fatal-" + std::to_string(::GetCurrentProcessId());
  ::CreateDirectoryA(dir.c_str(), nullptr);
  // The child runs in this directory and is expected to leave ex.err there. Any older copy is
  // deleted first, so the text read afterwards comes from this run.
  std::string err = dir + "\\ex.err";
  ::DeleteFileA(err.c_str());

  testsupport::ChildResult r = testsupport::RunChild(
      "\"" + testsupport::ExeDirectory() + "\\child_gadget.exe\"", "", dir, 30000);
  EXPECT_FALSE(r.timed_out);
  // RunChild ends a late child with code 99, so 1 has to come from the child itself.
  EXPECT_EQ(r.exit_code, 1u);
  // The leading newline requires the message to start on a new line of the output. In the file it
  // must be the very first text: rfind with position 0 matches only a prefix, and a missing file
  // reads as empty and fails.
  EXPECT_NE(r.output.find("\nFatal run-time error:\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("GetCursorPos"), std::string::npos) << r.output;
  std::string crash = testsupport::ReadFileText(err);
  EXPECT_EQ(crash.rfind("Fatal run-time error:\n", 0), 0u) << crash;
  EXPECT_NE(crash.find("GetCursorPos"), std::string::npos);
  ::DeleteFileA(err.c_str());
  ::RemoveDirectoryA(dir.c_str());
}
