// Media command strings and sound files, through recording bindings: the
// exact commands, and the codes and replies that a real device seldom gives.
// Wine's own MCI on a sound file: test_sound_real.cpp.
#include <cstring>
#include <fstream>

#include "services_fixture.h"

using namespace svctest;

namespace {

struct MciCall {
  std::string command;
  uint32_t buffer = 0, length = 0, notify = 0;
  bool zeroed = false;  // every byte of the reply buffer was 0 on entry
};

std::vector<MciCall> MciCalls;
// What the recording answers: its code, and the reply it writes (cut to the
// buffer's length, without a terminating zero when it fills the buffer).
int32_t MciCode = 0;
std::string MciReply;
bool MciWrites = true;

int32_t __stdcall RecordMci(uint32_t command, uint32_t buffer, uint32_t length, uint32_t notify) {
  MciCall c{CStr(command), buffer, length, notify, true};
  for (uint32_t i = 0; buffer != 0 && i < length; ++i)
    if (ToPointer<char*>(buffer)[i] != 0) c.zeroed = false;
  MciCalls.push_back(c);
  if (buffer != 0 && MciWrites) {
    size_t n = std::min<size_t>(MciReply.size(), length);
    std::memcpy(ToPointer<char*>(buffer), MciReply.data(), n);
    if (n < length) ToPointer<char*>(buffer)[n] = 0;
  }
  return MciCode;
}

class MciTest : public testing::Test {
 protected:
  void SetUp() override {
    MainWin();
    MciCalls.clear();
    MciCode = 0;
    MciReply.clear();
    MciWrites = true;
  }
  SlotSwap<decltype(Win32Bindings.mciSendStringA)> swap_{Win32Bindings.mciSendStringA, &RecordMci};
};

std::vector<std::string> Commands() {
  std::vector<std::string> out;
  for (const MciCall& c : MciCalls) out.push_back(c.command);
  return out;
}

struct CommandCase {
  const char* what;
  Value (*run)();
  std::vector<std::string> commands;
};

const CommandCase kCommands[] = {
    {"open with a type",
     [] { return MCI_Open("C:\\music\\a.mid", "sequencer", "song"); },
     {"open C:\\music\\a.mid type sequencer alias song", "set song time format ms"}},
    {"open auto",
     [] { return MCI_Open("C:\\music\\a.wav", "auto", "clip"); },
     {"open C:\\music\\a.wav alias clip", "set clip time format ms"}},
    {"play", [] { return MCI_Play("song"); }, {"play song notify"}},
    {"stop", [] { return MCI_Stop("song"); }, {"stop song"}},
    {"pause", [] { return MCI_Pause("song"); }, {"pause song"}},
    {"close", [] { return MCI_Close("song"); }, {"close song"}},
    {"set", [] { return MCI_Set("time format frames", "song"); }, {"set song time format frames"}},
    {"get", [] { return MCI_Get("length", "song"); }, {"status song length"}},
    {"volume", [] { return MCI_Volume("500", "song"); }, {"setaudio song volume to 500"}},
    {"seek", [] { return MCI_Seek("1000", "song"); }, {"seek song to 1000"}},
};

TEST_F(MciTest, OperationsSendTheirCommandsToTheMainWindowWithAZeroedReplyBlock) {
  for (const CommandCase& k : kCommands) {
    SCOPED_TRACE(k.what);
    MciCalls.clear();
    MciReply = "4711";
    MciCode = 0;
    Value r = k.run();
    EXPECT_EQ(Commands(), k.commands);
    for (const MciCall& c : MciCalls) {
      EXPECT_EQ(c.notify, MainWindow);
      EXPECT_NE(c.buffer, 0u);
      EXPECT_EQ(c.length, 1024u);
      EXPECT_TRUE(c.zeroed);
    }
    // The first command's code and reply are the result.
    EXPECT_EQ(r, (Value{0, "4711"}));
  }
}

TEST_F(MciTest, GetReturnsTheStatusAsTheReplyAndErrorsComeBackAsTheCode) {
  MciReply = "183040";
  EXPECT_EQ(MCI_Get("length", "song"), (Value{0, "183040"}));

  MciReply = "";
  MciCode = 263;  // MCIERR_INVALID_DEVICE_NAME
  EXPECT_EQ(MCI_Play("nosuch"), (Value{263, ""}));
}

TEST_F(MciTest, OpenSendsTheTimeFormatAlsoAfterAFailedOpen) {
  MciCode = 275;  // MCIERR_FILE_NOT_FOUND
  Value r = MCI_Open("C:\\missing.mid", "sequencer", "gone");
  EXPECT_EQ(Commands(), (std::vector<std::string>{"open C:\\missing.mid type sequencer alias gone",
                                                  "set gone time format ms"}));
  EXPECT_EQ(r, (Value{275, ""}));
}

TEST_F(MciTest, OpenOfAPathWithABlankSendsItsShortFormWithoutQuotes) {
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  std::string path = std::string(dir) + "corvix long name.mid";
  std::ofstream(path) << "MThd";
  char shortPath[MAX_PATH] = {};
  ASSERT_GT(GetShortPathNameA(path.c_str(), shortPath, MAX_PATH), 0u);
  std::string expected = shortPath;
  ASSERT_EQ(expected.find(' '), std::string::npos);

  EXPECT_EQ(ShortFileName(path), expected);
  MCI_Open(path, "sequencer", "tune");
  ASSERT_EQ(MciCalls.size(), 2u);
  EXPECT_EQ(MciCalls[0].command, "open " + expected + " type sequencer alias tune");
  DeleteFileA(path.c_str());
}

TEST(ShortFileName, GivesTheEmptyTextWhenTheSystemHasNoShortForm) {
  EXPECT_EQ(ShortFileName("C:\\no such folder\\no such file.mid"), "");
  EXPECT_EQ(ShortFileName(""), "");
  EXPECT_EQ(ShortFileName(std::string(400, 'a')), "");
}

TEST_F(MciTest, SendStringReadsACallersBufferOnlyUpToItsLength) {
  // A 32-byte block of which the command may use 8; the rest is a guard.
  char block[32];
  std::memset(block, 'G', sizeof block);
  MciReply = "0123456789";  // fills the 8 bytes with no zero after them
  Value r = MCI_SendString("status song position", ToNumber(block), 8, 0);
  EXPECT_EQ(r, (Value{0, "01234567"}));
  ASSERT_EQ(MciCalls.size(), 1u);
  EXPECT_EQ(MciCalls[0].buffer, ToNumber(block));
  EXPECT_EQ(MciCalls[0].length, 8u);
  EXPECT_EQ(MciCalls[0].notify, 0u);
  // The caller's block is still the caller's, untouched past its length.
  EXPECT_EQ(std::string(block + 8, 24), std::string(24, 'G'));

  MciReply = "12";
  EXPECT_EQ(MCI_SendString("status song mode", ToNumber(block), 8, 0), (Value{0, "12"}));
  EXPECT_EQ(MCI_SendString("status song mode", ToNumber(block), 0, 0), (Value{0, ""}));
}

// A reply block the process cannot write for its whole stated length gets no
// reply: the command still goes out, with no block, and its code comes back.
TEST_F(MciTest, SendStringGivesNoReplyBlockThatCannotBeWritten) {
  static const char kReadOnly[16] = "read only";
  char* page = static_cast<char*>(VirtualAlloc(nullptr, 4096, MEM_COMMIT, PAGE_READWRITE));
  ASSERT_NE(page, nullptr);
  struct Case {
    const char* what;
    uint32_t buffer, length;
  } cases[] = {
      {"no memory", 0xDEAD0000u, 16},
      {"the first page", 0xFFFF, 16},
      {"the last address", 0xFFFFFFFFu, 16},
      {"read-only data", ToNumber(kReadOnly), sizeof kReadOnly},
      {"longer than its block", ToNumber(page), 4097},
  };
  MciCode = 263;
  MciReply = "ignored";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MciCalls.clear();
    EXPECT_EQ(MCI_SendString("status song mode", c.buffer, c.length, 5), (Value{263, ""}));
    ASSERT_EQ(MciCalls.size(), 1u);
    EXPECT_EQ(MciCalls[0].command, "status song mode");
    EXPECT_EQ(MciCalls[0].buffer, 0u);
    EXPECT_EQ(MciCalls[0].length, 0u);
    EXPECT_EQ(MciCalls[0].notify, 5u);
  }
  // The whole writable block still takes the reply.
  MciCalls.clear();
  EXPECT_EQ(MCI_SendString("status song mode", ToNumber(page), 4096, 0), (Value{263, "ignored"}));
  ASSERT_EQ(MciCalls.size(), 1u);
  EXPECT_EQ(MciCalls[0].buffer, ToNumber(page));
  VirtualFree(page, 0, MEM_RELEASE);
}

