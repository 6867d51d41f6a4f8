// Fonts made from a face and a size in points, and the font dialog (through
// a recording ChooseFontA, which would otherwise block on the dialog).
#include <cstring>

#include "drawing_fixture.h"

using namespace corvix;
using namespace drawtest;

namespace {

int ScreenDpi() {
  HDC dc = GetDC(nullptr);
  int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  return dpi;
}

LOGFONTA FontOf(uint32_t font) {
  LOGFONTA lf = {};
  GetObjectA(ToPointer<HANDLE>(font), sizeof lf, &lf);
  return lf;
}

// What the recording dialog saw, and what it answers.
struct DialogScript {
  int32_t result = 0;
  LONG height = 0, weight = 0;
  BYTE italic = 0, underline = 0;
  char face[LF_FACESIZE] = {};
  bool fullFace = false;  // all 32 bytes of the face name used, no terminator

  int calls = 0;
  CHOOSEFONTA seen = {};
  LOGFONTA seenFont = {};
  std::string seenStyle;
};
DialogScript g_dialog;

int32_t __stdcall RecordChooseFont(uint32_t record) {
  auto* cf = ToPointer<CHOOSEFONTA*>(record);
  ++g_dialog.calls;
  g_dialog.seen = *cf;
  if (cf->lpLogFont) g_dialog.seenFont = *cf->lpLogFont;
  if (cf->lpszStyle) g_dialog.seenStyle = cf->lpszStyle;
  if (g_dialog.result && cf->lpLogFont) {
    LOGFONTA& lf = *cf->lpLogFont;
    lf.lfHeight = g_dialog.height;
    lf.lfWeight = g_dialog.weight;
    lf.lfItalic = g_dialog.italic;
    lf.lfUnderline = g_dialog.underline;
    if (g_dialog.fullFace) {
      std::memset(lf.lfFaceName, 'A', LF_FACESIZE);
    } else {
      std::memcpy(lf.lfFaceName, g_dialog.face, LF_FACESIZE);
    }
    std::strcpy(cf->lpszStyle, "Regular");
  }
  return g_dialog.result;
}

Value RunDialog(const DialogScript& script) {
  g_dialog = script;
  SlotSwap<decltype(Win32Bindings.ChooseFontA)> swap(Win32Bindings.ChooseFontA, &RecordChooseFont);
  return ChooseFont();
}

}  // namespace

