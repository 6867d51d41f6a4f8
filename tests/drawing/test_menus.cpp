// Menus built for real and read back with the platform's menu queries; the
// modal TrackPopupMenu goes through a recording binding.
#include "drawing_fixture.h"

using namespace corvix;
using namespace drawtest;

namespace {

// Two separators compare equal whatever their id and text, because ItemsOf stores what the
// platform reports for those fields. Two text items must match in both.
struct Item {
  bool separator;
  UINT id;
  std::string text;
  bool operator==(const Item& o) const {
    return separator == o.separator && (separator || (id == o.id && text == o.text));
  }
};

// Found by the test library when it prints a mismatch, so a failed comparison shows ids and quoted
// texts instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Item& i) {
  if (i.separator) return os << "----";
  return os << i.id << " \"" << i.text << "\"";
}

// The 0 and the empty text are fillers that the comparison skips.
Item Sep() { return Item{true, 0, ""}; }
Item Txt(UINT id, const std::string& text) { return Item{false, id, text}; }

// Reads by position, since separators have no id of their own to ask for. A handle that is no menu
// gives a count of -1, so the loop does not run and the list comes back empty. Texts are cut at
// 255 characters.
std::vector<Item> ItemsOf(uint32_t menu) {
  std::vector<Item> items;
  HMENU m = ToPointer<HMENU>(menu);
  const int n = GetMenuItemCount(m);
  for (int i = 0; i < n; ++i) {
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID;
    GetMenuItemInfoA(m, i, TRUE, &info);
    char text[256] = {};
    GetMenuStringA(m, i, text, sizeof text, MF_BYPOSITION);
    items.push_back(Item{(info.fType & MFT_SEPARATOR) != 0, info.wID, text});
  }
  return items;
}

