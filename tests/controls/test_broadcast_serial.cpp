// Operations that act on one window or control never reach every window
// through a broadcast handle, and a buffer that takes another window's text
// holds whatever that window can write into it.
#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <sstream>

#include "controls_helpers.h"

using namespace ctltest;
using testsupport::BoxRecorder;

namespace {

// HWND_BROADCAST, and -1, which the system treats alike.
constexpr uint32_t kBroadcasts[] = {0xFFFF, 0xFFFFFFFF};

// The messages that an operation on a control could carry: texts, redrawing,
// fonts, icons, copy data, the edit, button, combo-box, picture and list-box
// messages, and the controls' own range from WM_USER up (status and progress
// bars, tooltips, rich edits, list views). Wine delivers no broadcast of that
// last range, but answers the send as if it had; the results show it.
bool Watched(UINT m) {
  return (m >= WM_SETREDRAW && m <= WM_GETTEXTLENGTH) || m == WM_SETFONT || m == WM_COPYDATA ||
         m == WM_SETICON || (m >= EM_GETSEL && m <= 0xFF) || (m >= CB_GETEDITSEL && m <= 0x1FF) ||
         (m >= WM_USER && m < 0x8000);
}

// A top-level window of this process: a broadcast reaches it as it reaches
// every other program's windows. It records the watched messages it gets.
std::vector<UINT>& SpySeen() {
  static std::vector<UINT> seen;
  return seen;
}

// A registered message that the spy records too.
UINT& ProbeMessage() {
  static UINT probe = 0;
  return probe;
}

LRESULT CALLBACK SpyProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (Watched(m) || (m == ProbeMessage() && m != 0)) SpySeen().push_back(m);
  return DefWindowProcA(w, m, wp, lp);
}

const char* SpyClass() {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = SpyProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "BroadcastSpy";
    RegisterClassA(&wc);
    registered = true;
  }
  return "BroadcastSpy";
}

std::string Show(int32_t v) { return std::to_string(v); }
std::string Show(uint32_t v) { return std::to_string(v); }
std::string Show(const std::string& s) { return "\"" + s + "\""; }
template <typename T>
std::string Show(const std::vector<T>& v) {
  std::ostringstream out;
  out << "{";
  for (size_t i = 0; i < v.size(); ++i) out << (i ? "," : "") << Show(v[i]);
  out << "}";
  return out.str();
}
std::string Show(const Value& v) {
  if (!v.is_list()) return Show(v.as_i32());
  std::vector<int32_t> numbers;
  for (const Value& e : v.list()) numbers.push_back(e.as_i32());
  return Show(numbers);
}

constexpr const char* kNone = "(no result)";

class BroadcastTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    saved_ipc_ = IPC_RecString();
    spy_ = windows_.Make(SpyClass(), "spy", WS_POPUP, 0, 0, 50, 50);
    PumpMessages();
  }
  void TearDown() override {
    std::memcpy(IpcTextBuffer, saved_ipc_.c_str(), saved_ipc_.size() + 1);
    ControlsTest::TearDown();
  }

  HWND spy_ = nullptr;
  std::string saved_ipc_;
  testsupport::TestWindows windows_;
};

struct Op {
  const char* name;
  std::function<std::string(uint32_t)> call;  // the result, shown as text
  std::string failure;                        // what the call must give
};

