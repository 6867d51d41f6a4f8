// Icons, pictures and cursors loaded from files the test writes and from the
// test program's own resources (tests/support/test_resources.rc, and the
// gadget's ICONA), and shown on real windows, buttons and picture controls.
#include <cstdio>
#include <functional>

#include "drawing_fixture.h"
#include "image_files.h"
#include "object_census.h"

using namespace corvix;
using namespace drawtest;
using testsupport::BmpFile;
using testsupport::IconFile;
using testsupport::TempFile;

namespace {

// The pixels of tests/support/test_picture.bmp (make_test_images.py), which
// the test also writes as a file.
uint32_t PicturePixel(int x, int y) { return RGB(x * 4, y * 8, 0x55); }
constexpr int kPicW = 64, kPicH = 32;

const std::string& IcoPath() {
  static const std::string p = TempFile("corvix_drawing_icon48.ico", IconFile(1, 48));
  return p;
}
const std::string& CurPath() {
  static const std::string p = TempFile("corvix_drawing_arrow32.cur", IconFile(2, 32));
  return p;
}
const std::string& BmpPath() {
  static const std::string p =
      TempFile("corvix_drawing_picture.bmp", BmpFile(kPicW, kPicH, PicturePixel));
  return p;
}
const std::string kMissing = "C:\\no\\such\\folder\\missing.bmp";

struct IconFacts {
  int width = 0, height = 0;
  bool isIcon = false;
  DWORD hotX = 0, hotY = 0;
  uint32_t leftColour = 0, rightColour = 0;
};

IconFacts FactsOf(uint32_t icon) {
  IconFacts f;
  ICONINFO info = {};
  if (!GetIconInfo(ToPointer<HICON>(icon), &info)) return f;
  BITMAP bm = {};
  GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
  f.width = bm.bmWidth;
  f.height = info.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
  f.isIcon = info.fIcon != 0;
  f.hotX = info.xHotspot;
  f.hotY = info.yHotspot;
  if (info.hbmColor) {
    f.leftColour = BitmapPixel(ToNumber(info.hbmColor), 0, f.height / 2);
    f.rightColour = BitmapPixel(ToNumber(info.hbmColor), f.width - 1, f.height / 2);
    DeleteObject(info.hbmColor);
  }
  DeleteObject(info.hbmMask);
  return f;
}

uint32_t BigIcon(HWND win) {
  return static_cast<uint32_t>(SendMessageA(win, WM_GETICON, ICON_BIG, 0));
}

// Records the handles LoadImageA gives out; the real call still runs.
std::vector<uint32_t> g_loaded;
decltype(Win32Bindings.LoadImageA)::Fn real_LoadImageA;
uint32_t __stdcall RecordLoadImage(uint32_t inst, uint32_t name, uint32_t type, uint32_t w,
                                   uint32_t h, uint32_t flags) {
  uint32_t r = real_LoadImageA(inst, name, type, w, h, flags);
  g_loaded.push_back(r);
  return r;
}

class Icons : public ::testing::Test {
 protected:
  void SetUp() override {
    SetPenSize(1);
    SetPenColor(0);
    static HWND win = MakeWindow(900, 500, 200, 150, false, WS_OVERLAPPEDWINDOW);
    win_ = win;
    ParentWindow = ToNumber(win_);
  }
  // The bitmap as expected from the picture's formula.
  static void ExpectPicture(uint32_t bitmap) {
    ASSERT_EQ(GetImageWidth(bitmap), kPicW);
    ASSERT_EQ(GetImageHeight(bitmap), kPicH);
    auto px = BitmapPixels(bitmap, kPicW, kPicH);
    int wrong = 0;
    for (int y = 0; y < kPicH; ++y)
      for (int x = 0; x < kPicW; ++x) wrong += px[y * kPicW + x] != PicturePixel(x, y);
    EXPECT_EQ(wrong, 0);
  }
  StateGuard guard_;
  MessageBoxRecorder boxes_;
  HWND win_ = nullptr;
};

}  // namespace

