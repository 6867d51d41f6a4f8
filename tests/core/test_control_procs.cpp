// The control window procedures, on real controls made by Control.
#include <map>

#include "events_fixture.h"

using namespace evtest;

namespace {

using K = CtlKind;

constexpr uint32_t kExt = 1u << 24;
constexpr uint32_t kPos = (5u << 16) | 7u;  // client point (7, 5)
constexpr uint32_t kUnset = 0xABCDu;        // a pending source no procedure writes

// The class procedure of one kind can be replaced by this recorder, which
// notes each message and hands it on to the real class procedure.
// It also notes the pending event and the mark as they stood when the
// message arrived there.
struct Seen {
  uint32_t hwnd, msg, wParam, lParam;
  int32_t type;
  uint32_t source, param, mark;
};
std::vector<Seen> ClassSaw;
WNDPROC RealClassProc = nullptr;
LRESULT CALLBACK RecordingClassProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  ClassSaw.push_back({ToNumber(h), m, static_cast<uint32_t>(w), static_cast<uint32_t>(l),
                      PendingEventType, PendingEventSource, PendingEventParam, ForwardingControl});
  return CallWindowProcA(RealClassProc, h, m, w, l);
}

struct ClassProcSpy {
  uint32_t* slot;
  uint32_t saved;
  explicit ClassProcSpy(K k) : slot(ClassProcOf(k)), saved(*slot) {
    RealClassProc = ToPointer<WNDPROC>(saved);
    *slot = ToNumber(&RecordingClassProc);
    ClassSaw.clear();
  }
  ~ClassProcSpy() { *slot = saved; }
  const Seen* First(uint32_t msg) const {
    for (const Seen& s : ClassSaw)
      if (s.msg == msg) return &s;
    return nullptr;
  }
  bool Saw(uint32_t msg) const { return First(msg) != nullptr; }
};

class ControlProcTest : public ::testing::Test {
 protected:
  // One control of each kind, made once, 90 x 60, in two rows of four
  // inside the main window's client area.
  static std::map<K, uint32_t>& Controls() {
    static std::map<K, uint32_t> made;
    static std::vector<ControlEntry> rows;
    if (made.empty()) {
      int i = 0;
      for (K k : kAllKinds) {
        made[k] = MakeControl(k, 5 + 97 * (i % 4), 5 + 70 * (i / 4), 90, 60);
        ++i;
      }
      rows.assign(ControlTable.begin() + 1, ControlTable.end());
    } else {
      ControlTable.insert(ControlTable.end(), rows.begin(), rows.end());
    }
    return made;
  }
  void SetUp() override {
    controls = Controls();
    PumpMessages();
  }
  uint32_t Of(K k) { return controls[k]; }

  uint32_t main_ = MainWin();
  StateGuard guard;
  std::map<K, uint32_t> controls;
};

// Left presses and double clicks start drag detection in list boxes and list
// views, which waits for the next mouse message: one is queued for it first.
bool NeedsRelease(K k, uint32_t msg) {
  return (k == K::ListBox || k == K::ListView) &&
         (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_LBUTTONDBLCLK);
}

enum Src { None, Ctl };

struct MsgCase {
  K kind;
  uint32_t msg, wParam, lParam;
  int32_t type;
  Src source;
  uint32_t param;
  bool marks, posts;
};

