#include "controls_helpers.h"

#include <atomic>
#include <cstring>
#include <functional>
#include <thread>

#include "child.h"

using namespace ctltest;

namespace {

// Every item of a list box or drop-down list, read straight from the control.
std::vector<std::string> Items(uint32_t control) {
  const bool combo = GetControlType(control) == DropDownList;
  std::vector<std::string> out;
  int32_t n = Send(control, combo ? CB_GETCOUNT : LB_GETCOUNT);
  for (int32_t i = 0; i < n; ++i) {
    int32_t len = Send(control, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, i);
    std::string s(static_cast<size_t>(len) + 1, '\0');
    int32_t got =
        Send(control, combo ? CB_GETLBTEXT : LB_GETTEXT, i, reinterpret_cast<LPARAM>(&s[0]));
    s.resize(static_cast<size_t>(got < 0 ? 0 : got));
    out.push_back(s);
  }
  return out;
}

using Texts = std::vector<std::string>;

// "x...xE" of the given length: its end shows whether it came back whole.
std::string LongItem(size_t length) {
  std::string text(length, 'x');
  text.back() = 'E';
  return text;
}

// The program was built for the controls it runs with: with the manifest the
// list class keeps wide texts, without it Wine's version 5 list box made in
// ANSI answers in ANSI. Each test here runs in both kinds of program.
TEST(TestProgram, RunsWithTheListClassItWasBuiltFor) {
  HWND list = CreateWindowExA(0, "LISTBOX", "", WS_POPUP | LBS_HASSTRINGS, 0, 0, 50, 50, nullptr,
                              nullptr, nullptr, nullptr);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(IsWindowUnicode(list) != FALSE, CORVIX_TEST_CONTROLS_VERSION == 6);
  DestroyWindow(list);
}

// Both kinds of list behave alike through the same operations.
class ListOps : public ControlsTest, public testing::WithParamInterface<int32_t> {
 protected:
  uint32_t MakeList() { return Make(GetParam(), "", 10, 10, 200, 150); }
  uint32_t Filled(const Texts& items) {
    uint32_t l = MakeList();
    for (const std::string& s : items) ListAdd(l, s);
    return l;
  }
};

INSTANTIATE_TEST_SUITE_P(Kinds, ListOps, testing::Values(ListBox, DropDownList),
                         [](const testing::TestParamInfo<int32_t>& i) {
                           return i.param == ListBox ? std::string("ListBox")
                                                     : std::string("DropDownList");
                         });

TEST_P(ListOps, AddTakesNumbersTextsAndNestedLists) {
  uint32_t l = MakeList();
  ListAdd(l, Value{"a", Value{"b", 3}});
  ListAdd(l, Value{65, 66});
  ListAdd(l, "");
  ListAdd(l, 7);
  ListAdd(l, 2.7);
  ListAdd(l, -2.7);
  ListAdd(l, 3e9);
  ListAdd(l, -3000000000.6);
  ListAdd(l, Value{Value{Value{"deep"}}, 1.5});
  EXPECT_EQ(Items(l), (Texts{"a", "b", "3", "AB", "", "7", "2", "-2", "3000000000", "-3000000001",
                             "deep", "1"}));
  EXPECT_EQ(GetCount(l), 12);
}

TEST_P(ListOps, SeekIndexAndItemReadBack) {
  uint32_t l = Filled({"zero", "one", "two"});
  EXPECT_EQ(GetIndex(l), -1);
  EXPECT_EQ(GetItem(l), "");
  ListSeek(l, 2);
  EXPECT_EQ(GetIndex(l), 2);
  EXPECT_EQ(GetItem(l), "two");
  ListSeek(l, 0);
  EXPECT_EQ(GetItem(l), "zero");
  ListSeek(l, -1);
  EXPECT_EQ(GetIndex(l), -1);
  EXPECT_EQ(GetItem(l), "");
  ListSeek(l, 3);  // beyond the last item
  EXPECT_EQ(GetIndex(l), -1);
  EXPECT_EQ(GetItem(l), "");
}

// Items of this program's lists come back whole, however long: the buffer is
// sized from the length answer, not fixed.
TEST_P(ListOps, LongItemsComeBackWhole) {
  uint32_t l = MakeList();
  for (size_t length : {255u, 511u, 512u, 600u, 2047u, 2048u, 5000u, 100000u, 1u << 20}) {
    const std::string text = LongItem(length);
    ListClear(l);
    ListAdd(l, text);
    ListSeek(l, 0);
    const std::string got = GetItem(l);
    EXPECT_TRUE(got == text) << length << " read as " << got.size() << " bytes";
    // The program's own text request, sent to the control as it is.
    EXPECT_TRUE(Items(l) == Texts{text}) << length;
    if (GetParam() == ListBox) {
      EXPECT_TRUE(GetListItemText(l, 0) == text) << length;
    }
    ListAdd(l, "after");
    ListSeek(l, 1);
    EXPECT_EQ(GetItem(l), "after") << length;
  }
}

// What `read` gives, run in a thread of its own while this thread, which
// owns the controls, answers the messages that it sends.
std::string ReadInAnotherThread(const std::function<std::string()>& read) {
  std::string got;
  std::atomic<bool> done{false};
  std::thread reader([&] {
    got = read();
    done = true;
  });
  while (!done) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    testsupport::PumpMessages();
  }
  reader.join();
  return got;
}