TEST_F(MciTest, SendStringWithItsOwnBlockGivesTheEmptyReplyWhenNoneIsWritten) {
  MciWrites = false;
  EXPECT_EQ(MCI_SendString("close all", 0, 0, 77), (Value{0, ""}));
  ASSERT_EQ(MciCalls.size(), 1u);
  EXPECT_NE(MciCalls[0].buffer, 0u);
  EXPECT_EQ(MciCalls[0].length, 1024u);
  EXPECT_TRUE(MciCalls[0].zeroed);
  EXPECT_EQ(MciCalls[0].notify, 77u);
}

TEST_F(MciTest, ReplyFillingTheWholeOwnBlockIsCutToIt) {
  MciReply = std::string(2000, 'r');
  Value r = MCI_SendString("info song product", 0, 0, 0);
  EXPECT_EQ(r, (Value{0, std::string(1024, 'r')}));
}

struct SoundCall {
  std::string name;
  bool null_name = false;
  uint32_t module = 0, flags = 0;
};
std::vector<SoundCall> SoundCalls;

void __stdcall RecordSound(uint32_t name, uint32_t module, uint32_t flags) {
  SoundCalls.push_back({CStr(name), name == 0, module, flags});
}

TEST(Sound, PlayIsAsynchronousFromAFileAndStopPassesNoName) {
  SlotSwap<decltype(Win32Bindings.PlaySound)> swap(Win32Bindings.PlaySound, &RecordSound);
  SoundCalls.clear();
  PlaySnd("C:\\sounds\\ding dong.wav");
  StopSnd();
  ASSERT_EQ(SoundCalls.size(), 2u);
  EXPECT_EQ(SoundCalls[0].name, "C:\\sounds\\ding dong.wav");
  EXPECT_EQ(SoundCalls[0].module, 0u);
  EXPECT_EQ(SoundCalls[0].flags, 0x20001u);
  EXPECT_TRUE(SoundCalls[1].null_name);
  EXPECT_EQ(SoundCalls[1].module, 0u);
  EXPECT_EQ(SoundCalls[1].flags, 0u);
}

}  // namespace