// Right-button releases are not sent to edit and rich-edit controls: their
// default handling opens the control's context menu.
const MsgCase kMessageCases[] = {
    // combo box (outside drag mode)
    {K::Combo, WM_LBUTTONUP, 0, kPos, 0, None, 0, false, false},
    {K::Combo, WM_RBUTTONDOWN, 0, kPos, 0, None, 0, true, true},
    {K::Combo, WM_RBUTTONUP, 0, kPos, 0, None, 0, true, true},
    {K::Combo, WM_CHAR, 'x', 1, 0, None, 0, false, false},
    {K::Combo, WM_KEYUP, VK_DELETE, kExt, 0, None, 0, false, false},
    // progress bar
    {K::Progress, WM_LBUTTONDOWN, 0, kPos, 0, None, 0, false, false},
    {K::Progress, WM_LBUTTONUP, 0, kPos, Click, Ctl, 0, false, true},
    {K::Progress, WM_LBUTTONDBLCLK, 0, kPos, 0, None, 0, false, false},
    {K::Progress, WM_RBUTTONDOWN, 0, kPos, 0, None, 0, true, true},
    {K::Progress, WM_RBUTTONUP, 0, kPos, 0, None, 0, true, true},
    {K::Progress, WM_CHAR, 9, 1, 0, None, 0, false, false},
    {K::Progress, WM_KEYUP, VK_DELETE, kExt, 0, None, 0, false, false},
    // button
    {K::Button, WM_LBUTTONUP, 0, kPos, Click, Ctl, 0, false, true},
    {K::Button, WM_RBUTTONDOWN, 0, kPos, 0, None, 0, true, true},
    {K::Button, WM_RBUTTONUP, 0, kPos, 0, None, 0, true, true},
    {K::Button, WM_CHAR, 9, 1, HotKey, Ctl, 9, true, false},
    {K::Button, WM_CHAR, 'x', 1, Key, Ctl, 'x', true, false},
    {K::Button, WM_KEYUP, VK_DELETE, kExt | 1, Key, Ctl, VK_DELETE, true, false},
    {K::Button, WM_KEYUP, 'A', 1, 0, None, 0, false, false},
    // edit
    {K::Edit, WM_LBUTTONUP, 0, kPos, Click, Ctl, 0, false, false},
    {K::Edit, WM_RBUTTONDOWN, 0, kPos, 0, None, 0, true, true},
    {K::Edit, WM_CHAR, 9, 1, HotKey, Ctl, 9, true, false},
    {K::Edit, WM_CHAR, 'x', 1, Key, Ctl, 'x', true, false},
    {K::Edit, WM_KEYUP, VK_DELETE, kExt | 1, Key, Ctl, VK_DELETE, true, false},
    {K::Edit, WM_KEYUP, 'A', 1, 0, None, 0, false, false},
    // rich edit
    {K::RichEdit, WM_LBUTTONUP, 0, kPos, Click, Ctl, 0, false, false},
    {K::RichEdit, WM_RBUTTONDOWN, 0, kPos, 0, None, 0, true, true},
    {K::RichEdit, WM_CHAR, 9, 1, HotKey, Ctl, 9, true, false},
    {K::RichEdit, WM_CHAR, 'x', 1, Key, Ctl, 'x', true, false},
    {K::RichEdit, WM_KEYUP, VK_DELETE, kExt | 1, Key, Ctl, VK_DELETE, true, false},
    {K::RichEdit, WM_KEYUP, 'A', 1, 0, None, 0, false, false},
    // list view
    {K::ListView, WM_LBUTTONDOWN, 0, kPos, 0, None, 0, false, true},
    {K::ListView, WM_LBUTTONUP, 0, kPos, Click, Ctl, 0, false, false},
    {K::ListView, WM_LBUTTONDBLCLK, 0, kPos, DClick, Ctl, 0, false, false},
    {K::ListView, WM_RBUTTONDOWN, 0, kPos, RClick, Ctl, 0, true, true},
    {K::ListView, WM_CHAR, 9, 1, HotKey, Ctl, 9, true, false},
    {K::ListView, WM_KEYUP, VK_DELETE, kExt | 1, Key, Ctl, VK_DELETE, true, false},
    {K::ListView, WM_KEYUP, 'A', 1, 0, None, 0, false, false},
    // list box
    {K::ListBox, WM_LBUTTONDOWN, 0, kPos, 0, Ctl, 0, true, false},
    {K::ListBox, WM_LBUTTONDBLCLK, 0, kPos, DClick, Ctl, 0, true, false},
    {K::ListBox, WM_RBUTTONDOWN, 0, kPos, 0, None, 0, true, true},
    {K::ListBox, WM_RBUTTONUP, 0, kPos, 0, None, 0, true, true},
    {K::ListBox, WM_LBUTTONUP, 0, kPos, 0, None, 0, false, false},
    {K::ListBox, WM_CHAR, 9, 1, Key, Ctl, 9, false, false},
    {K::ListBox, WM_KEYUP, 9, 1, HotKey, Ctl, 9, false, false},
    {K::ListBox, WM_KEYUP, 'A', 1, Key, Ctl, 'A', false, false},
    // static
    {K::Static, WM_LBUTTONDOWN, 0, kPos, 0, None, 0, false, false},
    {K::Static, WM_LBUTTONUP, 0, kPos, Click, Ctl, 0, false, false},
    {K::Static, WM_RBUTTONDOWN, 0, kPos, 0, None, 0, true, true},
    {K::Static, WM_RBUTTONUP, 0, kPos, 0, None, 0, false, false},
    {K::Static, WM_CHAR, 9, 1, HotKey, Ctl, 9, false, false},
    {K::Static, WM_CHAR, 'x', 1, Key, Ctl, 'x', false, false},
    {K::Static, WM_KEYUP, VK_DELETE, kExt, 0, None, 0, false, false},
};