TEST_F(BroadcastTest, OperationsOnOneWindowSendNothingToABroadcastHandle) {
  BoxRecorder boxes;  // the marquee operations' notice on old versions
  const uint32_t icon = ToNumber(LoadIconA(nullptr, IDI_APPLICATION));
  const uint32_t parent = ParentWindow;
  auto none = [](std::function<void()> f) {
    f();
    return std::string(kNone);
  };
  const Op ops[] = {
      // Lists and drop-down lists.
      {"ListAdd", [&](uint32_t h) { return none([&] { ListAdd(h, "item"); }); }, kNone},
      {"ListAdd list",
       [&](uint32_t h) { return none([&] {
                           ListAdd(h, Value{"a", Value{"b", 3}});
                         }); }, kNone},
      {"ListClear", [&](uint32_t h) { return none([&] { ListClear(h); }); }, kNone},
      {"ListDel", [&](uint32_t h) { return none([&] { ListDel(h); }); }, kNone},
      {"ListIns", [&](uint32_t h) { return none([&] { ListIns(h, "x"); }); }, kNone},
      {"ListPut", [&](uint32_t h) { return none([&] { ListPut(h, "x"); }); }, kNone},
      {"ListSeek", [&](uint32_t h) { return none([&] { ListSeek(h, 0); }); }, kNone},
      {"GetCount", [&](uint32_t h) { return Show(GetCount(h)); }, "-1"},
      {"GetIndex", [&](uint32_t h) { return Show(GetIndex(h)); }, "-1"},
      {"GetItem", [&](uint32_t h) { return Show(GetItem(h)); }, "\"\""},
      {"GetListItemHeight", [&](uint32_t h) { return Show(GetListItemHeight(h)); }, "0"},
      {"SetListCWidth", [&](uint32_t h) { return none([&] { SetListCWidth(h, 50); }); }, kNone},
      {"GetListItemText", [&](uint32_t h) { return Show(GetListItemText(h, 0)); }, "\"\""},
      {"GetSelec", [&](uint32_t h) { return Show(GetSelec(h)); }, "{}"},
      // List views.
      {"lv_GetItemCount", [&](uint32_t h) { return Show(lv_GetItemCount(h)); }, "0"},
      {"lv_Clear", [&](uint32_t h) { return none([&] { lv_Clear(h); }); }, kNone},
      {"lv_GetIndex", [&](uint32_t h) { return Show(lv_GetIndex(h)); }, "-1"},
      {"lv_DeleteItem", [&](uint32_t h) { return Show(lv_DeleteItem(h, 0)); }, "0"},
      {"lv_AddColumn", [&](uint32_t h) { return Show(lv_AddColumn(h, "col", 50)); }, "-1"},
      {"lv_InsertRow", [&](uint32_t h) { return Show(lv_InsertRow(h, 0, "row")); }, "-1"},
      {"lv_SetItem", [&](uint32_t h) { return Show(lv_SetItem(h, 0, 1, "cell")); }, "0"},
      {"lv_GetItem", [&](uint32_t h) { return Show(lv_GetItem(h, 0, 0)); }, "\"\""},
      // Edits and rich edits.
      {"ColorSelection", [&](uint32_t h) { return none([&] { ColorSelection(h, 0xFF); }); }, kNone},
      {"SetTextColor", [&](uint32_t h) { return none([&] { SetTextColor(h, 0xFF); }); }, kNone},
      {"SetSelection", [&](uint32_t h) { return none([&] { SetSelection(h, 0, 2); }); }, kNone},
      {"SetEditSel", [&](uint32_t h) { return none([&] { SetEditSel(h, 0, 2); }); }, kNone},
      {"HideSelection", [&](uint32_t h) { return none([&] { HideSelection(h, 1); }); }, kNone},
      {"ReplaceSelection", [&](uint32_t h) { return none([&] { ReplaceSelection(h, "x"); }); },
       kNone},
      {"GetSelection", [&](uint32_t h) { return Show(GetSelection(h)); }, "{0,0}"},
      {"GetEditSel", [&](uint32_t h) { return Show(GetEditSel(h)); }, "{0,-1}"},
      {"GetCharFromPos", [&](uint32_t h) { return Show(GetCharFromPos(h, 1, 1)); }, "0"},
      {"LineFromChar", [&](uint32_t h) { return Show(LineFromChar(h, 0)); }, "0"},
      {"LineIndex", [&](uint32_t h) { return Show(LineIndex(h, 0)); }, "0"},
      {"LineLength", [&](uint32_t h) { return Show(LineLength(h, 0)); }, "0"},
      {"FindText", [&](uint32_t h) { return Show(FindText(h, "x", 0, -1, 0)); }, "-1"},
      {"edt_GetLineCount", [&](uint32_t h) { return Show(edt_GetLineCount(h)); }, "0"},
      {"edt_GetActLine", [&](uint32_t h) { return Show(edt_GetActLine(h)); }, "0"},
      {"edt_GotoLine", [&](uint32_t h) { return none([&] { edt_GotoLine(h, 3); }); }, kNone},
      // Buttons and tooltips.
      {"IsChecked", [&](uint32_t h) { return Show(IsChecked(h)); }, "0"},
      {"SetCheck", [&](uint32_t h) { return none([&] { SetCheck(h, 1); }); }, kNone},
      {"tt_AddTool",
       [&](uint32_t h) { return none([&] { tt_AddTool(h, ToNumber(spy_), "tip", 100); }); }, kNone},
      // Strings between programs: the shared buffer is not written either.
      {"IPC_SendString",
       [&](uint32_t h) {
         IPC_SendString(h, "secret");
         return Show(IPC_RecString());
       },
       Show(saved_ipc_)},
      {"IPC_Ack",
       [&](uint32_t h) {
         IPC_Ack(h);
         return Show(IPC_RecString());
       },
       Show(saved_ipc_)},
      // Services and wrappers.
      {"SetRepaintOn", [&](uint32_t h) { return none([&] { SetRepaintOn(h, 0); }); }, kNone},
      {"GetComboBoxInfo", [&](uint32_t h) { return Show(GetComboBoxInfo(h)); }, "{0,0,0,0}"},
      {"ActivateText", [&](uint32_t h) { return none([&] { ActivateText(h); }); }, kNone},
      // Status bars and progress bars.
      {"sb_SetParts", [&](uint32_t h) { return none([&] {
                                          sb_SetParts(h, Value{100, -1});
                                        }); },
       kNone},
      {"sb_SetText", [&](uint32_t h) { return none([&] { sb_SetText(h, "s", 1); }); }, kNone},
      {"sb_SetIcon", [&](uint32_t h) { return none([&] { sb_SetIcon(h, icon, 0); }); }, kNone},
      {"pb_Step", [&](uint32_t h) { return none([&] { pb_Step(h); }); }, kNone},
      {"pb_SetRange", [&](uint32_t h) { return none([&] { pb_SetRange(h, 0, 10); }); }, kNone},
      {"pb_SetStep", [&](uint32_t h) { return none([&] { pb_SetStep(h, 2); }); }, kNone},
      {"pb_SetPos", [&](uint32_t h) { return Show(pb_SetPos(h, 5)); }, "0"},
      {"pb_GetPos", [&](uint32_t h) { return Show(pb_GetPos(h)); }, "0"},
      {"pb_SetMarquee", [&](uint32_t h) { return none([&] { pb_SetMarquee(h, 1, 30); }); }, kNone},
      // Texts.
      {"SetText", [&](uint32_t h) { return none([&] { SetText(h, "renamed", 0); }); }, kNone},
      {"GetText", [&](uint32_t h) { return Show(GetText(h)); }, "\"\""},
      // Icons, on a button or on the parent window.
      {"SetIconToButton",
       [&](uint32_t h) { return none([&] { SetIconToButton(h, "C:\\no\\such.ico", 16, 16); }); },
       kNone},
      {"SetIconToButtonFR",
       [&](uint32_t h) { return none([&] { SetIconToButtonFR(h, "TESTICON", 16, 16, 0); }); },
       kNone},
      {"SetIco",
       [&](uint32_t h) {
         ParentWindow = h;
         SetIco(icon);
         ParentWindow = parent;
         return std::string(kNone);
       },
       kNone},
      {"SetIconFR",
       [&](uint32_t h) {
         ParentWindow = h;
         SetIconFR("TESTICON", 0);
         ParentWindow = parent;
         return std::string(kNone);
       },
       kNone},
      // Last: under a broadcast every window writes its line into the one
      // buffer, over the capacity that the next window then reads.
      {"edt_GetLine", [&](uint32_t h) { return Show(edt_GetLine(h, 0)); }, "\"\""},
  };
  for (const Op& op : ops) {
    for (uint32_t h : kBroadcasts) {
      SpySeen().clear();
      const std::string result = op.call(h);
      PumpMessages();  // what was posted reaches the spy now
      EXPECT_EQ(SpySeen(), std::vector<UINT>{}) << op.name << " " << std::hex << h;
      EXPECT_EQ(result, op.failure) << op.name << " " << std::hex << h;
    }
  }
}

