// The main window procedure: real messages sent and posted to real windows.
#include <cmath>
#include <cstring>

#include "events_fixture.h"

using namespace evtest;

namespace {

// Stand-ins in the case table for handles that exist only at run time.
constexpr uint32_t MAIN = 0xF0000001u;  // the main window
constexpr uint32_t DLG = 0xF0000002u;   // a dialog window
constexpr uint32_t CTL = 0xF0000003u;   // a button in the main window
constexpr uint32_t CS = 0xF0000004u;    // a CREATESTRUCTA record
constexpr uint32_t TAIL = 0xF00000FFu;  // result: what DefWindowProcA answers
constexpr int32_t KEEP = -1;            // mouse position: not stored

CREATESTRUCTA Creation = {nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, "", "CorvixApp", 0};

struct Handles {
  uint32_t dialog = 0, control = 0;
  uint32_t Resolve(uint32_t v) const {
    if (v == MAIN) return MainWindow;
    if (v == CS) return ToNumber(&Creation);
    if (v == DLG) return dialog;
    if (v == CTL) return control;
    return v;
  }
};

struct Row {
  const char* what;
  uint32_t target;  // MAIN or DLG
  int32_t closeAsEvent;
  uint32_t msg, wParam, lParam;
  int32_t type;
  uint32_t source, param, result;
  int32_t mouseX, mouseY;
  bool post;  // also posted and published through WaitEvent
};

const uint32_t kExt = 1u << 24;
const uint32_t kPos = (50u << 16) | 16u;     // client point (16, 50)
const uint32_t kSize = (200u << 16) | 400u;  // client size 400 x 200

const Row kRows[] = {
    {"create", MAIN, 0, WM_CREATE, 0, CS, 0, 0, 0, 0, KEEP, KEEP, false},
    {"nccreate", MAIN, 0, WM_NCCREATE, 0, CS, 0, 0, 0, 1, KEEP, KEEP, false},
    {"mci main", MAIN, 0, MM_MCINOTIFY, 1, 0, Mci, MAIN, 1, 0, KEEP, KEEP, true},
    {"mci dialog", DLG, 0, MM_MCINOTIFY, 4, 0, Mci, MAIN, 4, 0, KEEP, KEEP, true},
    {"destroy main as event", MAIN, 1, WM_DESTROY, 0, 0, Close, MAIN, 0, 0, KEEP, KEEP, true},
    {"destroy dialog", DLG, 0, WM_DESTROY, 0, 0, 0, 0, 0, 0, KEEP, KEEP, true},
    {"destroy dialog as event", DLG, 1, WM_DESTROY, 0, 0, Close, DLG, 0, 0, KEEP, KEEP, true},
    {"close main as event", MAIN, 1, WM_CLOSE, 0, 0, Close, MAIN, 0, 0, KEEP, KEEP, true},
    {"close dialog", DLG, 0, WM_CLOSE, 0, 0, Close, DLG, 0, 0, KEEP, KEEP, true},
    {"close dialog as event", DLG, 1, WM_CLOSE, 0, 0, Close, DLG, 0, 0, KEEP, KEEP, true},
    {"move", MAIN, 0, WM_MOVE, 0, (5u << 16) | 5u, 0, 0, 0, TAIL, KEEP, KEEP, true},
    {"paint", MAIN, 0, WM_PAINT, 0, 0, Paint, MAIN, 0, TAIL, KEEP, KEEP, true},
    {"paint dialog", DLG, 0, WM_PAINT, 0, 0, Paint, DLG, 0, TAIL, KEEP, KEEP, true},
    {"user+19", MAIN, 0, WM_USER + 19, 3, 4, Click, MAIN, 0, 0, KEEP, KEEP, true},
    {"lbuttondown", MAIN, 0, WM_LBUTTONDOWN, MK_LBUTTON, kPos, Click, MAIN, 0, TAIL, 16, 50, true},
    {"lbuttondown dialog", DLG, 0, WM_LBUTTONDOWN, 0, kPos, Click, DLG, 0, TAIL, 16, 50, true},
    {"rbuttondown", MAIN, 0, WM_RBUTTONDOWN, MK_RBUTTON, kPos, RClick, MAIN, 0, TAIL, 16, 50, true},
    {"lbuttonup", MAIN, 0, WM_LBUTTONUP, 0, kPos, Release, MAIN, 0, TAIL, 16, 50, true},
    {"rbuttonup", MAIN, 0, WM_RBUTTONUP, 0, kPos, RRelease, MAIN, 0, TAIL, 16, 50, true},
    {"lbuttondblclk", MAIN, 0, WM_LBUTTONDBLCLK, 0, kPos, DClick, MAIN, 0, 0, KEEP, KEEP, true},
    {"mousemove", MAIN, 0, WM_MOUSEMOVE, 0, kPos, Move, MAIN, 0, TAIL, 16, 50, true},
    {"menu item", MAIN, 0, WM_COMMAND, 100, 0, Menu, MAIN, 100, TAIL, KEEP, KEEP, true},
    {"accelerator", MAIN, 0, WM_COMMAND, (1u << 16) | 101, 0, Menu, MAIN, 101, TAIL, KEEP, KEEP, true},
    {"selection change", MAIN, 0, WM_COMMAND, (1u << 16) | 101, CTL, Click, CTL, 0, TAIL, KEEP, KEEP, true},
    {"button clicked", MAIN, 0, WM_COMMAND, 7, CTL, Click, CTL, 7, TAIL, KEEP, KEEP, true},
    {"list double click", MAIN, 0, WM_COMMAND, (2u << 16) | 7, CTL, DClick, CTL, 7, TAIL, KEEP, KEEP, true},
    {"notification 2 without control", MAIN, 0, WM_COMMAND, (2u << 16) | 9, 0, DClick, 0, 9, TAIL, KEEP, KEEP, true},
    {"edit change", MAIN, 0, WM_COMMAND, (0x300u << 16) | 7, CTL, 0, 0, 0, TAIL, KEEP, KEEP, true},
    {"notification 3", MAIN, 0, WM_COMMAND, (3u << 16) | 7, 0, 0, 0, 0, TAIL, KEEP, KEEP, true},
    {"char tab", MAIN, 0, WM_CHAR, 9, 1, HotKey, MAIN, 9, 0, KEEP, KEEP, true},
    {"char return", MAIN, 0, WM_CHAR, 13, 1, Key, MAIN, 13, 0, KEEP, KEEP, true},
    {"keyup extended", MAIN, 0, WM_KEYUP, VK_DELETE, kExt | 1, Key, MAIN, VK_DELETE, 0, KEEP, KEEP, true},
    {"keyup plain", MAIN, 0, WM_KEYUP, 'A', 1, 0, 0, 0, 0, KEEP, KEEP, true},
    {"keydown", MAIN, 0, WM_KEYDOWN, 'A', 1, 0, 0, 0, 0, KEEP, KEEP, true},
    {"timer", MAIN, 0, WM_TIMER, 5, 0, Time, MAIN, 5, TAIL, KEEP, KEEP, true},
    {"timer dialog", DLG, 0, WM_TIMER, 1, 0, Time, DLG, 1, TAIL, KEEP, KEEP, true},
    {"size restored", MAIN, 0, WM_SIZE, SIZE_RESTORED, kSize, Restore, MAIN, kSize, 0, KEEP, KEEP, true},
    {"size maximized", MAIN, 0, WM_SIZE, SIZE_MAXIMIZED, kSize, ReSize, MAIN, kSize, 0, KEEP, KEEP, true},
    {"size maxshow", MAIN, 0, WM_SIZE, SIZE_MAXSHOW, kSize, ReSize, MAIN, kSize, TAIL, KEEP, KEEP, true},
    {"size maxhide", MAIN, 0, WM_SIZE, SIZE_MAXHIDE, kSize, ReSize, MAIN, kSize, TAIL, KEEP, KEEP, true},
    {"colour of a control without colours", MAIN, 0, WM_CTLCOLORBTN, 0, CTL, 0, 0, 0, TAIL, KEEP, KEEP, false},
    {"colour of an unknown control", MAIN, 0, WM_CTLCOLORSTATIC, 0, 0x777, 0, 0, 0, 0, KEEP, KEEP, false},
    {"null", MAIN, 0, WM_NULL, 0, 0, 0, 0, 0, TAIL, KEEP, KEEP, true},
    {"unhandled", MAIN, 0, WM_USER + 20, 1, 2, 0, 0, 0, TAIL, KEEP, KEEP, true},
};

constexpr uint32_t kMouseSentinel = 77777;

class WndProcTest : public ::testing::Test {
 protected:
  // A dialog window and a button (id 7) in the main window, made once: taking
  // a top-level window down costs Wine a wait for the X server.
  static Handles& Shared() {
    static Handles h;
    static ControlEntry dialogRow, controlRow;
    if (h.dialog == 0) {
      h.dialog = MakeDialog(600, 100, 200, 150);
      dialogRow = ControlTable.back();
      h.control = MakeControl(CtlKind::Button, 10, 10, 80, 25);
      controlRow = ControlTable.back();
    } else {
      ControlTable.push_back(dialogRow);
      ControlTable.push_back(controlRow);
      SetWindowPos(ToHwnd(h.dialog), nullptr, 600, 100, 200, 150,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    return h;
  }
  void SetUp() override {
    handles = Shared();
    PumpMessages();
  }
  uint32_t main_ = MainWin();  // before the guard takes its copy of the table
  StateGuard guard;
  Handles handles;
};

TEST_F(WndProcTest, EveryRowOfTheDispatchTableRecordsItsEvent) {
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.what);
    uint32_t hwnd = handles.Resolve(r.target);
    uint32_t lParam = handles.Resolve(r.lParam);
    CloseAsEvent = r.closeAsEvent;
    WindowMinimized = 0;
    PendingRestoreSource = 0;
    ForwardingControl = 0;

    // Sent: the window procedure runs inside SendMessage; its result comes back.
    ClearPending();
    EventMouseX = EventMouseY = kMouseSentinel;
    int32_t got = SendMessage(hwnd, r.msg, r.wParam, lParam);
    EXPECT_EQ(PendingEventType, r.type);
    EXPECT_EQ(PendingEventSource, handles.Resolve(r.source));
    EXPECT_EQ(PendingEventParam, r.param);
    uint32_t expected =
        r.result == TAIL
            ? static_cast<uint32_t>(DefWindowProcA(ToHwnd(hwnd), r.msg, r.wParam, lParam))
            : r.result;
    EXPECT_EQ(static_cast<uint32_t>(got), expected);
    EXPECT_EQ(EventMouseX, r.mouseX == KEEP ? kMouseSentinel : static_cast<uint32_t>(r.mouseX));
    EXPECT_EQ(EventMouseY, r.mouseY == KEEP ? kMouseSentinel : static_cast<uint32_t>(r.mouseY));
    PumpMessages();

    // Trapped: a row that goes on to the common tail is swallowed there with
    // its arguments; a row with its own answer never gets there.
    TrapMessage(r.msg);
    MessageTrapped = 0;
    TrappedMessage = MessageRecord{};
    got = SendMessage(hwnd, r.msg, r.wParam, lParam);
    TrappedMessages = guard.trapped;
    if (r.result == TAIL) {
      EXPECT_EQ(MessageTrapped, 1) << "the common tail was not reached";
      EXPECT_EQ(TrappedMessage.hwnd, hwnd);
      EXPECT_EQ(TrappedMessage.msg, r.msg);
      EXPECT_EQ(TrappedMessage.wParam, r.wParam);
      EXPECT_EQ(TrappedMessage.lParam, lParam);
      EXPECT_EQ(got, 0);
    } else {
      EXPECT_EQ(MessageTrapped, 0) << "the row went on to the common tail";
      EXPECT_EQ(static_cast<uint32_t>(got), r.result);
    }
    PumpMessages();

    // Posted: the event loop takes it, dispatches it and publishes the event.
    if (r.post) {
      ASSERT_NE(PostMessage(hwnd, r.msg, r.wParam, lParam), 0);
      PendingEventType = Paint;  // WaitEvent clears the pending event first
      EXPECT_GT(WaitEvent(), 0);
      EXPECT_EQ(EventType, r.type);
      EXPECT_EQ(EventSource, handles.Resolve(r.source));
      EXPECT_EQ(EventParam, r.param);
      PumpMessages();
    }
  }
}

TEST_F(WndProcTest, ClosingLeavesToolkitWindowsInPlace) {
  CloseAsEvent = 0;
  ClearPending();
  EXPECT_EQ(SendMessage(handles.dialog, WM_CLOSE, 0, 0), 0);
  EXPECT_EQ(PendingEventType, Close);
  EXPECT_TRUE(IsWindow(ToHwnd(handles.dialog)));
  EXPECT_TRUE(::IsWindowVisible(ToHwnd(handles.dialog)));

  CloseAsEvent = 1;
  ClearPending();
  EXPECT_EQ(SendMessage(MainWindow, WM_CLOSE, 0, 0), 0);
  EXPECT_EQ(PendingEventType, Close);
  EXPECT_EQ(PendingEventSource, MainWindow);
  EXPECT_TRUE(::IsWindowVisible(ToHwnd(MainWindow)));

  // A dialog's WM_DESTROY hides it; with CloseAsEvent it also records Close.
  ClearPending();
  EXPECT_EQ(SendMessage(handles.dialog, WM_DESTROY, 0, 0), 0);
  EXPECT_EQ(PendingEventType, Close);
  EXPECT_EQ(PendingEventSource, handles.dialog);
  EXPECT_FALSE(::IsWindowVisible(ToHwnd(handles.dialog)));
  MSG m;
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

TEST_F(WndProcTest, KeyDownIsRememberedUntilAnExtendedKeyIsReleased) {
  uint32_t main = MainWindow;
  SendMessage(main, WM_KEYDOWN, 'Q', 1);
  EXPECT_EQ(PressedKey, 'Q');
  ClearPending();
  SendMessage(main, WM_KEYUP, 'Q', 1 | 0xC0000000u);  // a plain key-up
  EXPECT_EQ(PressedKey, 'Q');
  EXPECT_EQ(PendingEventType, 0);
  SendMessage(main, WM_KEYDOWN, VK_RIGHT, 1 | kExt);
  EXPECT_EQ(PressedKey, VK_RIGHT);
  SendMessage(main, WM_KEYUP, VK_RIGHT, 1 | kExt | 0xC0000000u);
  EXPECT_EQ(PressedKey, -1);
  EXPECT_EQ(PendingEventType, Key);
  EXPECT_EQ(PendingEventParam, static_cast<uint32_t>(VK_RIGHT));
}

TEST_F(WndProcTest, MousePositionsLeftOrAboveTheClientAreaWrapAround) {
  struct Case {
    uint32_t msg, lParam, x, y;
  } cases[] = {
      {WM_LBUTTONDOWN, 0xFFFF0010u, 16, 65535},  // 16 right of, 1 above the origin
      {WM_MOUSEMOVE, 0x0003FFFFu, 65535, 3},
      {WM_RBUTTONUP, 0xFFFBFFFBu, 65531, 65531},
      {WM_LBUTTONUP, 0x00000000u, 0, 0},
  };
  for (const Case& c : cases) {
    SendMessage(MainWindow, c.msg, 0, c.lParam);
    EXPECT_EQ(EventMouseX, c.x) << c.msg;
    EXPECT_EQ(EventMouseY, c.y) << c.msg;
  }
}

TEST_F(WndProcTest, AForwardingControlIsTheSourceOnceForItsRows) {
  struct Case {
    uint32_t msg, wParam;
    bool overrides;
  } cases[] = {
      {WM_USER + 19, 0, true},   {WM_LBUTTONDOWN, 0, true}, {WM_RBUTTONDOWN, 0, true},
      {WM_RBUTTONUP, 0, true},   {WM_LBUTTONDBLCLK, 0, true}, {WM_CHAR, 'x', true},
      {WM_LBUTTONUP, 0, false},  {WM_MOUSEMOVE, 0, false},  {WM_KEYUP, VK_DELETE, false},
      {WM_TIMER, 3, false},      {WM_PAINT, 0, false},
  };
  const uint32_t c = handles.control;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.msg);
    ForwardingControl = c;
    ClearPending();
    SendMessage(MainWindow, k.msg, k.wParam, k.msg == WM_KEYUP ? kExt : kPos);
    EXPECT_NE(PendingEventType, 0);
    EXPECT_EQ(PendingEventSource, k.overrides ? c : MainWindow);
    EXPECT_EQ(ForwardingControl, k.overrides ? 0u : c);
  }
  // Once taken, the next message has the window as its source again.
  ForwardingControl = c;
  SendMessage(MainWindow, WM_RBUTTONDOWN, 0, kPos);
  EXPECT_EQ(PendingEventSource, c);
  SendMessage(MainWindow, WM_RBUTTONUP, 0, kPos);
  EXPECT_EQ(PendingEventType, RRelease);
  EXPECT_EQ(PendingEventSource, MainWindow);
}