TEST_F(ControlProcTest, EveryKindRecordsMarksAndPostsByItsTable) {
  for (const MsgCase& c : kMessageCases) {
    SCOPED_TRACE(testing::Message() << NameOf(c.kind) << " msg 0x" << std::hex << c.msg
                                    << " wParam " << c.wParam);
    uint32_t h = Of(c.kind);
    // The control has the focus already: a focus change during the message
    // would reach the edit, list-view and rich-edit procedures and clear the mark.
    ::SetFocus(ToHwnd(h));
    PumpMessages();
    if (NeedsRelease(c.kind, c.msg)) PostMessage(h, WM_LBUTTONUP, 0, kPos);
    ClearPending();
    PendingEventSource = kUnset;
    ForwardingControl = 0;
    {
      ClassProcSpy spy(c.kind);
      SendMessage(h, c.msg, c.wParam, c.lParam);
      // Recorded and marked before the class procedure runs.
      const Seen* at = spy.First(c.msg);
      ASSERT_NE(at, nullptr);
      EXPECT_EQ(at->type, c.type);
      EXPECT_EQ(at->source, c.source == Ctl ? h : kUnset);
      EXPECT_EQ(at->param, c.param);
      EXPECT_EQ(at->mark, c.marks ? h : 0u);
    }
    // What the dispatch leaves for the loop.
    EXPECT_EQ(PendingEventType, c.type);
    EXPECT_EQ(PendingEventSource, c.source == Ctl ? h : kUnset);
    EXPECT_EQ(PendingEventParam, c.param);
    // A list view sends itself messages while it handles a right press, and
    // its procedure clears the mark on each of them.
    if (!(c.kind == K::ListView && c.msg == WM_RBUTTONDOWN)) {
      EXPECT_EQ(ForwardingControl, c.marks ? h : 0u);
    }
    MSG posted{};
    bool wasPosted = TakePosted(MainWindow, c.msg, &posted);
    EXPECT_EQ(wasPosted, c.posts);
    if (wasPosted) {
      EXPECT_EQ(posted.wParam, c.wParam);  // reposted unchanged
      EXPECT_EQ(static_cast<uint32_t>(posted.lParam), c.lParam);
    }
    ReleaseCapture();
    PumpMessages();
  }
}

TEST_F(ControlProcTest, OnlyEditListViewAndRichEditClearTheMarkOnEntry) {
  for (K k : kAllKinds) {
    ForwardingControl = 0x7777;
    SendMessage(Of(k), WM_NULL, 0, 0);
    bool clears = k == K::Edit || k == K::ListView || k == K::RichEdit;
    EXPECT_EQ(ForwardingControl, clears ? 0u : 0x7777u) << NameOf(k);
  }
}