TEST_F(Icons, IconsFromFilesAndResourcesBecomeTheParentsBigIcon) {
  SetIcon(IcoPath());
  uint32_t icon = BigIcon(win_);
  ASSERT_NE(icon, 0u);
  IconFacts f = FactsOf(icon);
  EXPECT_EQ(f.width, 48) << "its own size";
  EXPECT_EQ(f.leftColour, 0x0000FFu);
  EXPECT_EQ(f.rightColour, 0xFF0000u);

  SetIconFR("ICONA", 0);
  icon = BigIcon(win_);
  ASSERT_NE(icon, 0u);
  f = FactsOf(icon);
  EXPECT_EQ(f.width, 200);
  EXPECT_EQ(f.height, 200);

  SetIconFR("TESTICON", ToNumber(GetModuleHandleA(nullptr)));
  EXPECT_NE(BigIcon(win_), 0u);
  EXPECT_NE(BigIcon(win_), icon);

  // A load that fails takes the big icon away.
  SetIconFR("NO_SUCH_ICON", 0);
  EXPECT_EQ(BigIcon(win_), 0u);
  SetIcon(kMissing);
  EXPECT_EQ(BigIcon(win_), 0u);

  uint32_t loaded = LoadIco(IcoPath());
  ASSERT_NE(loaded, 0u);
  EXPECT_EQ(FactsOf(loaded).width, 48);
  SetIco(loaded);
  EXPECT_EQ(BigIcon(win_), loaded);
  EXPECT_EQ(LoadIco(kMissing), 0u);
  EXPECT_TRUE(boxes_.calls().empty()) << "the icon operations warn about nothing";
}

TEST_F(Icons, ButtonsGetIconsOfTheSizeAsked) {
  HWND button = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_ICON, 10, 10, 60, 60,
                                win_, nullptr, nullptr, nullptr);
  ASSERT_NE(button, nullptr);
  auto image = [&] {
    return static_cast<uint32_t>(SendMessageA(button, BM_GETIMAGE, IMAGE_ICON, 0));
  };
  SetIconToButton(ToNumber(button), IcoPath(), 24, 24);
  ASSERT_NE(image(), 0u);
  EXPECT_EQ(FactsOf(image()).width, 24);
  EXPECT_EQ(FactsOf(image()).leftColour, 0x0000FFu);

  SetIconToButtonFR(ToNumber(button), "TESTICON", 16, 16, 0);
  ASSERT_NE(image(), 0u);
  IconFacts f = FactsOf(image());
  EXPECT_EQ(f.width, 16);
  EXPECT_EQ(f.height, 16);
  EXPECT_EQ(f.leftColour, 0x0000FFu);
  EXPECT_EQ(f.rightColour, 0xFF0000u);

  SetIconToButtonFR(ToNumber(button), "TESTICON", 0, 0, ToNumber(GetModuleHandleA(nullptr)));
  EXPECT_NE(image(), 0u);
  SetIconToButton(ToNumber(button), kMissing, 16, 16);
  EXPECT_EQ(image(), 0u) << "a failed load takes the image away";
  EXPECT_TRUE(boxes_.calls().empty());
}

TEST_F(Icons, PictureFilesBecomeMemoryBitmapsWithTheSamePixels) {
  g_loaded.clear();
  real_LoadImageA = Win32Bindings.LoadImageA.fn;
  uint32_t m;
  {
    SlotSwap<decltype(Win32Bindings.LoadImageA)> swap(Win32Bindings.LoadImageA, &RecordLoadImage);
    m = LoadPic(BmpPath());
  }
  ASSERT_NE(m, 0u);
  ExpectPicture(m);
  EXPECT_EQ(DrawingTarget, m);
  EXPECT_EQ(LastPicture, m);
  EXPECT_EQ(MemoryBitmapTable.back().bitmap, m);
  ASSERT_EQ(g_loaded.size(), 1u);
  EXPECT_NE(g_loaded[0], m);
  EXPECT_EQ(GetObjectType(ToPointer<HANDLE>(g_loaded[0])), 0u) << "the loaded bitmap is deleted";
  // It is an ordinary memory bitmap: the primitives draw on it.
  SetPenColor(0x0000FF);
  DrawPoint(3, 3);
  EXPECT_EQ(GetPixelColor(3, 3), 0x0000FFu);
  EXPECT_TRUE(boxes_.calls().empty());
  DeleteImage(m);

  uint32_t b = LoadBitmapFile(BmpPath());
  ASSERT_NE(b, 0u);
  EXPECT_EQ(GetObjectType(ToPointer<HANDLE>(b)), static_cast<DWORD>(OBJ_BITMAP));
  EXPECT_EQ(LastPicture, b);
  ExpectPicture(b);
  DeleteObject(ToPointer<HANDLE>(b));
}