// Another thread of the program reads the toolkit's lists whole too.
TEST_P(ListOps, ItemsReadInAnotherThreadComeBackWhole) {
  const Texts items = {"abcde", LongItem(600), LongItem(1u << 20)};
  uint32_t l = Filled(items);
  for (size_t i = 0; i < items.size(); ++i) {
    ListSeek(l, static_cast<int32_t>(i));
    EXPECT_TRUE(ReadInAnotherThread([l] { return GetItem(l); }) == items[i]) << items[i].size();
  }
}

TEST_P(ListOps, DeleteRemovesTheSelectedItemAndSelectsTheOneBefore) {
  uint32_t l = Filled({"a", "b", "c", "d", "e"});
  ListDel(l);  // nothing selected: nothing happens
  EXPECT_EQ(Items(l), (Texts{"a", "b", "c", "d", "e"}));

  ListSeek(l, 3);
  ListDel(l);
  EXPECT_EQ(Items(l), (Texts{"a", "b", "c", "e"}));
  EXPECT_EQ(GetIndex(l), 2);
  EXPECT_EQ(GetItem(l), "c");

  ListSeek(l, 0);
  ListDel(l);
  EXPECT_EQ(Items(l), (Texts{"b", "c", "e"}));
  EXPECT_EQ(GetIndex(l), -1);
}

TEST_P(ListOps, InsertAndPutWorkOnTheSelectedItemOnly) {
  uint32_t l = Filled({"a", "b", "c"});
  ListIns(l, "new");
  ListPut(l, "new");
  EXPECT_EQ(Items(l), (Texts{"a", "b", "c"}));

  ListSeek(l, 1);
  ListIns(l, "ins");
  EXPECT_EQ(Items(l), (Texts{"a", "ins", "b", "c"}));

  ListSeek(l, 2);
  ListPut(l, "put");
  EXPECT_EQ(Items(l), (Texts{"a", "ins", "put", "c"}));
  EXPECT_EQ(GetIndex(l), 2);
  EXPECT_EQ(GetItem(l), "put");

  // A number is inserted as the text it is given as, not formatted.
  ListSeek(l, 0);
  ListPut(l, "12");
  EXPECT_EQ(Items(l), (Texts{"12", "ins", "put", "c"}));
}

TEST_P(ListOps, ClearEmptiesTheList) {
  uint32_t l = Filled({"a", "b"});
  ListSeek(l, 1);
  ListClear(l);
  EXPECT_EQ(GetCount(l), 0);
  EXPECT_EQ(GetIndex(l), -1);
  EXPECT_EQ(GetItem(l), "");
  ListAdd(l, "again");
  EXPECT_EQ(Items(l), (Texts{"again"}));
}