TEST_F(WndProcTest, ControlColoursComeFromTheControlTable) {
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  ControlEntry& row = RowOf(handles.control);
  row.BackBrush = ToNumber(brush);
  row.TextColor = RGB(10, 20, 30);
  row.BackColor = RGB(40, 50, 60);
  HDC dc = CreateCompatibleDC(nullptr);
  for (uint32_t msg : {WM_CTLCOLORLISTBOX, WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC, WM_CTLCOLORBTN}) {
    SCOPED_TRACE(msg);
    SetTextColor(dc, 0);
    SetBkColor(dc, 0);
    int32_t r = SendMessage(MainWindow, msg, ToNumber(dc), handles.control);
    EXPECT_EQ(static_cast<uint32_t>(r), row.BackBrush);
    EXPECT_EQ(GetTextColor(dc), RGB(10, 20, 30));
    EXPECT_EQ(GetBkColor(dc), RGB(40, 50, 60));
    // Without a brush the default procedure answers and the colours stay.
    uint32_t saved = row.BackBrush;
    row.BackBrush = 0;
    SetTextColor(dc, 0);
    r = SendMessage(MainWindow, msg, ToNumber(dc), handles.control);
    EXPECT_EQ(r, static_cast<int32_t>(DefWindowProcA(ToHwnd(MainWindow), msg,
                                                     reinterpret_cast<WPARAM>(dc),
                                                     static_cast<LPARAM>(handles.control))));
    EXPECT_EQ(GetTextColor(dc), 0u);
    // A handle with its top bit set is a brush like any other.
    row.BackBrush = 0x80100069u;
    r = SendMessage(MainWindow, msg, ToNumber(dc), handles.control);
    EXPECT_EQ(static_cast<uint32_t>(r), 0x80100069u);
    EXPECT_EQ(GetTextColor(dc), RGB(10, 20, 30));
    row.BackBrush = saved;
  }
  DeleteDC(dc);
  row.BackBrush = 0;
  DeleteObject(brush);
}

