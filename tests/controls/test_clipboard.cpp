// The clipboard read back through the real system, redrawing switched off and
// on, the last key pressed and the mouse cursor.
#include <cstring>
#include <thread>

#include "child.h"
#include "services_fixture.h"

using namespace svctest;

namespace {

// The clipboard's block of a format as bytes (the block's whole size), and
// whether there was one.
struct ClipBlock {
  bool present = false;
  std::string bytes;
  // The text up to the first zero byte.
  std::string Text() const { return bytes.substr(0, bytes.find('\0')); }
};

ClipBlock ReadClip(UINT format) {
  ClipBlock b;
  if (!OpenClipboard(nullptr)) return b;
  if (HANDLE h = GetClipboardData(format)) {
    SIZE_T n = GlobalSize(h);
    if (const char* p = static_cast<const char*>(GlobalLock(h))) {
      b.present = true;
      b.bytes.assign(p, n);
      GlobalUnlock(h);
    }
  }
  CloseClipboard();
  return b;
}

// Puts a text on the clipboard without the toolkit.
void PutClipText(const std::string& text) {
  HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::memcpy(GlobalLock(g), text.c_str(), text.size() + 1);
  GlobalUnlock(g);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, g);
  CloseClipboard();
}

class ClipboardTest : public testing::Test {
 protected:
  void SetUp() override {
    MainWin();
    guard_.emplace();  // once the main window is there, so that it stays
  }
  std::optional<StateGuard> guard_;
};

TEST_F(ClipboardTest, TextsArriveAsOemTextWithTheirZero) {
  struct Case {
    const char* what;
    Value text;
    std::string expected;
  };
  std::string big(1 << 20, 'x');
  for (size_t i = 0; i < big.size(); i += 97) big[i] = '0' + i % 10;
  const Case cases[] = {
      {"word", "hello", "hello"},
      {"empty", "", ""},
      {"lines", "line 1\r\nline 2", "line 1\r\nline 2"},
      {"character codes", Value{72, 105, 33}, "Hi!"},
      {"a megabyte", big, big},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutClipText("before");
    CopyTextToClipboard(c.text);
    ClipBlock b = ReadClip(CF_OEMTEXT);
    ASSERT_TRUE(b.present);
    ASSERT_GT(b.bytes.size(), c.expected.size());
    EXPECT_EQ(b.bytes.substr(0, c.expected.size() + 1), c.expected + std::string(1, '\0'));
  }
  // Programs that ask for plain text get the system's conversion.
  CopyTextToClipboard("plain ascii");
  EXPECT_EQ(ReadClip(CF_TEXT).Text(), "plain ascii");
}

TEST_F(ClipboardTest, TheSecondTextReplacesTheFirst) {
  CopyTextToClipboard("first");
  CopyTextToClipboard("second");
  EXPECT_EQ(ReadClip(CF_OEMTEXT).Text(), "second");
  EXPECT_EQ(ReadClip(CF_TEXT).Text(), "second");
}

TEST_F(ClipboardTest, ValuesThatAreNoTextLeaveTheClipboardUntouched) {
  PutClipText("marker");
  DWORD sequence = GetClipboardSequenceNumber();
  const Value notText[] = {42, 2.5, Value{Value{1, 2}, 3}, Value{"ab", "cd"}};
  for (const Value& v : notText) CopyTextToClipboard(v);
  EXPECT_EQ(GetClipboardSequenceNumber(), sequence);
  EXPECT_EQ(ReadClip(CF_TEXT).Text(), "marker");
}

TEST_F(ClipboardTest, AClipboardHeldOpenByAnotherProgramKeepsItsContent) {
  PutClipText("held");
  const std::string name = "CorvixClipboardRelease" + std::to_string(GetCurrentProcessId());
  HANDLE release = CreateEventA(nullptr, TRUE, FALSE, name.c_str());
  testsupport::ChildResult child;
  std::thread holder([&] {
    child = testsupport::RunChild("\"" + testsupport::ExeDirectory() +
                                  "\\child_clipboard_hold.exe\" " + name);
  });
  for (int i = 0; i < 1000 && GetOpenClipboardWindow() == nullptr; ++i) ::Sleep(10);
  bool held = GetOpenClipboardWindow() != nullptr;

  CopyTextToClipboard("refused");
  HBITMAP refused = CreateBitmap(4, 4, 1, 32, nullptr);
  CopyImageToClipboard(ToNumber(refused));
  SetEvent(release);
  holder.join();
  CloseHandle(release);

  ASSERT_TRUE(held) << "the other program did not open the clipboard";
  EXPECT_EQ(child.exit_code, 0u);
  // The clipboard could not be emptied, so its text is still there. (Wine,
  // unlike Windows, lets SetClipboardData add a format to a clipboard that
  // another program holds open; the handles then belong to the clipboard.)
  EXPECT_EQ(ReadClip(CF_TEXT).Text(), "held");
}

// The clipboard refusing a block, which Wine never does for real: the block
// is recorded and left to its owner.
uint32_t g_refused_block = 0;
uint32_t __stdcall RefuseClipboardData(uint32_t, uint32_t block) {
  g_refused_block = block;
  return 0;
}