TEST_F(ControlProcTest, MouseMovesAreRecordedAndKeptFromButtonsAndProgressBars) {
  for (K k : kAllKinds) {
    SCOPED_TRACE(NameOf(k));
    ClassProcSpy spy(k);
    ClearPending();
    EventMouseX = EventMouseY = 0;
    int32_t r = SendMessage(Of(k), WM_MOUSEMOVE, 0, 0x0003FFFFu);  // client (-1, 3)
    EXPECT_EQ(PendingEventType, Move);
    EXPECT_EQ(PendingEventSource, Of(k));
    EXPECT_EQ(EventMouseX, 65535u);
    EXPECT_EQ(EventMouseY, 3u);
    bool kept = k == K::Button || k == K::Progress;
    EXPECT_EQ(spy.Saw(WM_MOUSEMOVE), !kept);
    if (kept) {
      EXPECT_EQ(r, 0);
    }

    // Everything else reaches the class procedure with its arguments unchanged.
    ClassSaw.clear();
    SendMessage(Of(k), WM_APP + 7, 0x11, 0x22);
    ASSERT_FALSE(ClassSaw.empty());
    EXPECT_EQ(ClassSaw[0].hwnd, Of(k));
    EXPECT_EQ(ClassSaw[0].msg, static_cast<uint32_t>(WM_APP + 7));
    EXPECT_EQ(ClassSaw[0].wParam, 0x11u);
    EXPECT_EQ(ClassSaw[0].lParam, 0x22u);
  }
}

