// The key-event wrappers put real input into the system. A low-level keyboard
// hook sees each event and swallows it, so no window (of this or any other
// program on the desktop) receives the keys and no key stays pressed. The
// input is global, so these tests run alone.
#include <gtest/gtest.h>

#include <vector>

#include "wrappers_fixture.h"

namespace cx = corvix;
using namespace wrapperstest;

namespace {

struct KeyEvent {
  uint32_t vk, scan;
  bool up;
};

// Never destroyed: a hook call that the system queued before the hook was
// removed may still arrive while the program ends.
std::vector<KeyEvent>& Keys() {
  static auto* keys = new std::vector<KeyEvent>;
  return *keys;
}

LRESULT CALLBACK SwallowKeys(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION) {
    const KBDLLHOOKSTRUCT* k = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp);
    Keys().push_back({k->vkCode, k->scanCode, wp == WM_KEYUP || wp == WM_SYSKEYUP});
    return 1;
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

class KeyHook {
 public:
  KeyHook() {
    Keys().clear();
    hook_ = SetWindowsHookExA(WH_KEYBOARD_LL, &SwallowKeys, GetModuleHandleA(nullptr), 0);
  }
  ~KeyHook() { UnhookWindowsHookEx(hook_); }
  KeyHook(const KeyHook&) = delete;
  KeyHook& operator=(const KeyHook&) = delete;
  bool ok() const { return hook_ != nullptr; }
  // The hook runs on this thread's messages: let them through for a while.
  void Collect(size_t expected) {
    for (int i = 0; i < 200 && Keys().size() < expected; ++i) {
      Pump();
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    Pump();
  }

 private:
  HHOOK hook_ = nullptr;
};

TEST(Keys, ShowDesktopSendsWinDownDDownWinUp) {
  KeyHook hook;
  ASSERT_TRUE(hook.ok());
  cx::showDesktop();
  hook.Collect(3);
  ASSERT_EQ(Keys().size(), 3u);
  EXPECT_EQ(Keys()[0].vk, static_cast<uint32_t>(VK_LWIN));
  EXPECT_FALSE(Keys()[0].up);
  EXPECT_EQ(Keys()[1].vk, static_cast<uint32_t>('D'));
  EXPECT_FALSE(Keys()[1].up);
  EXPECT_EQ(Keys()[2].vk, static_cast<uint32_t>(VK_LWIN));
  EXPECT_TRUE(Keys()[2].up);
}

TEST(Keys, KeybdEventTruncatesItsArgumentsAndKeepsEightBitsOfKeyAndScanCode) {
  KeyHook hook;
  ASSERT_TRUE(hook.ok());
  struct Case {
    double vk, scan, flags;
    KeyEvent seen;
  };
  const Case cases[] = {
      {'A', 0x1E, 0, {'A', 0x1E, false}},
      {'A' + 0.9, 0x1E + 0.5, KEYEVENTF_KEYUP + 0.7, {'A', 0x1E, true}},
      {0x100 + 'B', 0x200 + 0x30, 0, {'B', 0x30, false}},
      {0x100 + 'B', 0x30, KEYEVENTF_KEYUP, {'B', 0x30, true}},
  };
  for (const Case& c : cases) cx::keybd_event(c.vk, c.scan, c.flags);
  hook.Collect(4);
  ASSERT_EQ(Keys().size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Keys()[i].vk, cases[i].seen.vk);
    EXPECT_EQ(Keys()[i].scan, cases[i].seen.scan);
    EXPECT_EQ(Keys()[i].up, cases[i].seen.up);
  }
}

}  // namespace