TEST_F(Icons, MissingPictureFilesWarnAndGiveZero) {
  struct Case {
    const char* name;
    uint32_t (*load)(const std::string&);
    const char* text;
  };
  const Case cases[] = {{"LoadPic", &LoadPic, "During LoadPic : "},
                        {"LoadBitmapFile", &LoadBitmapFile, "During LoadPic : "},
                        {"LoadCur", &LoadCur, "During LoadCur : "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBoxCalls().clear();
    const size_t rows = MemoryBitmapTable.size();
    LastPicture = 12345;
    EXPECT_EQ(c.load(kMissing), 0u);
    ASSERT_EQ(boxes_.calls().size(), 1u);
    EXPECT_EQ(boxes_.calls()[0].text, c.text + kMissing);
    EXPECT_EQ(boxes_.calls()[0].title, "Error");
    EXPECT_EQ(boxes_.calls()[0].style, 0x30u);
    EXPECT_EQ(boxes_.calls()[0].owner, MainWindow);
    EXPECT_EQ(MemoryBitmapTable.size(), rows);
    EXPECT_EQ(LastPicture, c.load == &LoadCur ? 12345u : 0u);
  }
}

TEST_F(Icons, ResourcePicturesBecomeMemoryBitmaps) {
  for (const Value& name : {Value("TESTBMP"), Value(300)}) {
    SCOPED_TRACE(name.as_text());
    int32_t m = LoadPicFR(name, 0);
    ASSERT_GT(m, 0);
    ExpectPicture(static_cast<uint32_t>(m));
    EXPECT_EQ(LastPicture, static_cast<uint32_t>(m));
    EXPECT_EQ(DrawingTarget, static_cast<uint32_t>(m));
    DeleteImage(static_cast<uint32_t>(m));
  }
  int32_t m = LoadPicFR("TESTBMP", ToNumber(GetModuleHandleA(nullptr)));
  ASSERT_GT(m, 0);
  DeleteImage(static_cast<uint32_t>(m));
  EXPECT_TRUE(boxes_.calls().empty());

  for (const Value& name : {Value("NO_SUCH_BITMAP"), Value(999)}) {
    SCOPED_TRACE(name.as_text());
    MessageBoxCalls().clear();
    LastPicture = 777;
    const size_t rows = MemoryBitmapTable.size();
    EXPECT_EQ(LoadPicFR(name, 0), -1);
    ASSERT_EQ(boxes_.calls().size(), 1u);
    EXPECT_EQ(boxes_.calls()[0].text, "During LoadPicFR : " + name.as_text());
    EXPECT_EQ(boxes_.calls()[0].title, "Error");
    EXPECT_EQ(LastPicture, 777u);
    EXPECT_EQ(MemoryBitmapTable.size(), rows);
  }
}

TEST_F(Icons, CursorsLoadFromFiles) {
  uint32_t c = LoadCur(CurPath());
  ASSERT_NE(c, 0u);
  IconFacts f = FactsOf(c);
  EXPECT_FALSE(f.isIcon);
  EXPECT_EQ(f.width, 32);
  EXPECT_EQ(f.hotX, 3u);
  EXPECT_EQ(f.hotY, 5u);
  EXPECT_TRUE(boxes_.calls().empty());
}

// Picture controls (types 17, 18, 35, 36) are static controls and get
// STM_SETIMAGE; every other type is taken for a button and gets BM_SETIMAGE.
TEST_F(Icons, PicturesGoToControlsByTheirType) {
  HWND pic = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_BITMAP, 80, 10, 64, 32,
                             win_, nullptr, nullptr, nullptr);
  HWND button = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_BITMAP, 10, 80, 64, 32,
                                win_, nullptr, nullptr, nullptr);
  ASSERT_NE(pic, nullptr);
  ASSERT_NE(button, nullptr);
  auto staticImage = [&] {
    return static_cast<uint32_t>(SendMessageA(pic, STM_GETIMAGE, IMAGE_BITMAP, 0));
  };
  auto buttonImage = [&] {
    return static_cast<uint32_t>(SendMessageA(button, BM_GETIMAGE, IMAGE_BITMAP, 0));
  };
  ControlEntry picRow, buttonRow;
  picRow.Handle = ToNumber(pic);
  buttonRow.Handle = ToNumber(button);
  buttonRow.ControlType = BitmapButton;
  ControlTable.push_back(picRow);
  ControlTable.push_back(buttonRow);
  const size_t picIndex = ControlTable.size() - 2;

  uint32_t mb = NewMB(kPicW, kPicH);
  struct Case {
    int32_t type;
    bool viaStatic;
  };
  const Case cases[] = {{Picture, true},
                        {ClickPicture, true},
                        {PlainClickPicture, true},
                        {PlainPicture, true},
                        {PushButton, false},
                        {BitmapButton, false},
                        {Label, false},
                        {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    ControlTable[picIndex].ControlType = c.type;
    SendMessageA(pic, STM_SETIMAGE, IMAGE_BITMAP, 0);
    LastPicture = 4242;
    SetPic(ToNumber(pic), "anything", mb);
    EXPECT_EQ(staticImage(), c.viaStatic ? mb : 0u);
    EXPECT_EQ(LastPicture, 4242u) << "SetPic records nothing";
  }
  ControlTable[picIndex].ControlType = Picture;

  // A file name: loaded, recorded and shown.
  SetPicture(ToNumber(pic), 0, BmpPath());
  EXPECT_NE(LastPicture, 4242u);
  EXPECT_EQ(staticImage(), LastPicture);
  ExpectPicture(LastPicture);
  SetPicture(ToNumber(button), 0, BmpPath());
  EXPECT_EQ(buttonImage(), LastPicture);

  // The two operations hand each other what is not theirs.
  SetPic(ToNumber(button), 0, BmpPath());
  EXPECT_EQ(buttonImage(), LastPicture);
  uint32_t fromFile = LastPicture;
  SetPicture(ToNumber(pic), 0, mb);
  EXPECT_EQ(staticImage(), mb);
  EXPECT_EQ(LastPicture, fromFile);
  EXPECT_TRUE(boxes_.calls().empty());

  // A failed load warns and then takes the image away.
  SetPicture(ToNumber(pic), 0, kMissing);
  ASSERT_EQ(boxes_.calls().size(), 1u);
  EXPECT_EQ(boxes_.calls()[0].text, "During SetPicture : " + kMissing);
  EXPECT_EQ(boxes_.calls()[0].title, "Error");
  EXPECT_EQ(staticImage(), 0u);
  EXPECT_EQ(LastPicture, fromFile);

  // A control the table does not hold: loaded and recorded, nothing sent.
  HWND stranger = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_BITMAP, 150, 10, 64,
                                  32, win_, nullptr, nullptr, nullptr);
  SetPicture(ToNumber(stranger), 0, BmpPath());
  EXPECT_NE(LastPicture, fromFile);
  EXPECT_EQ(SendMessageA(stranger, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
  SetPic(ToNumber(stranger), 0, mb);
  EXPECT_EQ(SendMessageA(stranger, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
}

// The gadget's road: the main window made by Window gets the program's icon.
TEST_F(Icons, TheMainWindowGetsTheProgramsIconResource) {
  if (MainWindow == 0) {
    int32_t type = WindowType;
    WindowType = WindowPopup;
    ParentWindow = 0;  // a parent chosen first would make the main window its child
    Window("Icons", 50, 700, 200, 100);
    WindowType = type;
  }
  ASSERT_NE(MainWindow, 0u);
  ParentWindow = MainWindow;
  SetIconFR("ICONA", 0);
  uint32_t icon = BigIcon(ToPointer<HWND>(MainWindow));
  ASSERT_NE(icon, 0u);
  EXPECT_EQ(FactsOf(icon).width, 200);
}

// An icon the toolkit loads for a window or button it releases once no place
// shows it; what the program hands in, and a picture loaded from a file, stay
// the program's.

namespace {

bool Exists(uint32_t object) { return GetObjectType(ToPointer<HANDLE>(object)) != 0; }
bool IconExists(uint32_t icon) {
  ICONINFO info = {};
  if (!GetIconInfo(ToPointer<HICON>(icon), &info)) return false;
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return true;
}

// A control made by the toolkit in a window of the test's own, which stands
// in for the main window (the state guard puts MainWindow back afterwards).
class LoadedImages : public Icons {
 protected:
  uint32_t Make(int32_t type) {
    if (MainWindow == 0) MainWindow = ToNumber(win_);
    ParentWindow = ToNumber(win_);
    return corvix::Control(type, "", 0, 0, 64, 32);
  }
};

}  // namespace

// Each reload of an icon or button icon from a file or a resource replaces
// the one shown before, and nothing grows. A picture from a file is the
// program's, which frees the one it had once the new one is shown: then
// nothing grows either, also for a picture loaded for no control or for a
// control whose window went without DeleteControl (the next icon shown takes
// the leftovers). Wine's buttons keep a copy of every image they are given
// until they are destroyed, so on a button the toolkit may grow what a program
// doing the same by hand grows, no more.
TEST_F(LoadedImages, ReloadingFromFilesAndResourcesGrowsNothing) {
  uint32_t picture = Make(Picture);
  uint32_t bitmapButton = Make(BitmapButton);
  uint32_t iconButton = Make(IconButton);
  uint32_t pushButton = Make(PushButton);  // a version 5 one refuses icons
  // Plain buttons of the styles that take each kind of image (the system's
  // version 5 buttons refuse an image their style does not name).
  HWND plainBitmap = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_BITMAP, 80, 80,
                                     64, 32, win_, nullptr, nullptr, nullptr);
  HWND plainIcon = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_ICON, 150, 80, 64,
                                   32, win_, nullptr, nullptr, nullptr);
  // What a button keeps of one image given by hand, the replaced one deleted.
  auto byHand = [&](UINT type, const std::string& file, int size) {
    return [=] {
      HWND plain = type == IMAGE_ICON ? plainIcon : plainBitmap;
      HANDLE image = LoadImageA(nullptr, file.c_str(), type, size, size, LR_LOADFROMFILE);
      HANDLE previous = reinterpret_cast<HANDLE>(
          SendMessageA(plain, BM_SETIMAGE, type, reinterpret_cast<LPARAM>(image)));
      if (type == IMAGE_ICON) {
        DestroyIcon(static_cast<HICON>(previous));
      } else {
        DeleteObject(previous);
      }
    };
  };
  struct Case {
    const char* name;
    std::function<void()> reload;
    std::function<void()> platformKeeps;  // none: the platform keeps nothing
  };
  // The program's way to replace a picture from a file; the first one shown
  // replaces none.
  auto replacePicture = [&](uint32_t control) {
    return [=] {
      uint32_t old = LastPicture;
      SetPicture(control, 0, BmpPath());
      if (old != 0) DeleteImage(old);
    };
  };
  const Case cases[] = {
      {"SetPicture on a picture control", replacePicture(picture), nullptr},
      {"SetPicture on a handle of no control",
       [&] {
         SetPicture(0x12345, 0, BmpPath());
         DeleteImage(LastPicture);
       },
       nullptr},
      {"SetPicture on a control destroyed by hand",
       [&] {
         uint32_t gone = Make(Picture);
         SetPicture(gone, 0, BmpPath());
         DestroyWindow(ToHwnd(gone));
         DeleteImage(LastPicture);
       },
       nullptr},
      {"SetIcon", [&] { SetIcon(IcoPath()); }, nullptr},
      {"SetIcon on a window destroyed by hand, and then on its handle",
       [&] {
         HWND gone = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, win_, nullptr,
                                     nullptr, nullptr);
         ParentWindow = ToNumber(gone);
         SetIcon(IcoPath());
         DestroyWindow(gone);
         SetIcon(IcoPath());
       },
       nullptr},
      {"SetIconFR", [&] { SetIconFR("TESTICON", 0); }, nullptr},
      {"SetPicture on a bitmap button", replacePicture(bitmapButton),
       byHand(IMAGE_BITMAP, BmpPath(), 0)},
      {"SetIconToButton", [&] { SetIconToButton(iconButton, IcoPath(), 24, 24); },
       byHand(IMAGE_ICON, IcoPath(), 24)},
      {"SetIconToButtonFR", [&] { SetIconToButtonFR(iconButton, "TESTICON", 16, 16, 0); },
       byHand(IMAGE_ICON, IcoPath(), 16)},
      {"SetIconToButton on a push button",
       [&] { SetIconToButton(pushButton, IcoPath(), 24, 24); },
       byHand(IMAGE_ICON, IcoPath(), 24)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParentWindow = ToNumber(win_);
    LastPicture = 0;  // no picture of the program's to free yet
    testsupport::Census kept;
    if (c.platformKeeps) kept = testsupport::GrowthOver(3, 10, c.platformKeeps);
    testsupport::Census grown = testsupport::GrowthOver(3, 10, c.reload);
    EXPECT_EQ(grown.gdi(), kept.gdi()) << grown.Text() << "; by hand " << kept.Text();
    EXPECT_EQ(grown.icons, kept.icons) << grown.Text() << "; by hand " << kept.Text();
  }
  EXPECT_TRUE(boxes_.calls().empty());
}

// The toolkit's icon goes when the program's replaces it; the program's stays
// when the toolkit's replaces it, and when its control is deleted.
TEST_F(LoadedImages, OnlyWhatTheToolkitLoadedIsReleased) {
  uint32_t picture = Make(Picture);
  uint32_t programs = LoadBitmapFile(BmpPath());
  SetPic(picture, 0, programs);
  // A failed load takes the picture away; the program's stays.
  SetPicture(picture, 0, kMissing);
  EXPECT_EQ(SendMessageA(ToHwnd(picture), STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
  EXPECT_TRUE(Exists(programs));
  SetPic(picture, 0, programs);
  DeleteControl(picture);
  EXPECT_TRUE(Exists(programs));
  DeleteImage(programs);

  // The program's icon from LoadIco stays when the toolkit's replaces it; the
  // toolkit's goes when the program's replaces it.
  ParentWindow = ToNumber(win_);
  uint32_t own = LoadIco(IcoPath());
  SetIco(own);
  SetIcon(IcoPath());
  uint32_t toolkitIcon = BigIcon(win_);
  EXPECT_NE(toolkitIcon, own);
  EXPECT_TRUE(IconExists(own));
  SetIco(own);
  EXPECT_FALSE(IconExists(toolkitIcon));
  EXPECT_TRUE(IconExists(own));
  SetIcon(IcoPath());
  EXPECT_TRUE(IconExists(own));
  DestroyIcon(ToPointer<HICON>(own));

  // A button's icon goes with the button.
  uint32_t button = Make(IconButton);
  SetIconToButton(button, IcoPath(), 24, 24);
  uint32_t buttonIcon =
      static_cast<uint32_t>(SendMessageA(ToHwnd(button), BM_GETIMAGE, IMAGE_ICON, 0));
  ASSERT_TRUE(IconExists(buttonIcon));
  DeleteControl(button);
  EXPECT_FALSE(IconExists(buttonIcon));
  EXPECT_EQ(boxes_.calls().size(), 1u) << "only the failed load warned";
}

// A bitmap that SetPicture loads from a file is the program's, named by
// LastPicture. A program replaces it without growth by deleting the old one
// once the new one is shown, and that old one is still there to delete.
TEST_F(LoadedImages, AReplacedFilePictureIsTheProgramsToDelete) {
  uint32_t picture = Make(Picture);
  SetPicture(picture, 0, BmpPath());
  for (int i = 0; i < 3; ++i) {
    uint32_t old = LastPicture;
    SetPicture(picture, 0, BmpPath());
    ASSERT_NE(LastPicture, old);
    ExpectPicture(old);
    DeleteImage(old);
    EXPECT_FALSE(Exists(old));
  }
  EXPECT_TRUE(boxes_.calls().empty()) << "DeleteImage found each old picture alive";
  DeleteControl(picture);
  ExpectPicture(LastPicture);
  DeleteImage(LastPicture);
}

// A file picture kept to show again stays what it was while other pictures
// come and go: on a second control, and back on the first.
TEST_F(LoadedImages, AKeptFilePictureShowsOnOtherControlsAndAgain) {
  uint32_t first = Make(Picture), second = Make(Picture);
  auto shown = [](uint32_t control) {
    return static_cast<uint32_t>(SendMessageA(ToHwnd(control), STM_GETIMAGE, IMAGE_BITMAP, 0));
  };
  SetPicture(first, 0, BmpPath());
  uint32_t kept = LastPicture;
  SetPic(second, 0, kept);
  SetPicture(first, 0, BmpPath());
  uint32_t later = LastPicture;
  EXPECT_EQ(shown(second), kept);
  ExpectPicture(kept);
  SetPic(first, 0, kept);
  EXPECT_EQ(shown(first), kept);
  ExpectPicture(later);
  DeleteControl(second);
  EXPECT_EQ(shown(first), kept);
  ExpectPicture(kept);
  DeleteControl(first);
  DeleteImage(kept);
  DeleteImage(later);
  EXPECT_TRUE(boxes_.calls().empty());
}

// SetPicture on a window the table does not hold loads the file and names
// the bitmap in LastPicture, which the program can use and delete.
TEST_F(LoadedImages, AFilePictureForNoControlIsStillThePrograms) {
  HWND stranger = CreateWindowExA(0, "STATIC", "", WS_CHILD | SS_BITMAP, 0, 0, 64, 32, win_,
                                  nullptr, nullptr, nullptr);
  for (uint32_t window : {ToNumber(stranger), 0x12345u}) {
    LastPicture = 0;
    SetPicture(window, 0, BmpPath());
    ASSERT_NE(LastPicture, 0u);
    ExpectPicture(LastPicture);
    DeleteImage(LastPicture);
  }
  EXPECT_TRUE(boxes_.calls().empty());
}

// An icon the toolkit loaded for a window or a button, read back from it and
// put in a second place through the toolkit, lives while either place shows
// it, and goes once neither does.
TEST_F(LoadedImages, AToolkitIconInTwoPlacesLivesUntilBothLetItGo) {
  static HWND other = MakeWindow(900, 700, 200, 150, false, WS_OVERLAPPEDWINDOW);
  uint32_t button = Make(IconButton);
  struct Source {
    const char* name;
    std::function<void()> load;  // loads an icon into the first place
    std::function<uint32_t()> readBack;
  };
  const Source sources[] = {
      {"SetIcon",
       [&] {
         ParentWindow = ToNumber(win_);
         SetIcon(IcoPath());
       },
       [&] { return BigIcon(win_); }},
      {"SetIconToButton", [&] { SetIconToButton(button, IcoPath(), 24, 24); },
       [&] {
         return static_cast<uint32_t>(SendMessageA(ToHwnd(button), BM_GETIMAGE, IMAGE_ICON, 0));
       }},
  };
  struct Place {
    const char* name;
    std::function<void(uint32_t)> show;
    std::function<uint32_t()> shown;
    std::function<void()> letGo;
  };
  uint32_t second = 0, bar = 0;
  const Place places[] = {
      {"SetIco",
       [&](uint32_t icon) {
         ParentWindow = ToNumber(other);
         SetIco(icon);
       },
       [&] { return BigIcon(other); },
       [&] {
         ParentWindow = ToNumber(other);
         SetIco(0);
       }},
      {"SetPic, then the control deleted",
       [&](uint32_t icon) {
         second = Make(BitmapButton);
         SetPic(second, 0, icon);
       },
       [&] {
         return static_cast<uint32_t>(SendMessageA(ToHwnd(second), BM_GETIMAGE, IMAGE_BITMAP, 0));
       },
       [&] { DeleteControl(second); }},
      {"sb_SetIcon",
       [&](uint32_t icon) {
         bar = Make(StatusBar);
         sb_SetIcon(bar, icon, 0);
       },
       [&] { return static_cast<uint32_t>(SendMessageA(ToHwnd(bar), SB_GETICON, 0, 0)); },
       [&] { sb_SetIcon(bar, 0, 0); }},
      {"SetCur", [&](uint32_t icon) { SetCur(icon); },
       [&] { return ToNumber(GetCursor()); }, [&] { SetCur(CursorUpArrow); }},
  };
  for (const Source& source : sources) {
    for (const Place& place : places) {
      SCOPED_TRACE(std::string(source.name) + " into " + place.name);
      source.load();
      uint32_t icon = source.readBack();
      ASSERT_TRUE(IconExists(icon));
      place.show(icon);
      EXPECT_EQ(place.shown(), icon);
      source.load();  // the first place shows another icon now
      ASSERT_NE(source.readBack(), icon);
      EXPECT_TRUE(IconExists(icon)) << "the second place still shows it";
      EXPECT_EQ(place.shown(), icon);
      place.letGo();
      EXPECT_FALSE(IconExists(icon)) << "no place shows it any more";
    }
  }
  EXPECT_TRUE(boxes_.calls().empty());
}

// LoadPic makes a memory bitmap; DeleteImage takes it and everything made for
// it, also with a new pen and brush in between.
TEST_F(LoadedImages, LoadPicThenDeleteImageGrowsNothing) {
  const size_t rows = MemoryBitmapTable.size();
  int i = 0;
  testsupport::Census grown = testsupport::GrowthOver(5, 20, [&] {
    uint32_t m = LoadPic(BmpPath());
    SetPenColor(static_cast<uint32_t>(++i));
    DeleteImage(m);
  });
  EXPECT_EQ(grown.gdi(), 0) << grown.Text();
  EXPECT_EQ(MemoryBitmapTable.size(), rows);
  EXPECT_TRUE(boxes_.calls().empty());
  SetPenColor(0);
}

// An icon of the toolkit's that a place hands to a message of the program's
// own is the program's from then on: the toolkit, once it sees the place
// changed, destroys it nowhere, also where it still shows it.
TEST_F(LoadedImages, AToolkitIconHandedToTheProgramsOwnMessageIsThePrograms) {
  static HWND other = MakeWindow(900, 700, 200, 150, false, WS_OVERLAPPEDWINDOW);
  ParentWindow = ToNumber(win_);
  SetIcon(IcoPath());
  uint32_t icon = BigIcon(win_);
  ParentWindow = ToNumber(other);
  SetIco(icon);
  ASSERT_EQ(static_cast<uint32_t>(SendMessageA(win_, WM_SETICON, ICON_BIG, 0)), icon);
  ParentWindow = ToNumber(win_);
  SetIcon(IcoPath());
  ParentWindow = ToNumber(other);
  SetIco(0);
  EXPECT_TRUE(IconExists(icon));
  DestroyIcon(ToPointer<HICON>(icon));
}

// At the program's end the toolkit's icons go, wherever they are shown, and
// the program's stay.
TEST_F(LoadedImages, TheEndReleasesTheToolkitsIconsWhereverTheyAreShown) {
  static HWND other = MakeWindow(900, 700, 200, 150, false, WS_OVERLAPPEDWINDOW);
  uint32_t button = Make(IconButton);
  SetIconToButton(button, IcoPath(), 16, 16);
  uint32_t onButton =
      static_cast<uint32_t>(SendMessageA(ToHwnd(button), BM_GETIMAGE, IMAGE_ICON, 0));
  ParentWindow = ToNumber(win_);
  SetIcon(IcoPath());
  uint32_t big = BigIcon(win_);
  ParentWindow = ToNumber(other);
  SetIco(big);
  uint32_t own = LoadIco(IcoPath());
  SetCur(own);
  ReleaseToolkitImages();  // what CloseApp does last
  EXPECT_FALSE(IconExists(onButton));
  EXPECT_FALSE(IconExists(big));
  EXPECT_TRUE(IconExists(own)) << "LoadIco's icon is the program's";
  SetCur(CursorUpArrow);
  DestroyIcon(ToPointer<HICON>(own));
  SetIco(0);
  ParentWindow = ToNumber(win_);
  SetIco(0);
  DeleteControl(button);
}