TEST_F(ControlProcTest, PositionChangesAreRecordedInAndOutOfDragMode) {
  for (K k : kAllKinds) {
    SCOPED_TRACE(NameOf(k));
    uint32_t h = Of(k);
    RECT before;
    GetWindowRect(ToHwnd(h), &before);
    MapWindowPoints(nullptr, ToHwnd(MainWindow), reinterpret_cast<POINT*>(&before), 2);
    DragEventType = 0;
    DragEventSource = 0;
    SetWindowPos(ToHwnd(h), nullptr, -5, 7, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(DragEventType, PosChanged);
    EXPECT_EQ(DragEventSource, h);
    EXPECT_EQ(LastWindowPos.x, 4294967291u);
    EXPECT_EQ(LastWindowPos.y, 7u);
    EXPECT_EQ(LastWindowPos.cx, static_cast<uint32_t>(before.right - before.left));
    SetWindowPos(ToHwnd(h), nullptr, before.left, before.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

struct Margins {
  K kind;
  int32_t l, t, b;
};
const Margins kMargins[] = {
    {K::Combo, 10, 5, 5},     {K::Progress, 10, 10, 10}, {K::Button, 10, 10, 10},
    {K::Edit, 10, 7, 7},      {K::ListView, 10, 10, 10}, {K::RichEdit, 10, 10, 10},
    {K::ListBox, 10, 10, 10}, {K::Static, 5, 5, 10},
};

uint32_t Point(int32_t x, int32_t y) {
  return (static_cast<uint32_t>(y) << 16) | (static_cast<uint32_t>(x) & 0xFFFF);
}

TEST_F(ControlProcTest, TheLeftHalfOfAControlInDragModeIsACaption) {
  for (const Margins& m : kMargins) {
    SCOPED_TRACE(NameOf(m.kind));
    uint32_t h = Of(m.kind);
    uint32_t classProc = *ClassProcOf(m.kind);
    RECT r;
    GetWindowRect(ToHwnd(h), &r);
    const int32_t half = (r.right - r.left) / 2;
    const int32_t midY = (r.top + r.bottom) / 2;
    const int32_t midX = r.left + m.l + 3;
    struct Probe {
      int32_t x, y;
      bool inside;
    } probes[] = {
        {r.left + m.l + 1, midY, true},     {r.left + m.l, midY, false},
        {r.right - half - 1, midY, true},   {r.right - half, midY, false},
        {midX, r.top + m.t + 1, true},      {midX, r.top + m.t, false},
        {midX, r.bottom - m.b - 1, true},   {midX, r.bottom - m.b, false},
    };
    const bool isStatic = m.kind == K::Static;
    // Outside drag mode the class procedure answers every hit test.
    for (const Probe& p : probes) {
      DragEventType = 55;
      int32_t got = SendMessage(h, WM_NCHITTEST, 0, Point(p.x, p.y));
      EXPECT_EQ(got, CallWindowProcA(ToPointer<WNDPROC>(classProc), ToHwnd(h), WM_NCHITTEST, 0,
                                     Point(p.x, p.y)));
      EXPECT_EQ(DragEventType, 55);
    }
    RowOf(h).Group = DragGroup;
    for (const Probe& p : probes) {
      SCOPED_TRACE(testing::Message() << "x " << p.x - r.left << " y " << p.y - r.top);
      DragEventType = 55;
      DragEventSource = 0x99;
      int32_t got = SendMessage(h, WM_NCHITTEST, 0, Point(p.x, p.y));
      if (p.inside) {
        EXPECT_EQ(got, HTCAPTION);
      } else {
        EXPECT_EQ(got, CallWindowProcA(ToPointer<WNDPROC>(classProc), ToHwnd(h), WM_NCHITTEST, 0,
                                       Point(p.x, p.y)));
      }
      if (isStatic) {  // a static control never reports the drag
        EXPECT_EQ(DragEventType, 55);
        EXPECT_EQ(DragEventSource, 0x99u);
      } else {
        EXPECT_EQ(DragEventType, p.inside ? CurChange : 0);
        EXPECT_EQ(DragEventSource, p.inside ? h : 0x99u);
      }
    }
    RowOf(h).Group = 0;
  }
}

TEST_F(ControlProcTest, SmallControlsInDragModeHaveNoZone) {
  struct Case {
    K kind;
    int32_t w, h;
    bool zone;
  } cases[] = {
      {K::Button, 23, 22, true},  {K::Button, 22, 22, false}, {K::Button, 23, 21, false},
      {K::Edit, 23, 16, true},    {K::Edit, 23, 15, false},   {K::Static, 13, 17, true},
      {K::Static, 12, 17, false}, {K::Static, 13, 16, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << NameOf(c.kind) << " " << c.w << "x" << c.h);
    uint32_t h = MakeControl(c.kind, 10, 150, c.w, c.h);
    RowOf(h).Group = DragGroup;
    RECT r;
    GetWindowRect(ToHwnd(h), &r);
    bool any = false;
    for (int32_t x = r.left - 1; x <= r.right; ++x)
      for (int32_t y = r.top - 1; y <= r.bottom; ++y)
        if (SendMessage(h, WM_NCHITTEST, 0, Point(x, y)) == HTCAPTION) any = true;
    EXPECT_EQ(any, c.zone);
    DestroyWindow(ToHwnd(h));
  }
}

TEST_F(ControlProcTest, NoPointAtNegativeScreenCoordinatesIsInTheZone) {
  uint32_t h = Of(K::Button);
  RowOf(h).Group = DragGroup;
  RECT w;
  GetWindowRect(ToHwnd(MainWindow), &w);
  SetWindowPos(ToHwnd(MainWindow), nullptr, -300, -200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  RECT r;
  GetWindowRect(ToHwnd(h), &r);
  ASSERT_LT(r.right, 0);
  EXPECT_NE(SendMessage(h, WM_NCHITTEST, 0, Point(r.left + 20, r.top + 20)), HTCAPTION);
  SetWindowPos(ToHwnd(MainWindow), nullptr, w.left, w.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  GetWindowRect(ToHwnd(h), &r);
  EXPECT_EQ(SendMessage(h, WM_NCHITTEST, 0, Point(r.left + 20, r.top + 20)), HTCAPTION);
}

TEST_F(ControlProcTest, AComboBoxReportsALeftReleaseOnlyInDragMode) {
  uint32_t h = Of(K::Combo);
  RowOf(h).Group = DragGroup;
  ClearPending();
  ForwardingControl = 0;
  SendMessage(h, WM_LBUTTONUP, 0, kPos);
  EXPECT_EQ(PendingEventType, Click);
  EXPECT_EQ(PendingEventSource, h);
  EXPECT_EQ(ForwardingControl, 0u);
  EXPECT_TRUE(TakePosted(MainWindow, WM_LBUTTONUP));
}

TEST_F(ControlProcTest, EveryKindRecordsPaintFromItselfBeforeItPaints) {
  for (K k : kAllKinds) {
    SCOPED_TRACE(NameOf(k));
    uint32_t h = Of(k);
    ClearPending();
    PendingEventSource = kUnset;
    ClassProcSpy spy(k);
    InvalidateRect(ToHwnd(h), nullptr, TRUE);
    UpdateWindow(ToHwnd(h));
    const Seen* at = spy.First(WM_PAINT);
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(at->type, Paint);
    EXPECT_EQ(at->source, h);
  }
}

std::vector<std::pair<std::string, uint32_t>> Drawn;
void DrawMine() { Drawn.push_back({"mine", PendingEventSource}); }
void DrawOther() { Drawn.push_back({"other", PendingEventSource}); }

TEST_F(ControlProcTest, DrawingProceduresRunAfterPaintingForSixKinds) {
  int32_t mine = RegisterRoutine("DrawMine", &DrawMine);
  int32_t other = RegisterRoutine("DrawOther", &DrawOther);
  for (K k : kAllKinds) {
    SCOPED_TRACE(NameOf(k));
    uint32_t h = Of(k);
    DrawingProcs = guard.drawing;
    // Nothing registered for it: nothing runs.
    Drawn.clear();
    InvalidateRect(ToHwnd(h), nullptr, TRUE);
    UpdateWindow(ToHwnd(h));
    EXPECT_TRUE(Drawn.empty());

    SetDrawingProc(h, mine);
    SetDrawingProc(MainWindow, other);  // another handle: never run from here
    SetDrawingProc(h, 100000);          // names no routine
    bool onPaint = k != K::Combo && k != K::Progress;
    bool onPending = k == K::Button || k == K::Edit || k == K::ListBox || k == K::Static;

    Drawn.clear();
    InvalidateRect(ToHwnd(h), nullptr, TRUE);
    UpdateWindow(ToHwnd(h));
    if (onPaint) {
      ASSERT_FALSE(Drawn.empty());
    } else {
      EXPECT_TRUE(Drawn.empty());
    }
    for (const auto& d : Drawn) {
      EXPECT_EQ(d.first, "mine");
      EXPECT_EQ(d.second, h);
    }

    // While Paint is pending, four kinds run them after any message.
    Drawn.clear();
    PendingEventType = Paint;
    PendingEventSource = 0;
    SendMessage(h, WM_NULL, 0, 0);
    EXPECT_EQ(Drawn.size(), onPending ? 1u : 0u);
    ClearPending();
    SendMessage(h, WM_NULL, 0, 0);
    EXPECT_EQ(Drawn.size(), onPending ? 1u : 0u);
  }
}

TEST_F(ControlProcTest, RightClicksReachTheMainWindowWithTheControlAsSource) {
  for (K k : {K::Button, K::Edit, K::ListBox, K::Static, K::Progress, K::Combo, K::RichEdit}) {
    SCOPED_TRACE(NameOf(k));
    uint32_t h = Of(k);
    ::SetFocus(ToHwnd(h));
    PumpMessages();
    PostMessage(h, WM_RBUTTONDOWN, MK_RBUTTON, kPos);
    WaitEvent();  // the control marks itself and posts the message on
    EXPECT_EQ(ForwardingControl, h);
    EventMouseX = EventMouseY = 0;
    WaitEvent();  // the main window records it
    EXPECT_EQ(EventType, RClick);
    EXPECT_EQ(EventSource, h);
    EXPECT_EQ(EventMouseX, 7u);  // the control's client coordinates
    EXPECT_EQ(EventMouseY, 5u);
    EXPECT_EQ(ForwardingControl, 0u);
    ReleaseCapture();
    PumpMessages();
  }
}

TEST_F(ControlProcTest, ALeftPressOnAListBoxPublishesOnlyItsSource) {
  uint32_t h = Of(K::ListBox);
  ::SetFocus(ToHwnd(h));
  PumpMessages();
  PostMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, kPos);
  PostMessage(h, WM_LBUTTONUP, 0, kPos);  // ends the drag detection
  ForwardingControl = 0;
  WaitEvent();
  EXPECT_EQ(EventType, 0);
  EXPECT_EQ(EventSource, h);
  EXPECT_EQ(ForwardingControl, h);
  ReleaseCapture();
  PumpMessages();
}

}  // namespace
