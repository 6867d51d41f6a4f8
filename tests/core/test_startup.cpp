/*
 * Checks the toolkit's basic value and helper functions, then the state the process holds once
 * start-up has run. The early tests feed fixed inputs to the word, text, flag and Value helpers.
 * The Startup tests read live globals and GDI handles, so they have to run before anything in the
 * process changes those. One of them puts a recording function into the bindings table to see a
 * request as it is made, and the last test adds a routine to the shared routine table.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/bindings.h"
#include "core/platform.h"
#include "core/internal.h"
#include "corvix.h"
#include "fixtures.h"

using namespace corvix;
using testsupport::ToPointer;

TEST(Words, LowAndHighHalvesAreUnsigned) {
  EXPECT_EQ(LoWord(0x12345678u), 0x5678u);
  EXPECT_EQ(HiWord(0x12345678u), 0x1234u);
  // A signed high half would come out as -1 here instead of 65535.
  EXPECT_EQ(HiWord(0xFFFF0000u), 65535u);
  EXPECT_EQ(LoWord(static_cast<uint32_t>(-1)), 65535u);
  EXPECT_EQ(HiWord(static_cast<uint32_t>(-1)), 65535u);
  EXPECT_EQ(LoWord(0), 0u);
}

TEST(IsStringTest, TellsTextsFromOtherValues) {
  struct Case {
    Value v;
    int32_t expected;
  } cases[] = {
      {Value(std::vector<Value>{}), 1},   // the empty list is an (empty) text
      {"", 1},
      {"abc", 1},
      {Value{65, 66}, 1},                 // a list of numbers is a text
      {Value{"abc"}, 0},                  // a list holding a text
      {Value{Value{1, 2}}, 0},            // a list holding a list
      {42, 0},
      {4.5, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(IsString(c.v), c.expected);
}

TEST(OrFlags, OrsIntoAnUnsignedValue) {
  // Bit 31 is set in the result: 0x90000000 is above the largest int32_t, so a signed result would
  // be negative.
  EXPECT_EQ(or_flags(Value{0x80000000u, 0x10000000u}), 0x90000000u);
  EXPECT_EQ(or_flags(Value(std::vector<Value>{})), 0u);
  EXPECT_EQ(or_flags(Value{0x00C00000, 0x00080000, 0x00040000, 0x00020000, 0x00010000}),
            0x00CF0000u);
}

TEST(ValueTest, NumbersTruncateTowardZero) {
  EXPECT_EQ(Value(3.9).as_int(), 3);
  // -3.9 tells truncation from rounding down, which would give -4.
  EXPECT_EQ(Value(-3.9).as_int(), -3);
  EXPECT_EQ(Value(42).as_text(), "42");
  EXPECT_TRUE(Value(2.0).is_whole());
  EXPECT_FALSE(Value(2.5).is_whole());
}

TEST(ValueTest, HoldsOneKindAndAnEmptyTextOrListOtherwise) {
  EXPECT_EQ(Value().kind(), Value::Kind::Int);
  EXPECT_EQ(Value().as_int(), 0);
  EXPECT_EQ(Value(1.5).kind(), Value::Kind::Real);
  EXPECT_EQ(Value("ab").kind(), Value::Kind::Text);
  EXPECT_EQ((Value{1, 2}).kind(), Value::Kind::List);
  EXPECT_EQ(Value("ab").text(), "ab");
  EXPECT_EQ((Value{1, 2}).list().size(), 2u);
  // One value of each kind. The ifs below skip the kind that owns the accessor, so text() is asked
  // of 7, 7.5 and the list, and list() of 7, 7.5 and the text.
  const Value others[] = {7, 7.5, "ab", Value{1, 2}};
  for (const Value& v : others) {
    if (!v.is_text()) {
      EXPECT_EQ(v.text(), "");
    }
    if (!v.is_list()) {
      EXPECT_TRUE(v.list().empty());
    }
  }
}

// 2^53 + 1 has no double of its own and rounds to 2^53, hence the equal pair. Lists of numbers
// compare as bytes: 328 is 256 + 72, which leaves 72, and 72.9 truncates to 72, the code of H.
// Lists holding a text go element by element, where 1 equals 1.0. The number 1 equals neither the
// text "1" nor the list holding 1.
TEST(ValueTest, ComparesNumbersAsDoublesTextsAsBytesListsByElement) {
  const int64_t big = int64_t{1} << 53;
  struct Case {
    Value a, b;
    bool equal;
  } cases[] = {
      {1, 1.0, true},
      {2, 3, false},
      {big, big + 1, true},  // both become the same double
      {std::nan(""), std::nan(""), false},
      {"ab", "ab", true},
      {"ab", "abc", false},
      {Value{72, 105}, "Hi", true},
      {Value(std::vector<Value>{}), "", true},
      {Value{328}, Value{72}, true},  // one byte per element
      {Value{72.9}, "H", true},
      {Value{"a", 1}, Value{"a", 1.0}, true},
      {Value{"a", 1}, Value{"a", 2}, false},
      {Value{"a"}, Value{"a", 1}, false},
      {"1", 1, false},
      {Value{1}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a.as_text() + " / " + c.b.as_text());
    EXPECT_EQ(c.a == c.b, c.equal);
    // Equality has to be symmetric and != its exact opposite, also for NaN, where == is false and
    // != is true.
    EXPECT_EQ(c.b == c.a, c.equal);
    EXPECT_EQ(c.a != c.b, !c.equal);
  }
}

TEST(Startup, StateHasItsStartValues) {
  EXPECT_EQ(MainWindow, 0u);
  EXPECT_EQ(WindowType, 3001);
  EXPECT_EQ(WindowTopMost, 0);
  EXPECT_EQ(CloseAsEvent, 0);
  EXPECT_EQ(AppWindowClass, "CorvixApp");
  EXPECT_EQ(PressedKey, -1);
  EXPECT_EQ(NumberFormat, "%d");
  EXPECT_EQ(PrinterName, "none");
  EXPECT_EQ(IpcStringMagic, 0x4B454C53u);
  EXPECT_EQ(IpcSecondMagic, 0x4B454C44u);
  ASSERT_EQ(EventNames.size(), 19u);
  EXPECT_EQ(EventNames.front(), "Click");
  // The index is the event number less 1001, so the order of the names is tied to the event
  // constants.
  EXPECT_EQ(EventNames[Mci - 1001], "Mci");
  EXPECT_EQ(EventNames.back(), "ReSize");
  ASSERT_EQ(ControlTable.size(), 1u);
  EXPECT_EQ(ControlTable[0].Handle, 1u);
  EXPECT_EQ(ControlTable[0].ControlType, 11);
  EXPECT_EQ(ControlTable[0].Group, 12u);
  EXPECT_EQ(TrappedMessages, std::vector<uint32_t>{0});
  ASSERT_EQ(DrawingProcs.size(), 1u);
  ASSERT_EQ(MemoryBitmapTable.size(), 1u);
  EXPECT_EQ(LastBackColor, NoColor);
}

TEST(Startup, BlocksAreAllocated) {
  for (uint8_t* b : {MessageBuffer, WideStringBuffer, SpareBuffer, IpcTextBuffer, IpcCopyData})
    EXPECT_NE(b, nullptr);
  EXPECT_GE(HeapSize(GetProcessHeap(), 0, WideStringBuffer), 4096u);
  EXPECT_GE(HeapSize(GetProcessHeap(), 0, IpcTextBuffer), 8192u);
}

TEST(Startup, FirstPenIsBlackAndOnePixelWide) {
  EXPECT_EQ(PenColor, 0u);
  EXPECT_EQ(PenSize, 1);
  LOGPEN pen{};
  // PS_SOLID, BS_SOLID and black are all 0, which the zeroed records hold already. Only the
  // returned size shows that GetObjectA filled them, so it is asserted before the fields are read.
  ASSERT_EQ(GetObjectA(reinterpret_cast<HGDIOBJ>(CurrentPen), sizeof pen, &pen),
            static_cast<int>(sizeof pen));
  EXPECT_EQ(pen.lopnStyle, static_cast<UINT>(PS_SOLID));
  EXPECT_EQ(pen.lopnWidth.x, 1);
  EXPECT_EQ(pen.lopnColor, 0u);
  LOGBRUSH brush{};
  ASSERT_EQ(GetObjectA(reinterpret_cast<HGDIOBJ>(CurrentBrush), sizeof brush, &brush),
            static_cast<int>(sizeof brush));
  EXPECT_EQ(brush.lbStyle, static_cast<UINT>(BS_SOLID));
  EXPECT_EQ(brush.lbColor, 0u);
}

TEST(Startup, StockObjectsAndFonts) {
  EXPECT_EQ(HollowBrush, word(GetStockObject(NULL_BRUSH)));
  EXPECT_EQ(DefaultFont, word(GetStockObject(ANSI_VAR_FONT)));
  EXPECT_EQ(FixedFont, word(GetStockObject(SYSTEM_FIXED_FONT)));
  EXPECT_EQ(DrawingFont, DefaultFont);
  EXPECT_EQ(PrinterFont, DefaultFont);
}

TEST(Startup, ControlProceduresHaveDistinctEntryPoints) {
  uint32_t all[] = {ButtonProcAddress,  EditProcAddress,    ListBoxProcAddress,
                    StaticBoxProcAddress, ProgressProcAddress, ComboBoxProcAddress,
                    RichEditProcAddress, ListViewProcAddress};
  // Comparing each address with those before it covers all 28 pairs.
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_NE(all[i], 0u);
    for (size_t j = 0; j < i; ++j) EXPECT_NE(all[i], all[j]);
  }
}

// The record that InitCommonControlsEx was given, read during the call, which
// then goes on to the system.
struct InitRecord {
  uint32_t calls = 0, size = 0, classes = 0;
  int32_t result = 0;
} g_init;
decltype(Win32Bindings.InitCommonControlsEx)::Fn g_real_init = nullptr;
int32_t __stdcall RecordInit(uint32_t record) {
  const uint32_t* r = ToPointer<const uint32_t*>(record);
  ++g_init.calls;
  g_init.size = r[0];
  g_init.classes = r[1];
  g_init.result = g_real_init(record);
  return g_init.result;
}

// The system registers the classes whatever it is asked for, so the request
// itself is checked: all classes (0xFFFF) in an 8-byte record.
TEST(Startup, CommonControlClassesAreRegistered) {
  {
    testsupport::SlotSwap<decltype(Win32Bindings.InitCommonControlsEx)> swap(
        Win32Bindings.InitCommonControlsEx, &RecordInit);
    // RecordInit forwards through g_real_init, which is null until this line, so it must be set
    // before InitCommonControls runs. Clearing g_init makes the count of 1 below stand for this
    // call alone.
    g_real_init = swap.saved();
    g_init = InitRecord{};
    corvix::InitCommonControls();  // as start-up ran it
  }
  EXPECT_EQ(g_init.calls, 1u);
  EXPECT_EQ(g_init.size, 8u);
  EXPECT_EQ(g_init.classes, 0xFFFFu);
  EXPECT_NE(g_init.result, 0);

  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  for (const char* cls : {"msctls_progress32", "msctls_statusbar32", "SysListView32",
                          "tooltips_class32"}) {
    EXPECT_TRUE(GetClassInfoExA(nullptr, cls, &wc)) << cls;
  }
}

TEST(RoutineTableTest, NamesMapToIds) {
  int32_t id = RegisterRoutine("test_routine_a", [] {});
  EXPECT_GE(id, 0);
  EXPECT_EQ(routine_id("test_routine_a"), id);
  // -1 is the answer for an unknown name, so IsRoutine has to reject it and a real id can't be
  // negative.
  EXPECT_EQ(routine_id("no such routine"), -1);
  EXPECT_TRUE(IsRoutine(id));
  EXPECT_FALSE(IsRoutine(-1));
  EXPECT_FALSE(IsRoutine(1 << 20));
  CallRoutine(1 << 20);  // names no routine: nothing is called
  CallRoutine(-5);
}
