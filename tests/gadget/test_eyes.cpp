// The arithmetic of the eyes on its own: eye centres, pupil angles and their
// clamps, pupil centres in the bitmap, and the click point of the menu.
#include <gtest/gtest.h>

#include <cmath>

#include "gadget.h"

using namespace pravel;
using corvix::Rect;

namespace {

// The tables and the orbit that the gadget's own set-up makes, run once. It
// also makes the gadget's window, which these tests do not need.
void FillTables() {
  static bool done = false;
  if (done) return;
  done = true;
  gadget_setup();
}

// The frameless 400 x 200 window at (1520, 0).
const Rect kFramelessWindow{1520, 0, 1920, 200};
const Rect kClient{0, 0, 400, 200};

}  // namespace

TEST(EyeCentres, FramelessWindowAtTheTopRight) {
  EyeCentres e = EyeCentresOnScreen(kFramelessWindow, kClient);
  EXPECT_EQ(e.left_x, 1620);
  EXPECT_EQ(e.left_y, 100);
  EXPECT_EQ(e.right_x, 1820);
  EXPECT_EQ(e.right_y, 100);
}

TEST(EyeCentres, FrameMovesThemBySideBorderAndCaption) {
  struct Case {
    Rect window, client;
    int32_t ox, oy, left_x, right_x, y;
  } cases[] = {
      // 8-pixel sides, 31-pixel caption and top frame: outer 416 x 239.
      {{1520, 0, 1936, 239}, {0, 0, 400, 200}, 1528, 31, 1628, 1828, 131},
      // An odd horizontal excess: the side border is floored.
      {{100, 50, 517, 288}, {0, 0, 400, 200}, 108, 80, 208, 408, 180},
      // A client width not divisible by 4: floor(cw / 4) and floor(3 cw / 4).
      {{0, 0, 402, 201}, {0, 0, 402, 201}, 0, 0, 100, 301, 100},
      // A window on a monitor left of and above the primary one.
      {{-600, -300, -200, -100}, {0, 0, 400, 200}, -600, -300, -500, -300, -200},
  };
  for (const Case& c : cases) {
    ClientOrigin o = ClientOriginOnScreen(c.window, c.client);
    EXPECT_EQ(o.x, c.ox);
    EXPECT_EQ(o.y, c.oy);
    EyeCentres e = EyeCentresOnScreen(c.window, c.client);
    EXPECT_EQ(e.left_x, c.left_x);
    EXPECT_EQ(e.right_x, c.right_x);
    EXPECT_EQ(e.left_y, c.y);
    EXPECT_EQ(e.right_y, c.y);
  }
}

// One table for the direction of the left eye at (1620, 100), before and
// after the clamps, and where the pupil is drawn in the bitmap.
TEST(PupilAngles, DirectionClampAndPupilCentre) {
  FillTables();
  struct Case {
    const char* what;
    int32_t mx, my;
    double angle;    // before the clamps
    double clamped;  // after them
    double tolerance;
    int32_t pupil_x, pupil_y;  // bitmap units, pointer not over the eye
  } cases[] = {
      {"straight below", 1620, 300, 360, 360, 0, 198, 295},
      {"to the right", 1720, 100, 90, 90, 0, 295, 201},
      {"far right", 1900, 100, 90, 90, 0, 295, 201},
      {"straight above", 1620, 0, 180, 180, 0, 201, 104},
      {"to the left", 1520, 100, 270, 270, 0, 104, 198},
      {"up and right at 45 degrees", 1720, 0, 135, 135, 1e-9, 269, 133},
      {"just right of straight below", 1621, 300, 0.2864765, 1, 1e-6, 200, 296},
      {"just left of straight below", 1619, 300, 359.7135235, 359.7135235, 1e-6, 196, 295},
      {"on the centre", 1620, 100, 270, 270, 0, 104, 198},
      {"far left, other monitor", -200, 100, 270, 270, 0, 104, 198},
      {"far left of the screen", 0, 100, 270, 270, 0, 104, 198},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double a = PupilAngle(1620, 100, c.mx, c.my);
    if (c.tolerance == 0) {
      EXPECT_EQ(a, c.angle);
    } else {
      EXPECT_NEAR(a, c.angle, c.tolerance);
    }
    EXPECT_GE(a, 0);
    EXPECT_LE(a, 360);
    Angles clamped = ClampAngles(Angles{a, a});
    if (c.tolerance == 0 || c.clamped == 1) {
      EXPECT_EQ(clamped.left, c.clamped);
      EXPECT_EQ(clamped.right, c.clamped);
    } else {
      EXPECT_NEAR(clamped.left, c.clamped, c.tolerance);
      EXPECT_NEAR(clamped.right, c.clamped, c.tolerance);
    }
    Point p = PupilCentre(1620, 100, c.mx, c.my, clamped.left, 200, 200, 0.5, 0.5, 0, 0);
    if (c.mx == 1620 && c.my == 100) continue;  // over the eye: see below
    EXPECT_EQ(p.x, c.pupil_x);
    EXPECT_EQ(p.y, c.pupil_y);
  }
}