// Emptied, the list reserves room for 65,535 items of 255 bytes before it is
// filled again.
TEST_P(ListOps, ClearResetsTheContentThenReservesStorage) {
  uint32_t l = Filled({"a", "b"});
  MessageLog::Seen().clear();
  MessageLog::Watch(l);
  ListClear(l);
  using Calls = std::vector<std::vector<uint32_t>>;
  if (GetParam() == DropDownList) {
    EXPECT_EQ(MessageLog::WithArguments(l), (Calls{{CB_RESETCONTENT, 0, 0},
                                                   {CB_INITSTORAGE, 0xFFFF, 255}}));
  } else {
    EXPECT_EQ(MessageLog::WithArguments(l), (Calls{{LB_RESETCONTENT, 0, 0},
                                                   {LB_INITSTORAGE, 0xFFFF, 255}}));
  }
}

TEST_F(ControlsTest, SortedListBoxPlacesAddedItemsInOrder) {
  uint32_t l = Make(SortedListBox, "", 10, 10, 200, 150);
  ListAdd(l, Value{"pear", "apple", "fig"});
  EXPECT_EQ(Items(l), (Texts{"apple", "fig", "pear"}));
}

// A drop-down list gets only combo-box messages; its own list row and every
// other window, in the table or not, get only list-box messages.
TEST_F(ControlsTest, MessageFamilyFollowsTheControlType) {
  uint32_t combo = Make(DropDownList, "", 10, 10, 200, 150);
  uint32_t list = Make(ListBox, "", 220, 10, 200, 150);
  uint32_t comboList = ControlTable[GetControlIndex(combo)].Handle;
  ASSERT_EQ(GetControlType(comboList), ListBox);
  uint32_t unlisted = Unlisted("LISTBOX", LBS_HASSTRINGS);
  MessageLog::Seen().clear();
  MessageLog::Watch(combo);
  MessageLog::Watch(list);
  MessageLog::Watch(unlisted);
  for (uint32_t c : {combo, list, unlisted}) {
    ListAdd(c, Value{"x", "y"});
    ListSeek(c, 1);
    ListIns(c, "z");
    ListPut(c, "w");
    ListDel(c);
    GetItem(c);
    GetCount(c);
    ListClear(c);
  }
  auto isCB = [](UINT m) { return m >= CB_GETEDITSEL && m <= CB_MSGMAX; };
  auto isLB = [](UINT m) { return m >= LB_ADDSTRING && m <= 0x1AF; };
  ASSERT_FALSE(MessageLog::Of(combo).empty());
  for (UINT m : MessageLog::Of(combo)) EXPECT_TRUE(isCB(m)) << std::hex << m;
  for (uint32_t c : {list, unlisted}) {
    ASSERT_FALSE(MessageLog::Of(c).empty());
    for (UINT m : MessageLog::Of(c)) EXPECT_TRUE(isLB(m)) << std::hex << m;
  }

  // The list row of the drop-down list is served as a list box: it reads the
  // drop-down list's own items, long ones whole.
  ListAdd(combo, Value{"one", "two", LongItem(5000)});
  EXPECT_EQ(GetCount(comboList), 3);
  EXPECT_EQ(GetListItemText(comboList, 1), "two");
  EXPECT_EQ(GetListItemText(comboList, 2), LongItem(5000));
}

TEST_F(ControlsTest, UnknownHandlesGiveTheFailureValues) {
  for (uint32_t h : {kNoWindow, 0u}) {
    ListAdd(h, "x");
    ListIns(h, "x");
    ListPut(h, "x");
    ListDel(h);
    ListClear(h);
    ListSeek(h, 3);
    EXPECT_EQ(GetCount(h), 0);
    EXPECT_EQ(GetItem(h), "");
    EXPECT_EQ(GetListItemText(h, 0), "");
    EXPECT_TRUE(GetSelec(h).empty());
  }
}

TEST_F(ControlsTest, ListItemTextOutOfRangeIsEmpty) {
  uint32_t l = Make(ListBox, "", 10, 10, 200, 150);
  ListAdd(l, Value{"a", "bb"});
  EXPECT_EQ(GetListItemText(l, 1), "bb");
  EXPECT_EQ(GetListItemText(l, 2), "");
  EXPECT_EQ(GetListItemText(l, -1), "");
  EXPECT_EQ(GetListItemText(l, 1000000), "");
}