// A program may still broadcast on purpose through the public wrappers. The
// posts go out for real. A broadcast send waits for every window of every
// program on the desktop, so the sends are checked at their binding instead.
std::vector<uint32_t>& SentTo() {
  static std::vector<uint32_t> windows;
  return windows;
}

int32_t __stdcall RecordSend(uint32_t window, uint32_t message, uint32_t, uint32_t) {
  if (message == ProbeMessage()) SentTo().push_back(window);
  return 7;
}

TEST_F(BroadcastTest, ThePublicSendAndPostStillBroadcast) {
  ProbeMessage() = RegisterWindowMessageA("CorvixBroadcastProbe");
  const UINT probe = ProbeMessage();
  for (uint32_t h : kBroadcasts) {
    SpySeen().clear();
    EXPECT_NE(corvix::PostMessage(h, probe, 1, 0), 0);
    EXPECT_NE(Message(h, probe, 2, 0, 1), 0);
    PumpMessages();
    EXPECT_EQ(SpySeen(), (std::vector<UINT>{probe, probe})) << std::hex << h;

    testsupport::SlotSwap<decltype(Win32Bindings.SendMessageA)> swap(Win32Bindings.SendMessageA,
                                                                     &RecordSend);
    SentTo().clear();
    EXPECT_EQ(corvix::SendMessage(h, probe, 3, 0), 7);
    EXPECT_EQ(Message(h, probe, 4, 0, 0), 7);
    EXPECT_EQ(SentTo(), (std::vector<uint32_t>{h, h})) << std::hex << h;
  }
  ProbeMessage() = 0;
}