TEST(Fonts, NewFontAsksForTheHeightWeightAndStyleGiven) {
  ASSERT_EQ(ScreenDpi(), 96) << "the heights below are for a 96-dpi display";
  struct Case {
    int size, bold, italic, underline;
    LONG height, weight;
  };
  const Case cases[] = {
      {10, 0, 0, 0, -11, 0},  // floor(13.33) = 13, two pixels less
      {8, 1, 0, 0, -8, 700},  // floor(10.67) = 10
      {12, 0, 1, 0, -14, 0},   {12, 0, 0, 1, -14, 0},
      {0, 0, 0, 0, -8, 0},  // sizes below 4 become 8
      {2, 0, 0, 0, -8, 0},     {3, 0, 0, 0, -8, 0},
      {4, 0, 0, 0, -3, 0},  // 4 stays 4: floor(5.33) = 5
      {-20, 5, 0, 0, -8, 700}, {72, 0, 0, 0, -94, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("size " + std::to_string(c.size));
    uint32_t font = NewFont("Tahoma", c.size, c.bold, c.italic, c.underline);
    ASSERT_NE(font, 0u);
    LOGFONTA lf = FontOf(font);
    EXPECT_EQ(lf.lfHeight, c.height);
    EXPECT_EQ(lf.lfWidth, 0);
    EXPECT_EQ(lf.lfEscapement, 0);
    EXPECT_EQ(lf.lfOrientation, 0);
    EXPECT_EQ(lf.lfWeight, c.weight);
    EXPECT_EQ(lf.lfItalic, c.italic);
    EXPECT_EQ(lf.lfUnderline, c.underline);
    EXPECT_EQ(lf.lfStrikeOut, 0);
    EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(lf.lfOutPrecision, OUT_TT_ONLY_PRECIS);
    EXPECT_EQ(lf.lfClipPrecision, CLIP_DEFAULT_PRECIS);
    EXPECT_EQ(lf.lfQuality, PROOF_QUALITY);
    EXPECT_EQ(lf.lfPitchAndFamily, VARIABLE_PITCH | FF_DONTCARE);
    EXPECT_STREQ(lf.lfFaceName, "Tahoma");
    DeleteObject(ToPointer<HANDLE>(font));
  }
}

TEST(Fonts, BiggerPointSizesGiveTallerText) {
  uint32_t small = NewFont("Tahoma", 8, 0, 0, 0);
  uint32_t large = NewFont("Tahoma", 24, 0, 0, 0);
  EXPECT_LT(GetStringSize(0, "Hg", small, SizeHeight), GetStringSize(0, "Hg", large, SizeHeight));
  EXPECT_LT(GetStringSize(0, "Hg", small, SizeWidth), GetStringSize(0, "Hg", large, SizeWidth));
  DeleteObject(ToPointer<HANDLE>(small));
  DeleteObject(ToPointer<HANDLE>(large));
}

TEST(Fonts, TheDialogStartsEmptyWithScalableFontsOnly) {
  DialogScript script;
  RunDialog(script);
  ASSERT_EQ(g_dialog.calls, 1);
  const CHOOSEFONTA& cf = g_dialog.seen;
  EXPECT_EQ(cf.lStructSize, 60u);
  EXPECT_EQ(ToNumber(cf.hwndOwner), MainWindow);
  EXPECT_EQ(cf.hDC, nullptr);
  EXPECT_NE(cf.lpLogFont, nullptr);
  EXPECT_EQ(cf.iPointSize, 0);
  EXPECT_EQ(cf.Flags, 0x200C3u);
  EXPECT_EQ(cf.Flags & CF_SCALABLEONLY, static_cast<DWORD>(CF_SCALABLEONLY));
  EXPECT_EQ(cf.rgbColors, 0u);
  EXPECT_EQ(cf.lCustData, 0);
  EXPECT_EQ(cf.lpfnHook, nullptr);
  EXPECT_EQ(cf.lpTemplateName, nullptr);
  EXPECT_EQ(cf.hInstance, nullptr);
  EXPECT_NE(cf.lpszStyle, nullptr);
  EXPECT_EQ(g_dialog.seenStyle, "");
  EXPECT_EQ(cf.nFontType, 0);
  EXPECT_EQ(cf.nSizeMin, 0);
  EXPECT_EQ(cf.nSizeMax, 0);
  LOGFONTA zero = {};
  EXPECT_EQ(std::memcmp(&g_dialog.seenFont, &zero, sizeof zero), 0)
      << "no face or size preselected";
}

TEST(Fonts, TheDialogsChoiceComesBackInPoints) {
  ASSERT_EQ(ScreenDpi(), 96) << "the sizes below are for a 96-dpi display";
  struct Case {
    int32_t result;
    const char* face;
    LONG height, weight;
    BYTE italic, underline;
    Value expected;
  };
  const Case cases[] = {
      {0, "Tahoma", -13, 400, 0, 0, Value{0, 0, 0, 0, 0}},            // cancelled or failed
      {1, "Tahoma", -13, 400, 0, 0, Value{"Tahoma", 10, 400, 0, 0}},  // 9.75 points
      {1, "Courier New", -15, 700, 1, 1, Value{"Courier New", 12, 700, 1, 1}},  // 11.25
      {1, "Tahoma", -16, 400, 0, 1, Value{"Tahoma", 12, 400, 0, 1}},            // exactly 12
      {1, "Tahoma", 16, 400, 0, 0, Value{"Tahoma", -12, 400, 0, 0}},            // a cell height
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height));
    DialogScript script;
    script.result = c.result;
    script.height = c.height;
    script.weight = c.weight;
    script.italic = c.italic;
    script.underline = c.underline;
    std::strcpy(script.face, c.face);
    Value got = RunDialog(script);
    EXPECT_TRUE(got == c.expected);
    ASSERT_EQ(got.list().size(), 5u);
    EXPECT_EQ(got.list()[0].kind(), c.result ? Value::Kind::Text : Value::Kind::Int);
  }
}

TEST(Fonts, AFaceNameFillingItsWholeFieldIsReadNoFurther) {
  DialogScript script;
  script.result = 1;
  script.height = -13;
  script.weight = 400;
  script.fullFace = true;
  Value got = RunDialog(script);
  ASSERT_EQ(got.list().size(), 5u);
  EXPECT_EQ(got.list()[0].as_text(), std::string(LF_FACESIZE, 'A'));
  EXPECT_TRUE(got.list()[1] == Value(10));
}