TEST_F(ControlsTest, SelectionTextsOfMultipleSelectionListBox) {
  struct Case {
    Texts items;
    std::vector<int> selected;
    Texts expected;
  };
  const Case cases[] = {
      {{"A", "BC", "D", ""}, {0, 1, 2, 3}, {"A", "BC"}},
      {{"q", "X", "r"}, {1}, {"X"}},
      {{"q", "", "r"}, {1}, {""}},
      {{"long one", "z", "second"}, {0, 1, 2}, {"long one", "second"}},
      {{"a", "b"}, {}, {}},
      {{std::string(600, 'L'), "ab", std::string(5000, 'M')},
       {0, 1, 2},
       {std::string(600, 'L'), "ab", std::string(5000, 'M')}},
  };
  for (const Case& c : cases) {
    uint32_t l = Make(MultiSelListBox, "", 10, 10, 200, 150);
    for (const std::string& s : c.items) ListAdd(l, s);
    for (int i : c.selected) Send(l, LB_SETSEL, TRUE, i);
    EXPECT_EQ(GetSelec(l), c.expected) << c.items.size() << " items";
  }
}

TEST_F(ControlsTest, SelectionTextsOfSingleSelectionListBoxAreEmpty) {
  uint32_t l = Make(ListBox, "", 10, 10, 200, 150);
  ListAdd(l, Value{"aa", "bb"});
  ListSeek(l, 1);
  EXPECT_TRUE(GetSelec(l).empty());
}

TEST_F(ControlsTest, ItemHeightAndColumnWidth) {
  uint32_t l = Make(ListBox, "", 10, 10, 200, 150);
  EXPECT_GT(GetListItemHeight(l), 0);
  EXPECT_EQ(GetListItemHeight(l), Send(l, LB_GETITEMHEIGHT, 0));

  uint32_t m = Make(MultiColumnListBox, "", 10, 10, 300, 60);
  for (int i = 0; i < 30; ++i) ListAdd(m, i);
  for (int32_t width : {70, 120}) {
    SetListCWidth(m, width);
    // The first item of the second column starts one column width in.
    int32_t perColumn = 0;
    RECT first{}, r{};
    Send(m, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    for (int i = 1; i < 30; ++i) {
      Send(m, LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
      if (r.left != first.left) {
        perColumn = i;
        break;
      }
    }
    ASSERT_GT(perColumn, 0);
    EXPECT_EQ(r.left - first.left, width);
  }
}

}  // namespace

namespace {

int32_t& ClaimedSelected() {
  static int32_t claimed = 0;
  return claimed;
}
WPARAM& RoomForIndexes() {
  static WPARAM room = 0;
  return room;
}

// A window that claims a huge number of selected items but has two.
LRESULT CALLBACK ClaimingListProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case LB_GETSELCOUNT:
      return ClaimedSelected();
    case LB_GETSELITEMS: {
      RoomForIndexes() = wp;
      int* out = reinterpret_cast<int*>(lp);
      const int n = wp < 2 ? static_cast<int>(wp) : 2;
      for (int i = 0; i < n; ++i) out[i] = i;
      return n;
    }
    case LB_GETTEXTLEN:
      return 4;
    case LB_GETTEXT:
      std::memcpy(reinterpret_cast<char*>(lp), wp == 0 ? "zero" : "once", 5);
      return 4;
    default:
      return DefWindowProcA(w, msg, wp, lp);
  }
}

}  // namespace

// Another window's count of selected items does not end the program: the
// indexes are read into room of a sane size, and the items it really gave come
// back.
TEST(SelectionOfAnotherWindow, AHugeCountReadsTheItemsGiven) {
  testsupport::TestWindows windows;
  HWND w = testsupport::MakeWindowOfProc(windows, "ListTestClaimingSelection", ClaimingListProc);
  for (int32_t claimed : {0x7FFFFFFF, 0x30000000, 0x01000000}) {
    ClaimedSelected() = claimed;
    RoomForIndexes() = 0;
    EXPECT_EQ(GetSelec(ToNumber(w)), (Texts{"zero", "once"})) << std::hex << claimed;
    EXPECT_GE(RoomForIndexes(), 2u);
    EXPECT_LE(RoomForIndexes(), WPARAM{1} << 22) << std::hex << claimed;
  }
}

