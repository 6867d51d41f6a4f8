// Pravel: two eyeballs that follow the mouse pointer.
#pragma once

#include <cstdint>
#include <vector>

#include "corvix.h"

namespace pravel {

// The program's main routine: the toolkit's start-up, then the gadget.
void ProgramStart(uint32_t instance, uint32_t previous, const char* commandLine, int32_t show);

// ---------------------------------------------------------------------------
// Geometry of the drawing, in units of the 800 x 400 off-screen bitmap
// ---------------------------------------------------------------------------

constexpr int32_t kBitmapWidth = 800, kBitmapHeight = 400;
constexpr int32_t kLeftBallX = 200, kRightBallX = 600;
constexpr int32_t kBallRadius = 160, kPupilRadius = 32;
constexpr int32_t kClientWidth = 400, kClientHeight = 200;
constexpr uint32_t kTimerId = 1, kTimerPeriod = 40;

// Pop-up menu item ids.
constexpr uint32_t kShowFrameItem = 100, kHideFrameItem = 101, kMinimizeItem = 102, kExitItem = 103;

// ---------------------------------------------------------------------------
// The gadget's state
// ---------------------------------------------------------------------------

// One pointer reading: ok is GetCursorPos's result, x and y screen coordinates.
struct MouseInfo {
  int32_t ok = 0, x = 0, y = 0;
};

extern int32_t left_ball_y, right_ball_y;
extern int32_t pupil_orbit;
extern int32_t left_eye_x, left_eye_y, right_eye_x, right_eye_y;
// 361 entries each; entry k (1-based) holds sin or cos of (k - 1) degrees.
extern std::vector<double> sin_table, cos_table;
extern double left_angle, right_angle;
extern MouseInfo mouse_info;
extern uint32_t framed_style, frameless_style;
extern uint32_t eye_bitmap;
extern uint32_t popup_menu;

// Entry k (1 ... 361) of a sine or cosine table.
double TableEntry(const std::vector<double>& table, int32_t k);

// ---------------------------------------------------------------------------
// Pure arithmetic of the eyes
// ---------------------------------------------------------------------------

// Where a window's client area starts on the screen, worked out from its
// window and client rectangles: equal side borders, the rest of the height on
// top (caption and upper frame).
struct ClientOrigin {
  int32_t x = 0, y = 0;
};
ClientOrigin ClientOriginOnScreen(const corvix::Rect& window, const corvix::Rect& client);

// The two eye centres on the screen: a quarter and three quarters of the
// client width, half its height.
struct EyeCentres {
  int32_t left_x = 0, left_y = 0, right_x = 0, right_y = 0;
};
EyeCentres EyeCentresOnScreen(const corvix::Rect& window, const corvix::Rect& client);

// Direction from an eye centre (ex, ey) to the pointer (mx, my) in degrees,
// 0 ... 360: 0 straight below, 90 right, 180 above, 270 left.
double PupilAngle(int32_t ex, int32_t ey, int32_t mx, int32_t my);

// The clamps that keep both angles inside the tables (1 ... 361).
struct Angles {
  double left = 0, right = 0;
};
Angles ClampAngles(Angles a);

// The pupil centre of one eye in bitmap units. (ex, ey) is the eye centre on
// the screen, (mx, my) the pointer, ballX and ballY the eyeball centre in the
// bitmap, xs and ys the bitmap-to-client scales, (clientMouseX, clientMouseY)
// the last mouse position in client coordinates.
struct Point {
  int32_t x = 0, y = 0;
};
bool PointerOverEye(int32_t ex, int32_t ey, int32_t mx, int32_t my, double xs, double ys);
Point PupilCentre(int32_t ex, int32_t ey, int32_t mx, int32_t my, double angle, int32_t ballX,
                  int32_t ballY, double xs, double ys, uint32_t clientMouseX,
                  uint32_t clientMouseY);

// A client point of the window (clientX, clientY) as a screen point.
Point ClientToScreenPoint(const corvix::Rect& window, const corvix::Rect& client, uint32_t clientX,
                          uint32_t clientY);

// ---------------------------------------------------------------------------
// The gadget's routines
// ---------------------------------------------------------------------------

void gadget_setup();
// Binds GetCursorPos from user32 into the gadget's own binding (-1 when
// missing; cursor_binding.h).
void BindCursorPos();
MouseInfo GetMouseInfo();
void get_absolute_ommo();
void ontime();
void Paintit();
// Enters the gadget's routines in the toolkit's routine table.
void RegisterGadgetRoutines();
// Everything gadget_run does before it enters the event loop: the routines,
// the four handlers, timer 1 and the drawing procedure.
void ConnectGadget();
void gadget_run();
void showmenue();
void menuehandler();
void endapp();

}  // namespace pravel
