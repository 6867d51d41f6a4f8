// The core operations at the edges of what a program may pass them: number
// formats of the program's choosing, numbers outside the 32- and 64-bit
// ranges, sizes at the ends of the 32-bit range, timers before any window,
// names longer than the shell takes.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"
#include "corvix.h"
#include "fixtures.h"

using namespace corvix;
using testsupport::BoxRecorder;
using testsupport::PumpMessages;
using testsupport::Scoped;
using testsupport::SlotSwap;
using testsupport::ToHwnd;
using testsupport::ToNumber;
using testsupport::ToPointer;

namespace {

// What WarnMsg showed for a number as its text and as its title.
std::pair<std::string, std::string> Shown(const Value& number) {
  // The same value goes in as text and as title, so one call shows how a number is formatted in
  // both places.
  BoxRecorder boxes;
  WarnMsg(number, number);
  // Any count other than one box gives a placeholder that equals no expected number, so the
  // caller's comparison fails and calls()[0] is not read from an empty list.
  if (boxes.calls().size() != 1) return {"<no box>", "<no box>"};
  return {boxes.calls()[0].text, boxes.calls()[0].title};
}

std::string Repeated(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

}  // namespace

// A usable format has exactly one whole-number conversion; flags, width, precision, surrounding
// text and %% may go with it. A real number loses its fraction first, so 2.9 shows as 2, and -1
// under %x shows its 32-bit pattern, ffffffff.
TEST(NumberFormat, AFormatThatTakesOneWholeNumberIsUsed) {
  struct Case {
    const char* format;
    Value number;
    const char* shown;
  } cases[] = {
      {"%d", 42, "42"},
      {"%i", -42, "-42"},
      {"%u", 42, "42"},
      {"%x", 255, "ff"},
      {"%X", 255, "FF"},
      {"%o", 8, "10"},
      {"%#x", 255, "0xff"},
      {"%5d", 42, "   42"},
      {"%-5d|", 42, "42   |"},
      {"%05d", 42, "00042"},
      {"%+d", 42, "+42"},
      {"% d", 42, " 42"},
      {"%.4d", 42, "0042"},
      {"%8.3x", 10, "     00a"},
      {"%.d", 0, ""},
      {"n = %d", 7, "n = 7"},
      {"100%% of %d%%", 3, "100% of 3%"},
      {"%d", 2.9, "2"},
      {"%x", -1, "ffffffff"},
      {"%999d", 1, nullptr},  // the widest accepted: 998 spaces and the digit
  };
  for (const Case& c : cases) {
    Scoped<std::string> format(NumberFormat, c.format);
    // A null shown marks the %999d row, whose result is too long for the table: 998 spaces and the
    // digit 1 make the 999 characters of the width.
    const std::string expected = c.shown ? c.shown : std::string(998, ' ') + "1";
    EXPECT_EQ(Shown(c.number), std::make_pair(expected, expected)) << c.format;
  }
}

// A format is refused as a whole if it has no conversion, more than one, an unfinished one, a
// length modifier, a star, a positional argument, a width or precision of 1000, or a conversion
// that is not for whole numbers. Passing such a format on to printf with one int could read
// arguments that were not given.
TEST(NumberFormat, AnyOtherFormatShowsTheNumberAsPercentDWould) {
  const std::string formats[] = {
      "%s",          "%n",          "%p",        "%f",         "%c",    "%ld",   "%lld",
      "%hd",         "%I64d",       "%*d",       "%.*d",       "%1000d", "%.1000d", "%",
      "%d%",         "%d %d",       Repeated("%d", 100),      "no number", "",    "%%",
      "%-",          "%5",          "%'d",       "%1$d",       "%d%s",
  };
  for (const std::string& f : formats) {
    Scoped<std::string> format(NumberFormat, f);
    EXPECT_EQ(Shown(-42), std::make_pair(std::string("-42"), std::string("-42"))) << f;
    // 3000000000 is above INT32_MAX (2147483647), so the fallback has to print the digits without
    // narrowing the number to 32 bits, which would give -1294967296.
    EXPECT_EQ(Shown(3000000000.0), std::make_pair(std::string("3000000000"),
                                                  std::string("3000000000")))
        << f;
  }
}

// The same number is given both as a real and as a 64-bit integer, since the two may take
// different paths to the text. The rows step just over each end of the int range, then to the ends
// of the 64-bit range and past them.
TEST(NumberFormat, NumbersOutsideTheIntRangeShowTheirWholeNumber) {
  struct Case {
    Value number;
    const char* shown;
  } cases[] = {
      {3000000000.0, "3000000000"},
      {Value(3000000000LL), "3000000000"},
      {-3000000000.0, "-3000000000"},
      {2147483648.0, "2147483648"},
      {-2147483649.0, "-2147483649"},
      {2147483647.7, "2147483647"},  // a fraction is dropped, as within the range
      {-2147483648.9, "-2147483648"},
      {Value(INT64_MAX), "9223372036854775807"},
      {Value(INT64_MIN), "-9223372036854775808"},
      {9223372036854775808.0, "9223372036854775808"},
      {1e30, "1000000000000000019884624838656"},
      {-1e30, "-1000000000000000019884624838656"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Shown(c.number), std::make_pair(std::string(c.shown), std::string(c.shown)))
        << c.shown;
  }
  // With a format of the program's own.
  Scoped<std::string> format(NumberFormat, "[%12x]");
  // 3000000000 is b2d05e00 in hexadecimal. Those eight digits are padded with four spaces to the
  // width of 12, so the program's own conversion and width still hold for a number that does not
  // fit an int.
  EXPECT_EQ(Shown(3000000000.0).first, "[    b2d05e00]");
}

// Each character counts as its code and each list item as a flag: "ab" is 0x61 | 0x62 = 0x63, and
// the list of "a" and 4 is 0x61 | 0x04 = 0x65. Empty texts and lists give 0, and bit 31 must
// survive as an unsigned bit.
TEST(OrFlags, ATextIsAListOfCodes) {
  struct Case {
    Value flags;
    uint32_t expected;
  } cases[] = {
      {"ab", 0x63},
      {"", 0},
      {"a", 0x61},
      {Value{"a", 4}, 0x65},
      {Value{0x80000000u, 0x10000000}, 0x90000000u},
      {Value(std::vector<Value>{}), 0},
      {7, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(or_flags(c.flags), c.expected) << c.flags.as_text();

  // The message box's styles are or-ed the same way.
  BoxRecorder boxes;
  MessageBox(0, "text", "title", "ab");
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].style, 0x63u);
}

// The result is red + 256 x green + 65536 x blue, with no clamping of a component to 255: red 300
// gives 300, and blue 256 gives 0x1000000. Only the final sum may be held at the range's ends. In
// the last row 65536 x 2^47 is 2^63, one past INT64_MAX; clamping that step would end at 2^62 - 1
// instead of 2^62.
TEST(Arithmetic, MakeRGBSaturatesAtTheEndsOfItsRange) {
  struct Case {
    double red, green, blue;
    int64_t expected;
  } cases[] = {
      {255, 128, 0, 0x0080FF},
      {300, 0, 0, 300},
      {0, 0, 256, 0x1000000},
      {-1, 0, 0, -1},
      {1e30, 0, 0, INT64_MAX},
      {0, 1e30, 0, INT64_MAX},
      {0, 0, 1e30, INT64_MAX},
      {0, 0, -1e30, INT64_MIN},
      {0, 4e16, 0, INT64_MAX},    // 256 x 4e16 is past the range
      {0, 0, -2e14, INT64_MIN},   // 65536 x -2e14 likewise
      {9e18, 9e18, 0, INT64_MAX}, // and so is the sum
      // A step past the range whose sum comes back into it: -2^62 + 65536 x 2^47.
      {-4611686018427387904.0, 0, 140737488355328.0, 4611686018427387904LL},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MakeRGB(c.red, c.green, c.blue), c.expected)
        << c.red << " " << c.green << " " << c.blue;
  }
}