namespace {

// A list box made and served by a thread of its own.
class ListOfAnotherThread {
 public:
  ListOfAnotherThread() {
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    thread_ = std::thread([this, ready] {
      list_ = CreateWindowExA(0, "LISTBOX", "", WS_POPUP | LBS_HASSTRINGS | LBS_EXTENDEDSEL, 0, 0,
                              100, 100, nullptr, nullptr, nullptr, nullptr);
      threadId_ = GetCurrentThreadId();
      SetEvent(ready);
      MSG m;
      while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
      DestroyWindow(list_);
    });
    WaitForSingleObject(ready, 10000);
    CloseHandle(ready);
  }
  ~ListOfAnotherThread() {
    PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }
  uint32_t handle() const { return ToNumber(list_); }

 private:
  HWND list_ = nullptr;
  DWORD threadId_ = 0;
  std::thread thread_;
};

}  // namespace

// Another thread of this program answers with the whole item too.
TEST(ListsOfOtherThreads, LongItemsComeBackWhole) {
  ListOfAnotherThread other;
  const uint32_t list = other.handle();
  ASSERT_TRUE(IsWindow(ToHwnd(list)));
  const Texts items = {LongItem(600), LongItem(5000), LongItem(100000)};
  for (const std::string& s : items) Send(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_TRUE(GetListItemText(list, static_cast<int32_t>(i)) == items[i]) << items[i].size();
    Send(list, LB_SETSEL, TRUE, static_cast<LPARAM>(i));
  }
  EXPECT_TRUE(GetSelec(list) == items);
}

namespace {

// child_list_owner.exe, running until the test ends, and its list box.
class ListOfAnotherProgram {
 public:
  ListOfAnotherProgram() {
    const std::string title = "corvix list owner " + std::to_string(GetCurrentProcessId());
    std::string cmd = "\"" + testsupport::ExeDirectory() + "\\child_list_owner.exe\" " + title;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi))
      return;
    CloseHandle(pi.hThread);
    process_ = pi.hProcess;
    for (int i = 0; i < 200 && !list_; ++i) {
      if (WaitForSingleObject(process_, 50) != WAIT_TIMEOUT) return;
      HWND main = FindWindowA(nullptr, title.c_str());
      HWND list = main ? FindWindowExA(main, nullptr, "LISTBOX", nullptr) : nullptr;
      if (list && SendMessageA(list, LB_GETCOUNT, 0, 0) == 4) list_ = list;
    }
  }
  ~ListOfAnotherProgram() {
    if (!process_) return;
    TerminateProcess(process_, 0);
    WaitForSingleObject(process_, 5000);
    CloseHandle(process_);
  }
  bool Running() const { return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }
  uint32_t handle() const { return ToNumber(list_); }

 private:
  HANDLE process_ = nullptr;
  HWND list_ = nullptr;
};

}  // namespace

// Across programs Wine writes a list item as wide characters into the
// caller's ANSI buffer, about twice the length it answered, so a buffer sized
// from that answer is overrun; and the other program, when it is a toolkit
// program, does not survive even the length question about a long item. The
// toolkit therefore reads another program's item only up to 511 characters,
// into room for twice as much; a longer one reads as the empty text, and
// this program is not harmed.
TEST(ListsOfAnotherProgram, ALongItemReadsAsTheEmptyText) {
  ListOfAnotherProgram other;
  const uint32_t list = other.handle();
  ASSERT_NE(list, 0u) << "the other program's list did not come up";
  // Items 3, 511, 600 and 5000 characters long.
  for (int32_t index : {0, 1}) {
    EXPECT_LE(GetListItemText(list, index).size(), 2047u) << index;
    EXPECT_TRUE(other.Running()) << index;
  }
  Send(list, LB_SETCURSEL, 3);
  EXPECT_EQ(GetListItemText(list, 2), "");
  EXPECT_EQ(GetListItemText(list, 3), "");
  EXPECT_EQ(GetItem(list), "");
  EXPECT_TRUE(HeapValidate(GetProcessHeap(), 0, nullptr));
}