TEST(PupilAngles, ClampsAreStrictAndInOrder) {
  struct Case {
    double left, right, want_left, want_right;
  } cases[] = {
      {360, 360, 360, 360},      // strict: 360 stays
      {1, 1, 1, 1},              // strict: 1 stays
      {0, 0, 1, 1},              // below 1
      {0.999, 360.001, 1, 361},  // just outside on both sides
      {360.5, 0.5, 361, 1},      // each eye clamped its own way
      {180, 90, 180, 90},        // inside: unchanged
  };
  for (const Case& c : cases) {
    Angles a = ClampAngles(Angles{c.left, c.right});
    EXPECT_EQ(a.left, c.want_left);
    EXPECT_EQ(a.right, c.want_right);
  }
}

TEST(PupilAngles, RightEyeSeesThePointerFromItsOwnCentre) {
  // The pointer between the eyes: the left eye looks right, the right eye left.
  EXPECT_EQ(PupilAngle(1620, 100, 1720, 100), 90);
  EXPECT_EQ(PupilAngle(1820, 100, 1720, 100), 270);
  // Straight below the right eye.
  EXPECT_EQ(PupilAngle(1820, 100, 1820, 1079), 360);
}

TEST(PupilCentres, OverTheEyeThePupilSitsUnderThePointer) {
  FillTables();
  struct Case {
    int32_t mx, my;   // pointer on the screen
    uint32_t cx, cy;  // the same point in client coordinates
    bool over;
    int32_t pupil_x, pupil_y;  // when over the eye
  } cases[] = {
      {1630, 100, 110, 100, true, 220, 200},  // 10 right of the centre
      {1620, 100, 100, 100, true, 200, 200},  // on the centre
      {1667, 147, 147, 147, true, 294, 294},  // 47 off on both axes: inside
      {1668, 100, 148, 100, false, 0, 0},     // exactly 48 right: outside
      {1572, 100, 52, 100, false, 0, 0},      // exactly 48 left: outside
      {1620, 148, 100, 148, false, 0, 0},     // exactly 48 below: outside
      {1620, 52, 100, 52, false, 0, 0},       // exactly 48 above: outside
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PointerOverEye(1620, 100, c.mx, c.my, 0.5, 0.5), c.over) << c.mx << "," << c.my;
    if (!c.over) continue;
    Point p = PupilCentre(1620, 100, c.mx, c.my, 270, 200, 200, 0.5, 0.5, c.cx, c.cy);
    EXPECT_EQ(p.x, c.pupil_x);
    EXPECT_EQ(p.y, c.pupil_y);
  }
}

TEST(PupilCentres, AMinimisedWindowNeverHasThePointerOverAnEye) {
  FillTables();
  // Scales 0: the first two tests (or the last two) cannot both hold, so no
  // division by the scale happens.
  EXPECT_FALSE(PointerOverEye(0, 0, 0, 0, 0, 0));
  EXPECT_FALSE(PointerOverEye(-32000, -32000, -32000, -32000, 0, 0));
  Point p = PupilCentre(0, 0, 0, 0, 270, 200, 200, 0, 0, 5, 5);
  EXPECT_EQ(p.x, 104);
  EXPECT_EQ(p.y, 198);
}

TEST(PupilCentres, FullSizeClientCountsOverTheEyeWithin96Pixels) {
  FillTables();
  EXPECT_TRUE(PointerOverEye(200, 200, 295, 200, 1, 1));
  EXPECT_FALSE(PointerOverEye(200, 200, 296, 200, 1, 1));
  Point p = PupilCentre(200, 200, 250, 220, 90, 200, 200, 1, 1, 250, 220);
  EXPECT_EQ(p.x, 250);
  EXPECT_EQ(p.y, 220);
}

TEST(MenuPoint, ClientPointToScreenPoint) {
  struct Case {
    Rect window, client;
    uint32_t x, y;
    int32_t sx, sy;
  } cases[] = {
      {kFramelessWindow, kClient, 10, 20, 1530, 20},
      {{1520, 0, 1936, 239}, kClient, 10, 20, 1538, 51},
      {{1520, 0, 1920, 200}, kClient, 0, 0, 1520, 0},
  };
  for (const Case& c : cases) {
    Point p = ClientToScreenPoint(c.window, c.client, c.x, c.y);
    EXPECT_EQ(p.x, c.sx);
    EXPECT_EQ(p.y, c.sy);
  }
}

TEST(Tables, TableEntriesOutsideTheTableAreZero) {
  FillTables();
  EXPECT_EQ(TableEntry(sin_table, 0), 0);
  EXPECT_EQ(TableEntry(sin_table, 362), 0);
  EXPECT_EQ(TableEntry(cos_table, 1), 1);
  EXPECT_EQ(TableEntry(cos_table, 361), 1);
}