// Fractions are cut towards zero, and a text counts as 0. 2^63 is itself a double but one more
// than INT64_MAX, so it must saturate, while the next double down, 1024 lower, must come through
// unchanged. Converting an out-of-range double directly would be undefined behaviour in C++.
TEST(Arithmetic, AsIntSaturatesAtTheEndsOfItsRange) {
  struct Case {
    Value v;
    int64_t expected;
  } cases[] = {
      {2.9, 2},
      {-2.9, -2},
      {1e30, INT64_MAX},
      {-1e30, INT64_MIN},
      {9223372036854775808.0, INT64_MAX},
      {-9223372036854775808.0, INT64_MIN},
      {9223372036854774784.0, 9223372036854774784LL},  // the largest double below 2^63
      {1e300, INT64_MAX},
      {"text", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.v.as_int(), c.expected) << c.v.as_real();
}

// The digits are those of the stored double. 1e30 has no exact double, and the nearest one is
// 1000000000000000019884624838656, hence the tail instead of zeros.
TEST(Arithmetic, AWholeNumberAsTextKeepsItsDigitsBeyondThe64BitRange) {
  struct Case {
    double number;
    const char* text;
  } cases[] = {
      {2.0, "2"},
      {-3000000000.0, "-3000000000"},
      {9223372036854774784.0, "9223372036854774784"},  // the largest double below 2^63
      {-9223372036854775808.0, "-9223372036854775808"},
      {9223372036854775808.0, "9223372036854775808"},
      {1e30, "1000000000000000019884624838656"},
      {-1e30, "-1000000000000000019884624838656"},
  };
  for (const Case& c : cases) EXPECT_EQ(Value(c.number).as_text(), c.text) << c.text;

  // A number given as a message box's text travels as those digits.
  BoxRecorder boxes;
  MessageBox(0, 1e30, -1e30, 0);
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].text, "1000000000000000019884624838656");
  EXPECT_EQ(boxes.calls()[0].title, "-1000000000000000019884624838656");
}