// GetMenuState answers an unknown id with all bits set, which reads as greyed here, so ask only
// for ids the menu holds.
bool Greyed(uint32_t menu, UINT id) {
  return (GetMenuState(ToPointer<HMENU>(menu), id, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

struct TrackCall {
  uint32_t menu, flags, x, y, reserved, window, rect;
};
// Calls in the order they were made. A test clears the list first so that its own calls start at
// index 0.
std::vector<TrackCall> g_tracks;
// Set before each call; 0 plays a menu dismissed without a choice.
uint32_t g_choice = 0;

// Stands in for the modal menu loop: the user picks g_choice. Without
// TPM_RETURNCMD the choice arrives afterwards as WM_COMMAND at the owner.
uint32_t __stdcall RecordTrackPopupMenu(uint32_t menu, uint32_t flags, uint32_t x, uint32_t y,
                                        uint32_t reserved, uint32_t window, uint32_t rect) {
  g_tracks.push_back({menu, flags, x, y, reserved, window, rect});
  if (flags & TPM_RETURNCMD) return g_choice;
  // Posted, not sent: the choice waits in the queue until the program fetches its next message,
  // after the call has returned.
  PostMessageA(ToPointer<HWND>(window), WM_COMMAND, g_choice, 0);
  return 1;
}

}  // namespace

TEST(Menus, TextItemsGetConsecutiveIdsAndDashesMakeSeparators) {
  struct Case {
    const char* name;
    uint32_t firstId;
    Value items;
    std::vector<Item> expected;
  };
  // In a list, an element that is not text adds no item but still uses up an id: "first", 5,
  // "second" from 1 gives ids 1 and 3. A separator adds an item and uses none. A single number
  // does become text, with its fraction dropped: 42.9 gives "42".
  const std::vector<Case> cases = {
      {"the gadget's menu",
       100,
       {"Show Windowframe", "Hide Windowframe", "Minimize", "--", "Exit"},
       {Txt(100, "Show Windowframe"), Txt(101, "Hide Windowframe"), Txt(102, "Minimize"), Sep(),
        Txt(103, "Exit")}},
      {"one text", 7, "Exit", {Txt(7, "Exit")}},
      {"an integer", 7, 42, {Txt(7, "42")}},
      {"a number", 7, 42.9, {Txt(7, "42")}},
      {"one separator", 7, "--", {Sep()}},
      {"the empty list", 7, Value(std::vector<Value>{}), {Txt(7, "")}},
      {"a number in the list", 1, {"first", 5, "second"}, {Txt(1, "first"), Txt(3, "second")}},
      {"a list in the list", 1, {"a", {"nested"}, "b"}, {Txt(1, "a"), Txt(3, "b")}},
      {"separators use no id",
       10,
       {"--", "a", "--", "--", "b"},
       {Sep(), Txt(10, "a"), Sep(), Sep(), Txt(11, "b")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint32_t menu = corvix::CreatePopupMenu();
    ASSERT_NE(menu, 0u);
    AppendTextItem(menu, c.firstId, c.items);
    EXPECT_EQ(ItemsOf(menu), c.expected);
    corvix::DestroyMenu(menu);
  }
}

TEST(Menus, AppendingNeedsATextAndPopupsOpenTheirSubMenu) {
  uint32_t menu = corvix::CreateMenu();
  uint32_t sub = corvix::CreatePopupMenu();
  ASSERT_NE(menu, 0u);
  ASSERT_NE(sub, 0u);
  // Refusal is -1, distinct from the platform's own 0 for failure, and the menu stays as it was.
  EXPECT_EQ(AppendMenu(menu, MF_STRING, 5, 123), -1);
  EXPECT_EQ(AppendMenu(menu, MF_STRING, 5, {"a", "b"}), -1);
  EXPECT_EQ(GetMenuItemCount(ToPointer<HMENU>(menu)), 0) << "nothing appended";
  EXPECT_NE(AppendMenu(menu, MF_STRING, 5, "Open"), 0);
  EXPECT_NE(AppendSeparator(menu), 0);
  EXPECT_NE(AppendPopup(menu, sub, "File"), 0);
  uint32_t sub2 = corvix::CreatePopupMenu();
  EXPECT_NE(AppendPopup(menu, sub2, 12.7), 0);
  // The refused call leaves sub2 attached once, under "12", so the menu ends with four items.
  EXPECT_EQ(AppendPopup(menu, sub2, {{1}}), -1);

  auto items = ItemsOf(menu);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0], Txt(5, "Open"));
  EXPECT_EQ(items[1], Sep());
  EXPECT_EQ(items[2].text, "File");
  EXPECT_EQ(items[3].text, "12");
  EXPECT_EQ(GetSubMenu(ToPointer<HMENU>(menu), 2), ToPointer<HMENU>(sub));
  EXPECT_EQ(GetSubMenu(ToPointer<HMENU>(menu), 3), ToPointer<HMENU>(sub2));
  EXPECT_NE(GetMenuState(ToPointer<HMENU>(menu), 2, MF_BYPOSITION) & MF_POPUP, 0u);
  // For an item with a sub-menu the state also carries the sub-menu's item count in its high byte,
  // hence the test of single bits.
  EXPECT_NE(GetMenuState(ToPointer<HMENU>(menu), 1, MF_BYPOSITION) & MF_SEPARATOR, 0u);

  EXPECT_NE(corvix::DestroyMenu(menu), 0u);  // with its sub-menus
  EXPECT_FALSE(IsMenu(ToPointer<HMENU>(menu)));
  EXPECT_FALSE(IsMenu(ToPointer<HMENU>(sub)));
  EXPECT_EQ(corvix::DestroyMenu(menu), 0u) << "no such menu any more";
}

TEST(Menus, ItemsAreEnabledAndGreyedOneOrSeveralAtATime) {
  uint32_t menu = corvix::CreatePopupMenu();
  AppendTextItem(menu, 100, {"Show Windowframe", "Hide Windowframe", "Minimize", "--", "Exit"});
  // Ids 100 to 103 are the four texts; the separator before "Exit" took none.
  auto greyed = [&] {
    std::vector<bool> g;
    for (UINT id = 100; id <= 103; ++id) g.push_back(Greyed(menu, id));
    return g;
  };
  using G = std::vector<bool>;
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(greyed(), (G{false, false, false, false}));
  EnableItem(menu, 101, 0);
  EXPECT_EQ(greyed(), (G{false, true, false, false}));
  EnableItem(menu, {100, 102, 103}, 0);
  EXPECT_EQ(greyed(), (G{true, true, true, true}));
  EnableItem(menu, {100, 101}, 1);
  EXPECT_EQ(greyed(), (G{false, false, true, true}));
  EnableItem(menu, Value(std::vector<Value>{}), 1);
  EXPECT_EQ(greyed(), (G{false, false, true, true})) << "the empty list does nothing";
  // 103 stays greyed too: one nested list voids the whole call, not just its own element.
  EnableItem(menu, {{102}, 103}, 1);
  EXPECT_EQ(greyed(), (G{false, false, true, true})) << "a list holding a list does nothing";
  // 102.9 is cut to id 102.
  EnableItem(menu, 102.9, 7);
  EXPECT_EQ(greyed(), (G{false, false, false, true})) << "any non-zero flag enables";
  EnableItem(menu, 999, 0);  // no such item: nothing happens
  EXPECT_EQ(GetMenuItemCount(ToPointer<HMENU>(menu)), 5);
  corvix::DestroyMenu(menu);
}

TEST(Menus, ConnectingAttachesAndZeroDetachesTheMenuBar) {
  HWND win = MakeWindow(60, 60, 300, 200, false, WS_OVERLAPPEDWINDOW);
  uint32_t bar = corvix::CreateMenu();
  AppendTextItem(bar, 1, {"One", "Two"});
  EXPECT_NE(ConnectMenu(ToNumber(win), bar), 0);
  EXPECT_EQ(GetMenu(win), ToPointer<HMENU>(bar));
  EXPECT_NE(corvix::DrawMenuBar(ToNumber(win)), 0);
  RECT withBar;
  GetClientRect(win, &withBar);
  EXPECT_NE(ConnectMenu(ToNumber(win), 0), 0);
  EXPECT_EQ(GetMenu(win), nullptr);
  RECT without;
  GetClientRect(win, &without);
  // The outer size does not change, so the height the bar took goes back to the client area.
  EXPECT_GT(without.bottom, withBar.bottom) << "the frame lost its menu bar";
  // A detached menu no longer goes with its window, so it is destroyed here.
  corvix::DestroyMenu(bar);
}

TEST(Menus, TrackPopupMenuReturnsTheChoiceOrSendsItAsAMenuEvent) {
  // The main window is shared by the whole test program, so one is made only if no earlier test
  // did. WindowType is put back for the tests that follow.
  if (MainWindow == 0) {
    int32_t type = WindowType;
    WindowType = WindowPopup;
    Window("Menus", 700, 100, 300, 150);
    WindowType = type;
  }
  ASSERT_NE(MainWindow, 0u);
  uint32_t menu = corvix::CreatePopupMenu();
  AppendTextItem(menu, 100, {"Show Windowframe", "Hide Windowframe", "Minimize", "--", "Exit"});
  SlotSwap<decltype(Win32Bindings.TrackPopupMenu)> swap(Win32Bindings.TrackPopupMenu,
                                                        &RecordTrackPopupMenu);
  g_tracks.clear();

  // With the return-command option: the id comes back and no message follows.
  g_choice = 102;
  EXPECT_EQ(corvix::TrackPopupMenu(menu, 640, 480, MainWindow, 1), 102u);
  ASSERT_EQ(g_tracks.size(), 1u);
  EXPECT_EQ(g_tracks[0].menu, menu);
  // 0x100 is TPM_RETURNCMD and 0x2 is TPM_RIGHTBUTTON. The last argument adds only the first: 1
  // and 5 both give 0x102, 0 gives 2.
  EXPECT_EQ(g_tracks[0].flags, 0x102u);
  EXPECT_EQ(g_tracks[0].x, 640u);
  EXPECT_EQ(g_tracks[0].y, 480u);
  EXPECT_EQ(g_tracks[0].reserved, 0u);
  EXPECT_EQ(g_tracks[0].window, MainWindow);
  EXPECT_EQ(g_tracks[0].rect, 0u);
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));

  // Dismissed: 0.
  g_choice = 0;
  EXPECT_EQ(corvix::TrackPopupMenu(menu, 1, 2, MainWindow, 5), 0u);
  EXPECT_EQ(g_tracks[1].flags, 0x102u);

  // Without it: non-zero, and the choice reaches the program as Menu.
  g_choice = 103;
  EXPECT_NE(corvix::TrackPopupMenu(menu, 10, 20, MainWindow, 0), 0u);
  ASSERT_EQ(g_tracks.size(), 3u);
  EXPECT_EQ(g_tracks[2].flags, 2u);
  int32_t seenType = 0;
  uint32_t seenParam = 0, seenSource = 0;
  // The WM_COMMAND may queue behind other messages, so events are taken until the queue is empty,
  // at most 50. The peek removes nothing and leaves each message to WaitEvent. The Menu event's
  // values are copied at once because later events overwrite the globals.
  for (int i = 0; i < 50 && PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE); ++i) {
    WaitEvent();
    if (EventType == Menu) {
      seenType = EventType;
      seenParam = EventParam;
      seenSource = EventSource;
    }
  }
  EXPECT_EQ(seenType, Menu);
  EXPECT_EQ(seenParam, 103u);
  EXPECT_EQ(seenSource, MainWindow);
  corvix::DestroyMenu(menu);
}
