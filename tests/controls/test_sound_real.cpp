// Media commands against Wine's own MCI, on a short PCM sound file that the
// test writes: the waveaudio device opens it, reports its length, seeks and
// plays it to the end. ctest gives Wine ALSA's null device to play on (see
// null_audio.conf), so nothing is heard and a machine without a sound card
// plays as well as one with.
#include <fstream>

#include "services_fixture.h"

using namespace svctest;

namespace corvix {
// A value in a failure message as {0, "300"}.
void PrintTo(const Value& v, std::ostream* os) {
  if (v.is_list()) {
    *os << "{";
    for (size_t i = 0; i < v.list().size(); ++i) {
      if (i) *os << ", ";
      PrintTo(v.list()[i], os);
    }
    *os << "}";
  } else if (v.is_text()) {
    *os << '"' << v.text() << '"';
  } else {
    *os << v.as_text();
  }
}
}  // namespace corvix

namespace {

constexpr uint32_t kRate = 8000;     // 8-bit mono: one byte per sample
constexpr uint32_t kSamples = 2400;  // 300 ms
constexpr uint32_t kNotifySuccessful = 1;

void Put(std::string& s, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A RIFF file of one PCM format chunk and one data chunk: a 400 Hz square
// wave.
std::string Wav() {
  std::string w = "RIFF";
  Put(w, 36 + kSamples, 4);
  w += "WAVEfmt ";
  Put(w, 16, 4);
  Put(w, 1, 2);  // PCM
  Put(w, 1, 2);  // mono
  Put(w, kRate, 4);
  Put(w, kRate, 4);  // bytes per second
  Put(w, 1, 2);      // block size
  Put(w, 8, 2);      // bits per sample
  w += "data";
  Put(w, kSamples, 4);
  for (uint32_t i = 0; i < kSamples; ++i)
    w.push_back(static_cast<char>((i / 10) % 2 ? 0xA0 : 0x60));
  return w;
}

// What the Mci handler saw, through the toolkit's dispatch.
uint32_t HandledSource = 0, HandledParam = 0;
int HandledCount = 0;
void OnMci() {
  HandledSource = EventSource;
  HandledParam = EventParam;
  ++HandledCount;
}

// The sound file sits in a folder whose name has a blank, as the open
// command's file name must not.
class RealMciTest : public testing::Test {
 protected:
  void SetUp() override {
    MainWin();
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    path_ = std::string(temp) + "corvix clip " + std::to_string(GetCurrentProcessId()) + ".wav";
    std::ofstream(path_, std::ios::binary) << Wav();
  }
  void TearDown() override {
    MCI_Close("clip");
    MCI_Close("spare");
    DeleteFileA(path_.c_str());
  }
  std::string path_;
};

TEST_F(RealMciTest, OpenLengthTimeFormatSeekAndPosition) {
  struct Step {
    const char* what;
    Value (*run)();
    Value expected;
  };
  const Step steps[] = {
      {"length in milliseconds", [] { return MCI_Get("length", "clip"); }, {0, "300"}},
      {"seek", [] { return MCI_Seek("120", "clip"); }, {0, ""}},
      {"position", [] { return MCI_Get("position", "clip"); }, {0, "120"}},
      {"time format", [] { return MCI_Set("time format samples", "clip"); }, {0, ""}},
      {"length in samples", [] { return MCI_Get("length", "clip"); }, {0, "2400"}},
      {"position in samples", [] { return MCI_Get("position", "clip"); }, {0, "960"}},
      {"seek in samples", [] { return MCI_Seek("1200", "clip"); }, {0, ""}},
      {"back to milliseconds", [] { return MCI_Set("time format ms", "clip"); }, {0, ""}},
      {"position of the seek", [] { return MCI_Get("position", "clip"); }, {0, "150"}},
      {"close", [] { return MCI_Close("clip"); }, {0, ""}},
  };
  // The system picks the device from the file, or is told it.
  for (const char* type : {"waveaudio", "auto"}) {
    SCOPED_TRACE(type);
    Value open = MCI_Open(path_, type, "clip");
    ASSERT_TRUE(open.is_list());
    ASSERT_EQ(open.list().size(), 2u);
    ASSERT_EQ(open.list()[0], Value(0)) << "open failed";
    for (const Step& s : steps) {
      SCOPED_TRACE(s.what);
      EXPECT_EQ(s.run(), s.expected);
    }
    // Closed: the alias names no device any more.
    EXPECT_NE(MCI_Get("length", "clip").list()[0], Value(0));
  }
}

// Runs the toolkit's own loop until it publishes Mci, and that event's
// handlers; false when nothing comes within the deadline.
bool WaitForMci() {
  DWORD start = GetTickCount();
  while (GetTickCount() - start < 10000) {
    ProcessEvent();
    if (EventType == Mci) {
      ProcessHandlers();
      return true;
    }
    if (EventType == 0) MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
  return false;
}

TEST_F(RealMciTest, PlayWithNotifyRaisesMciFromTheMainWindowWhenItEnds) {
  static const int32_t handler = RegisterRoutine("RealMciTest.OnMci", &OnMci);
  static bool set = (SetHandler(MainWindow, Mci, handler), true);
  (void)set;
  struct Case {
    const char* what;
    Value (*play)();
  };
  const Case cases[] = {
      {"MCI_Play", [] { return MCI_Play("clip"); }},
      {"a command of the caller's",
       [] { return MCI_SendString("play clip notify", 0, 0, MainWindow); }},
  };
  // A device opened first, so that the clip's device id, which the
  // notification carries beside its code, is not the code of a success.
  ASSERT_EQ(MCI_Open(path_, "waveaudio", "spare").list()[0], Value(0));
  Value open = MCI_Open(path_, "waveaudio", "clip");
  ASSERT_EQ(open.list()[0], Value(0));
  ASSERT_NE(open.list()[1], Value("1"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PumpMessages();
    HandledCount = 0;
    ASSERT_EQ(MCI_Seek("0", "clip"), (Value{0, ""}));
    ASSERT_EQ(c.play(), (Value{0, ""}));
    ASSERT_TRUE(WaitForMci()) << "no Mci event";
    EXPECT_EQ(EventSource, MainWindow);
    EXPECT_EQ(EventParam, kNotifySuccessful)
        << "8 is a failed play: without ctest, Wine has no ALSA null device to play on";
    EXPECT_EQ(HandledCount, 1);
    EXPECT_EQ(HandledSource, MainWindow);
    EXPECT_EQ(HandledParam, kNotifySuccessful);
    // It played to the end.
    EXPECT_EQ(MCI_Get("position", "clip"), (Value{0, "300"}));
  }
}

}  // namespace