TEST(Geometry, SetClientRectAtTheEndOfTheIntRangeDoesNotShrinkTheWindow) {
  testsupport::TestWindows windows;
  HWND w = windows.Make("STATIC", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200);
  const Rect before = GetWindowRect(ToNumber(w));
  // Adding the frame to a client size this close to INT32_MAX can pass the 32-bit range, and a
  // wrapped sum would be a negative width or height.
  for (int32_t size : {INT32_MAX, INT32_MAX - 1, INT32_MAX - 20}) {
    SetClientRect(ToNumber(w), size, size);
    const Rect after = GetWindowRect(ToNumber(w));
    // The system may limit how large a window becomes, so the check is that it did not shrink, not
    // that it reached the size asked for.
    EXPECT_GE(after.right - after.left, before.right - before.left) << size;
    EXPECT_GE(after.bottom - after.top, before.bottom - before.top) << size;
    EXPECT_EQ(after.left, before.left) << size;
    EXPECT_EQ(after.top, before.top) << size;
  }
  // An ordinary size is still exact afterwards.
  SetClientRect(ToNumber(w), 240, 120);
  // A client rectangle starts at 0,0, so right and bottom are the width and height themselves.
  const Rect c = GetClientRect(ToNumber(w));
  EXPECT_EQ(c.right, 240);
  EXPECT_EQ(c.bottom, 120);
}

// In a LOGFONT a negative height asks for a character height and a positive one for a cell height,
// so a sign flipped by overflow would select a font by another measure.
TEST(Fonts, AHugeSizeKeepsTheHeightNegative) {
  HDC screen = GetDC(nullptr);
  // Held in 64 bits because size x dpi leaves the 32-bit range for the large sizes below.
  const int64_t dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  ASSERT_GT(dpi, 0);
  struct Case {
    int32_t size;
  } cases[] = {{10}, {12}, {1000000}, {INT32_MAX / 2}, {INT32_MAX - 1}, {INT32_MAX}};
  for (const Case& c : cases) {
    // -floor(size x dpi / 72) + 2, held at the end of the 32-bit range.
    int64_t want = -((int64_t{c.size} * dpi) / 72) + 2;
    // At 96 dpi, size 10 gives -13 + 2 = -11, while INT32_MAX gives -2863311529 + 2, which is
    // below INT32_MIN and is held there.
    if (want < INT32_MIN) want = INT32_MIN;
    const uint32_t font = NewFont("Arial", c.size, 0, 0, 0);
    ASSERT_NE(font, 0u) << c.size;
    LOGFONTA lf{};
    ASSERT_EQ(GetObjectA(ToPointer<HGDIOBJ>(font), sizeof lf, &lf), static_cast<int>(sizeof lf));
    EXPECT_EQ(lf.lfHeight, want) << c.size;
    EXPECT_LT(lf.lfHeight, 0) << c.size;
    DeleteObject(ToPointer<HGDIOBJ>(font));
  }
}

namespace {

int g_shell_calls = 0;
decltype(Win32Bindings.ShellExecuteA)::Fn g_real_shell = nullptr;
int32_t __stdcall CountingShell(uint32_t owner, uint32_t verb, uint32_t file, uint32_t params,
                                uint32_t dir, uint32_t show) {
  // Counts the call and passes it on unchanged, so the shell still does its own work.
  ++g_shell_calls;
  return g_real_shell(owner, verb, file, params, dir, show);
}

}  // namespace

TEST(Shell, AFileNameLongerThanAPathIsRefused) {
  SlotSwap<decltype(Win32Bindings.ShellExecuteA)> swap(Win32Bindings.ShellExecuteA,
                                                       &CountingShell);
  // Must be set before the first RunApp, because CountingShell calls through this pointer.
  g_real_shell = swap.saved();
  const std::string dir = "C:\\corvix-no-such-folder\\";
  struct Case {
    size_t length;
    bool run;
  } cases[] = {{40, true}, {259, true}, {260, false}, {984, false}, {1 << 20, false}};
  // MAX_PATH is 260 with the terminating null, so 259 characters is the longest name let through.
  // The folder takes 25 characters and the extension 4: length 40 leaves 11 letters between them.
  // A length below 29 would wrap the unsigned subtraction.
  for (const Case& c : cases) {
    g_shell_calls = 0;
    // A file that does not exist: the shell only looks for it.
    RunApp(dir + std::string(c.length - dir.size() - 4, 'a') + ".txt", "");
    // A refused name must be stopped before the shell is reached, hence no call at all.
    EXPECT_EQ(g_shell_calls, c.run ? 1 : 0) << c.length;
  }
}