struct Placed {
  int32_t x, y, w, h;
};

// Where a child really is, in its parent's client coordinates.
Placed Where(uint32_t child) {
  RECT r;
  GetWindowRect(ToHwnd(child), &r);
  MapWindowPoints(nullptr, GetParent(ToHwnd(child)), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void ExpectAt(uint32_t child, Placed p) {
  Placed got = Where(child);
  EXPECT_EQ(got.x, p.x);
  EXPECT_EQ(got.y, p.y);
  EXPECT_EQ(got.w, p.w);
  EXPECT_EQ(got.h, p.h);
}

class ResizeTest : public WndProcTest {
 protected:
  // A child whose row says (x, y, w, h) and mode, really placed at (5, 5, 20, 20).
  uint32_t Child(int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode, uint32_t parent = 0) {
    uint32_t c = MakeControl(CtlKind::Static, 5, 5, 20, 20, parent);
    ControlEntry& row = RowOf(c);
    row.X = x;
    row.Y = y;
    row.Width = w;
    row.Height = h;
    row.ResizeMode = mode;
    children.push_back(c);
    return c;
  }
  void TearDown() override {
    ControlTable = guard.table;
    for (uint32_t c : children) DestroyWindow(ToHwnd(c));
    SetWindowPos(ToHwnd(MainWindow), nullptr, kMainX, kMainY, kMainW, kMainH, SWP_NOZORDER);
  }
  std::vector<uint32_t> children;
};

TEST_F(ResizeTest, ChildrenScaleFromTheirRowsByTheirModes) {
  WinVersion = 5.1;
  uint32_t all = Child(100, 50, 200, 30, ResizeScaleAll);
  uint32_t size = Child(100, 50, 200, 30, ResizeScaleSize);
  uint32_t pos = Child(101, 50, 200, 30, ResizeScalePosition);
  uint32_t none = Child(100, 50, 200, 30, ResizeNone);
  uint32_t odd = Child(100, 50, 200, 30, 7);
  uint32_t second = MakeDialog(900, 100, 100, 100);
  children.push_back(second);
  uint32_t other = Child(100, 50, 200, 30, ResizeScaleAll, second);
  ControlEntry& dlg = RowOf(handles.dialog);
  dlg.ResizeMode = ResizeScaleAll;
  dlg.X = 300;
  dlg.Y = 200;
  dlg.Width = 100;
  dlg.Height = 50;
  std::vector<ControlEntry> before = ControlTable;

  // A real resize to an outer 800 x 400: sx = sy = 2.
  SetWindowPos(ToHwnd(MainWindow), nullptr, 0, 0, 800, 400, SWP_NOMOVE | SWP_NOZORDER);
  ExpectAt(all, {200, 100, 400, 60});
  ExpectAt(size, {100, 50, 400, 60});
  ExpectAt(pos, {202, 100, 200, 30});
  ExpectAt(none, {5, 5, 20, 20});
  ExpectAt(odd, {5, 5, 20, 20});
  ExpectAt(other, {5, 5, 20, 20});  // a child of another window
  RECT d;
  GetWindowRect(ToHwnd(handles.dialog), &d);  // a dialog window is moved too
  EXPECT_EQ(d.left, 600);
  EXPECT_EQ(d.top, 400);
  EXPECT_EQ(d.right - d.left, 200);
  EXPECT_EQ(d.bottom - d.top, 100);
  // WM_SIZE never writes the table.
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(ControlTable[i].X, before[i].X);
    EXPECT_EQ(ControlTable[i].Width, before[i].Width);
  }
}

TEST_F(ResizeTest, FromVersionSixTenPixelsAreTakenOffBothDimensions) {
  uint32_t all = Child(100, 50, 200, 30, ResizeScaleAll);
  uint32_t pos = Child(101, 50, 200, 30, ResizeScalePosition);
  uint32_t size = Child(100, 50, 200, 30, ResizeScaleSize);
  WinVersion = 6.1;
  // At its creation size: sx = 390 / 400 = 0.975, sy = 190 / 200 = 0.95.
  EXPECT_EQ(SendMessage(MainWindow, WM_SIZE, SIZE_RESTORED, kSize), 0);
  ExpectAt(all, {98, 48, 195, 29});  // 97.5, 47.5 and 28.5 go up
  ExpectAt(pos, {98, 47, 200, 30});  // 98.475 and 47.5 with their fractions dropped
  ExpectAt(size, {100, 50, 195, 29});
  EXPECT_EQ(LastWindowRect.left, kMainX + 5);
  EXPECT_EQ(LastWindowRect.bottom, kMainY + kMainH - 5);
}

TEST_F(ResizeTest, WindowsWithoutARowOrWithoutASizeMoveNothing) {
  uint32_t all = Child(100, 50, 200, 30, ResizeScaleAll);
  WinVersion = 5.1;
  HWND loose = CreateWindowExA(0, "CorvixApp", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                               nullptr, nullptr);
  {
    StdoutCapture out;
    EXPECT_EQ(SendMessage(ToNumber(loose), WM_SIZE, SIZE_RESTORED, kSize), 0);
    EXPECT_EQ(out.Text(), "");
  }
  DestroyWindow(loose);

  RowOf(MainWindow).Width = 0;
  StdoutCapture out;
  EXPECT_EQ(SendMessage(MainWindow, WM_SIZE, SIZE_RESTORED, kSize), 0);
  std::string text = out.Text();
  RowOf(MainWindow).Width = kMainW;
  const std::string codes =
      "{87,110,100,80,114,111,99,32,105,110,32,87,77,95,83,73,90,69,33,33,33}";
  EXPECT_EQ(text.rfind(codes, 0), 0u) << text;
  // No line break between the codes and the dump that follows them.
  ASSERT_GT(text.size(), codes.size());
  EXPECT_NE(text[codes.size()], '\n') << text;
  EXPECT_NE(text[codes.size()], '\r') << text;
  EXPECT_EQ(text.find("WndProc in WM_SIZE"), std::string::npos);  // only the codes
  EXPECT_NE(text.find(std::to_string(MainWindow)), std::string::npos);  // the table dump
  EXPECT_NE(text.find(std::to_string(all)), std::string::npos);
  ExpectAt(all, {5, 5, 20, 20});
}

TEST_F(WndProcTest, MinimiseThenRestorePublishesRestoreWhateverTheNextMessageRecords) {
  ::ShowWindow(ToHwnd(MainWindow), SW_MINIMIZE);
  EXPECT_EQ(WindowMinimized, 1);
  EXPECT_EQ(PendingRestoreSource, 0u);
  ::ShowWindow(ToHwnd(MainWindow), SW_RESTORE);
  EXPECT_EQ(WindowMinimized, 0);
  EXPECT_EQ(PendingRestoreSource, MainWindow);
  PumpMessages();  // nothing here publishes; the restore waits for the loop

  PostMessage(MainWindow, WM_CHAR, 'k', 0);
  WaitEvent();
  EXPECT_EQ(EventType, Restore);
  EXPECT_EQ(EventSource, MainWindow);
  EXPECT_EQ(EventParam, static_cast<uint32_t>('k'));  // the param of the dispatch stays
  EXPECT_EQ(PendingRestoreSource, 0u);
  PostMessage(MainWindow, WM_CHAR, 'k', 0);
  WaitEvent();
  EXPECT_EQ(EventType, Key);

  // Maximising a minimised window also counts as its restore, for any
  // toolkit window.
  ::ShowWindow(ToHwnd(handles.dialog), SW_MINIMIZE);
  EXPECT_EQ(WindowMinimized, 1);
  ClearPending();
  SendMessage(handles.dialog, WM_SIZE, SIZE_MAXIMIZED, kSize);
  EXPECT_EQ(PendingEventType, Restore);
  EXPECT_EQ(PendingRestoreSource, handles.dialog);
  ::ShowWindow(ToHwnd(handles.dialog), SW_RESTORE);
}

TEST_F(WndProcTest, WindowPosChangesAreRecordedOnlyInDragMode) {
  WINDOWPOS wp{};
  wp.hwnd = ToHwnd(MainWindow);
  wp.x = -5;
  wp.y = 7;
  wp.cx = 400;
  wp.cy = 200;
  // Without the client flags the default procedure would send WM_MOVE and WM_SIZE.
  const UINT kNoClientSize = 0x0800, kNoClientMove = 0x1000;
  wp.flags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | kNoClientSize | kNoClientMove;
  DragEventType = 99;
  ClearPending();
  SendMessage(MainWindow, WM_WINDOWPOSCHANGED, 0, ToNumber(&wp));
  EXPECT_EQ(DragEventType, 99);
  EXPECT_EQ(PendingEventType, 0);

  RowOf(MainWindow).Group = DragGroup;
  int32_t r = SendMessage(MainWindow, WM_WINDOWPOSCHANGED, 0, ToNumber(&wp));
  EXPECT_EQ(r, static_cast<int32_t>(DefWindowProcA(ToHwnd(MainWindow), WM_WINDOWPOSCHANGED, 0,
                                                   reinterpret_cast<LPARAM>(&wp))));
  EXPECT_EQ(DragEventType, PosChanged);
  EXPECT_EQ(DragEventSource, MainWindow);
  EXPECT_EQ(PendingEventType, ReSize);
  EXPECT_EQ(PendingEventSource, MainWindow);
  EXPECT_EQ(LastWindowPos.x, 4294967291u);
  EXPECT_EQ(LastWindowPos.y, 7u);
  EXPECT_EQ(LastWindowPos.cx, 400u);
  EXPECT_EQ(LastWindowPos.cy, 200u);

  // A real move: the record comes from Windows.
  SetWindowPos(ToHwnd(MainWindow), nullptr, 130, 140, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(LastWindowPos.x, 130u);
  EXPECT_EQ(LastWindowPos.y, 140u);
  RowOf(MainWindow).Group = 0;
  SetWindowPos(ToHwnd(MainWindow), nullptr, kMainX, kMainY, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(LastWindowPos.x, 130u);
}

int TrapDrawn = 0;
void TrapDrawing() { ++TrapDrawn; }

TEST_F(WndProcTest, TrappedMessagesAreSwallowedInTheTail) {
  uint32_t main = MainWindow;
  // WM_NULL is not trapped by the placeholder.
  ClearPending();
  SendMessage(main, WM_NULL, 0, 0);
  EXPECT_EQ(MessageTrapped, 0);

  TrapMessage(WM_TIMER);
  TrapMessage(WM_CHAR);     // a row with a fixed result: never reaches the tail
  TrapMessage(WM_PAINT);
  SetDrawingProc(main, RegisterRoutine("TrapDrawing", &TrapDrawing));

  ClearPending();
  EXPECT_EQ(SendMessage(main, WM_TIMER, 4, 0x1234), 0);
  EXPECT_EQ(PendingEventType, Time);  // its row ran before the tail
  EXPECT_EQ(PendingEventParam, 4u);
  EXPECT_EQ(MessageTrapped, 1);
  MessageRecord m = GetTrappedMessage();
  EXPECT_EQ(m.hwnd, main);
  EXPECT_EQ(m.msg, static_cast<uint32_t>(WM_TIMER));
  EXPECT_EQ(m.wParam, 4u);
  EXPECT_EQ(m.lParam, 0x1234u);
  EXPECT_EQ(MessageTrapped, 0);
  m = GetTrappedMessage();
  EXPECT_EQ(m.msg, static_cast<uint32_t>(WM_TIMER));

  SendMessage(main, WM_CHAR, 'a', 0);
  EXPECT_EQ(MessageTrapped, 0);

  // A trapped WM_PAINT runs no drawing procedure and does not validate.
  TrapDrawn = 0;
  InvalidateRect(ToHwnd(main), nullptr, FALSE);
  SendMessage(main, WM_PAINT, 0, 0);
  EXPECT_EQ(TrapDrawn, 0);
  EXPECT_EQ(MessageTrapped, 1);
  EXPECT_TRUE(GetUpdateRect(ToHwnd(main), nullptr, FALSE));
  ValidateRect(ToHwnd(main), nullptr);

  // Posted: the timer tick still publishes Time.
  PostMessage(main, WM_TIMER, 2, 0);
  WaitEvent();
  EXPECT_EQ(EventType, Time);
  EXPECT_EQ(GetTrappedMessage().wParam, 2u);

  TrapMessage(WM_NULL);
  SendMessage(main, WM_NULL, 0, 0);
  EXPECT_EQ(GetTrappedMessage().msg, 0u);
  EXPECT_EQ(MessageTrapped, 0);
  TrappedMessages = guard.trapped;
  SendMessage(main, WM_NULL, 0, 0);
  EXPECT_EQ(MessageTrapped, 0);
}

struct DrawSeen {
  std::string name;
  uint32_t source;
  bool validated;
};
std::vector<DrawSeen> Drawn;
void Record(const char* name) {
  HWND w = ToHwnd(PendingEventSource);
  Drawn.push_back({name, PendingEventSource, !GetUpdateRect(w, nullptr, FALSE)});
}
void DrawA() { Record("A"); }
void DrawB() { Record("B"); }
void DrawAdding() {
  Record("adding");
  SetDrawingProc(MainWindow, routine_id("DrawB"));
}

TEST_F(WndProcTest, DrawingProceduresRunAfterTheDefaultPaint) {
  int32_t a = RegisterRoutine("DrawA", &DrawA);
  int32_t b = RegisterRoutine("DrawB", &DrawB);
  int32_t adding = RegisterRoutine("DrawAdding", &DrawAdding);
  uint32_t main = MainWindow;
  SetDrawingProc(main, a);
  SetDrawingProc(handles.dialog, b);
  SetDrawingProc(main, 100000);  // names no routine: never called
  SetDrawingProc(main, routine_id("WndProc"));  // a window routine, not a procedure
  SetDrawingProc(main, a);
  SetDrawingProc(main, adding);

  Drawn.clear();
  InvalidateRect(ToHwnd(main), nullptr, TRUE);
  UpdateWindow(ToHwnd(main));
  ASSERT_EQ(Drawn.size(), 3u);
  EXPECT_EQ(Drawn[0].name, "A");
  EXPECT_EQ(Drawn[1].name, "A");
  EXPECT_EQ(Drawn[2].name, "adding");  // the B it appended waits for the next paint
  for (const DrawSeen& d : Drawn) {
    EXPECT_EQ(d.source, main);
    EXPECT_TRUE(d.validated);
  }
  EXPECT_EQ(PendingEventType, Paint);

  Drawn.clear();
  InvalidateRect(ToHwnd(main), nullptr, TRUE);
  UpdateWindow(ToHwnd(main));
  ASSERT_EQ(Drawn.size(), 4u);
  EXPECT_EQ(Drawn[3].name, "B");

  Drawn.clear();
  InvalidateRect(ToHwnd(handles.dialog), nullptr, TRUE);
  UpdateWindow(ToHwnd(handles.dialog));
  ASSERT_EQ(Drawn.size(), 1u);
  EXPECT_EQ(Drawn[0].name, "B");
  EXPECT_EQ(Drawn[0].source, handles.dialog);
}

TEST_F(WndProcTest, DummyWndProcRecordsNothing) {
  HWND w = CreateWindowExA(0, "CorvixDialog", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                           nullptr, nullptr);
  SetWindowLongA(w, GWL_WNDPROC, static_cast<LONG>(call_back(routine_id("DummyWndProc"))));
  Drawn.clear();
  SetDrawingProc(ToNumber(w), RegisterRoutine("DrawA", &DrawA));
  TrapMessage(WM_MOUSEMOVE);
  for (uint32_t msg : {WM_LBUTTONDOWN, WM_CHAR, WM_TIMER, WM_PAINT, WM_MOUSEMOVE, WM_CLOSE}) {
    ClearPending();
    SendMessage(ToNumber(w), msg, 9, 0);
    EXPECT_EQ(PendingEventType, 0) << msg;
  }
  EXPECT_EQ(MessageTrapped, 0);
  EXPECT_TRUE(Drawn.empty());
  // WM_CLOSE went to the default procedure, which destroyed the window.
  EXPECT_FALSE(IsWindow(w));
}

}  // namespace