TEST_F(ClipboardTest, ATextBlockTheClipboardRefusesIsFreed) {
  g_refused_block = 0;
  {
    SlotSwap<decltype(Win32Bindings.SetClipboardData)> refuse(Win32Bindings.SetClipboardData,
                                                              &RefuseClipboardData);
    CopyTextToClipboard("refused");
  }
  ASSERT_NE(g_refused_block, 0u);
  EXPECT_EQ(GlobalFlags(ToPointer<void*>(g_refused_block)), static_cast<UINT>(GMEM_INVALID_HANDLE));

  // A block the clipboard took stays alive: it is the clipboard's now.
  CopyTextToClipboard("taken");
  EXPECT_EQ(ReadClip(CF_OEMTEXT).Text(), "taken");
}

TEST_F(ClipboardTest, AMemoryBitmapArrivesAsABitmapWithItsPixels) {
  std::vector<BitmapEntry> bitmaps = MemoryBitmapTable;
  uint32_t target = DrawingTarget;
  uint32_t bmp = NewMB(30, 20);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, ToPointer<HBITMAP>(bmp));
  RECT all = {0, 0, 30, 20}, corner = {0, 0, 10, 5};
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255)), red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &all, blue);
  FillRect(dc, &corner, red);
  SelectObject(dc, old);

  CopyImageToClipboard(bmp);
  MemoryBitmapTable = bitmaps;  // the bitmap is the clipboard's now
  DrawingTarget = target;

  ASSERT_TRUE(OpenClipboard(nullptr));
  HBITMAP got = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  ASSERT_NE(got, nullptr);
  BITMAP info{};
  GetObjectA(got, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 30);
  EXPECT_EQ(info.bmHeight, 20);
  old = SelectObject(dc, got);
  EXPECT_EQ(GetPixel(dc, 2, 2) & 0xFFFFFF, RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 20, 15) & 0xFFFFFF, RGB(0, 0, 255));
  SelectObject(dc, old);
  CloseClipboard();
  DeleteDC(dc);
  DeleteObject(blue);
  DeleteObject(red);
}

TEST_F(ClipboardTest, RedrawingOffAndOnFollowsTheFlag) {
  uint32_t button = Control(PushButton, "redraw", 10, 10, 80, 24);
  ASSERT_NE(button, 0u);
  ASSERT_TRUE(IsWindowVisible(ToHwnd(button)));
  SetRepaintOn(button, 0);
  EXPECT_FALSE(IsWindowVisible(ToHwnd(button)));
  SetRepaintOn(button, 1);
  EXPECT_TRUE(IsWindowVisible(ToHwnd(button)));
  SetRepaintOn(button, 0);
  SetRepaintOn(button, 7);  // any value but 0 resumes
  EXPECT_TRUE(IsWindowVisible(ToHwnd(button)));
  DeleteControl(button);
  SetRepaintOn(0xDEAD0, 0);  // a missing window: nothing happens
}

TEST_F(ClipboardTest, IsKeyPressedComparesWithTheLastKeyDown) {
  PressedKey = -1;  // as at start-up
  EXPECT_EQ(IsKeyPressed(-1), 1);
  EXPECT_EQ(IsKeyPressed(0), 0);
  EXPECT_EQ(IsKeyPressed(VK_RETURN), 0);

  SendMessageA(ToHwnd(MainWindow), WM_KEYDOWN, 'Q', 1);
  for (int32_t key : {-1, 0, static_cast<int32_t>('A'), VK_RETURN, static_cast<int32_t>('Q')})
    EXPECT_EQ(IsKeyPressed(key), key == 'Q' ? 1 : 0) << key;

  // The release of an extended key clears it again.
  SendMessageA(ToHwnd(MainWindow), WM_KEYDOWN, VK_DELETE, 1 | (1u << 24));
  EXPECT_EQ(IsKeyPressed(VK_DELETE), 1);
  SendMessageA(ToHwnd(MainWindow), WM_KEYUP, VK_DELETE, 1 | (1u << 24) | (3u << 30));
  EXPECT_EQ(IsKeyPressed(VK_DELETE), 0);
  EXPECT_EQ(IsKeyPressed(-1), 1);
  PumpMessages();
}

TEST_F(ClipboardTest, CursorCodesLoadTheirSystemCursorsOrHideThePointer) {
  struct Case {
    uint32_t code;
    const char* id;  // nullptr: no cursor
  };
  const Case cases[] = {
      {CursorSizeWE, IDC_SIZEWE},
      {CursorSizeNS, IDC_SIZENS},
      {CursorSizeAll, IDC_SIZEALL},
      {CursorUpArrow, IDC_UPARROW},
      {CursorWait, IDC_WAIT},
      {CursorNone, nullptr},
      {CursorHelp, IDC_HELP},
      {4008, nullptr},
      {4009, nullptr},
      {0, nullptr},
  };
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    SetCursor(arrow);
    SetCur(c.code);
    HCURSOR want = c.id ? LoadCursorA(nullptr, c.id) : nullptr;
    EXPECT_EQ(GetCursor(), want);
  }

  // Any other value is a cursor handle: a real one is set, and 4010 is no
  // code, so no system cursor replaces the one shown.
  HCURSOR hand = LoadCursorA(nullptr, IDC_HAND);
  SetCur(ToNumber(hand));
  EXPECT_EQ(GetCursor(), hand);
  SetCur(4010);
  EXPECT_EQ(GetCursor(), hand);
  SetCursor(arrow);
}

}  // namespace