// Top-level windows that answer EM_GETLINE as an edit control does: each
// copies its line over the buffer, as far as the capacity in the buffer's
// first word allows. Under a broadcast every window answers into the one
// buffer, and reads its capacity from whatever the windows before it wrote
// there: that is how a broadcast overran the buffer. Each window records the
// capacity it was told, and writes no more than the toolkit's 2048 bytes, so
// that a fault shows as a failure rather than as a smashed stack.
constexpr uint32_t kLineBuffer = 2048;
std::vector<uint32_t>& CapacitiesTold() {
  static std::vector<uint32_t> told;
  return told;
}

LRESULT CALLBACK LineProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m != EM_GETLINE) return DefWindowProcA(w, m, wp, lp);
  char* buffer = reinterpret_cast<char*>(lp);
  uint16_t capacity = 0;
  std::memcpy(&capacity, buffer, 2);
  CapacitiesTold().push_back(capacity);
  uint32_t n = std::min<uint32_t>({capacity, 3000, kLineBuffer});
  std::memset(buffer, 'a', n);
  return n;
}

TEST_F(BroadcastTest, GetLineNeverLetsAWindowWriteBeyondItsBuffer) {
  testsupport::RegisterTestClass("BroadcastLineWindow", LineProc);
  HWND first = windows_.Make("BroadcastLineWindow", "", WS_POPUP, 0, 0, 10, 10);
  windows_.Make("BroadcastLineWindow", "", WS_POPUP, 0, 0, 10, 10);
  for (uint32_t h : kBroadcasts) {
    CapacitiesTold().clear();
    EXPECT_EQ(edt_GetLine(h, 0), "") << std::hex << h;
    EXPECT_EQ(CapacitiesTold(), std::vector<uint32_t>{}) << std::hex << h;
  }
  // One window at a time is told the buffer's own size.
  CapacitiesTold().clear();
  EXPECT_EQ(edt_GetLine(ToNumber(first), 0), "");  // it fills the whole buffer
  EXPECT_EQ(CapacitiesTold(), std::vector<uint32_t>{kLineBuffer});

  // A real edit with a line far longer than the buffer, and longer than a
  // 16-bit capacity can say.
  const uint32_t edit = Make(MultiEdit, "", 0, 0, 200, 100);
  Send(edit, EM_LIMITTEXT, 0);
  const std::string line(70000, 'q');
  SetText(edit, line + "\r\nshort");
  EXPECT_EQ(edt_GetLine(edit, 0), "");
  EXPECT_EQ(edt_GetLine(edit, 1), "short");
}

// A wide window's item can grow between the length and the text messages,
// and the text message carries no size: whatever the window then writes,
// up to the toolkit's least room, stays in the buffer. This window answers
// the length 0 and its item grows by 200 characters each time it is read. A
// wide list of this program is asked in wide characters, so the text message
// reads the item once, and that first reading comes back whole.
int& ItemReads() {
  static int reads = 0;
  return reads;
}

LRESULT CALLBACK GrowingItemProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case LB_GETTEXTLEN:
    case CB_GETLBTEXTLEN:
      return 0;
    case LB_GETTEXT:
    case CB_GETLBTEXT: {
      const int n = std::min(200 * ++ItemReads(), 500);
      wchar_t* out = reinterpret_cast<wchar_t*>(lp);
      for (int i = 0; i < n; ++i) out[i] = L'g';
      out[n] = 0;
      return n;
    }
    case LB_GETCURSEL:
    case CB_GETCURSEL:
      return 0;
  }
  return DefWindowProcW(w, m, wp, lp);
}

TEST_F(BroadcastTest, AnItemThatGrewAfterItsLengthStaysInTheBuffer) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = GrowingItemProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = L"BroadcastGrowingList";
  RegisterClassW(&wc);
  HWND w = CreateWindowExW(0, L"BroadcastGrowingList", L"", WS_POPUP, 0, 0, 10, 10, nullptr,
                           nullptr, nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  ControlEntry combo;
  combo.Handle = ToNumber(w);
  combo.ControlType = DropDownList;
  struct Case {
    const char* name;
    std::function<std::string()> read;
  } cases[] = {
      {"GetListItemText", [&] { return GetListItemText(ToNumber(w), 0); }},
      {"GetItem of a list box", [&] { return GetItem(ToNumber(w)); }},
      {"GetItem of a drop-down list",
       [&] {
         ControlTable.push_back(combo);
         std::string s = GetItem(ToNumber(w));
         ControlTable.pop_back();
         return s;
       }},
  };
  ASSERT_EQ(_heapchk(), _HEAPOK);
  for (const Case& c : cases) {
    ItemReads() = 0;
    EXPECT_EQ(c.read(), std::string(200, 'g')) << c.name;
    EXPECT_EQ(_heapchk(), _HEAPOK) << c.name;
  }
  DestroyWindow(w);
}

}  // namespace
