// The gadget: its set-up, the pointer reading, the frame drawing, and the
// handlers of the timer, the right-click menu and the window's close.
#include "gadget.h"

#include <cmath>

#include "cursor_binding.h"

namespace pravel {

using namespace corvix;

namespace {

constexpr double kPi = 3.14159265358979323846;

constexpr uint32_t WS_OVERLAPPEDWINDOW_ = 0x00CF0000, WS_SYSMENU_ = 0x00080000,
                   WS_MINIMIZEBOX_ = 0x00020000, WS_BORDER_ = 0x00800000, WS_VISIBLE_ = 0x10000000,
                   WS_POPUP_ = 0x80000000;
constexpr int32_t SW_MINIMIZE_ = 6, SW_RESTORE_ = 9;
constexpr int32_t GWL_STYLE_ = -16;

// Minimises the window, gives it the new style, restores it and sizes it so
// that its client area is width x height again.
void ChangeFrame(uint32_t style, int32_t width, int32_t height) {
  corvix::ShowWindow(MainWindow, SW_MINIMIZE_);
  corvix::SetWindowLong(MainWindow, GWL_STYLE_, style);
  corvix::ShowWindow(MainWindow, SW_RESTORE_);
  SetClientRect(MainWindow, width, height);
}

}  // namespace

void gadget_setup() {
  // 1, 2: the eyeballs and the eye centres.
  left_ball_y = 200;
  right_ball_y = 200;
  pupil_orbit = static_cast<int32_t>(std::floor(0.6 * 160));
  left_eye_x = 200;
  left_eye_y = 200;
  right_eye_x = 600;
  right_eye_y = 200;
  // 3: empty tables and angles.
  sin_table.assign(361, 0.0);
  cos_table.assign(361, 0.0);
  left_angle = 0;
  right_angle = 0;
  // 4: the pointer reading.
  BindCursorPos();
  // 5: the two window styles.
  framed_style = WS_OVERLAPPEDWINDOW_ | WS_SYSMENU_ | WS_MINIMIZEBOX_ | WS_BORDER_ | WS_VISIBLE_;
  frameless_style = WS_POPUP_ | WS_VISIBLE_;
  // 6: entry d + 1 holds the sine and cosine of d degrees.
  for (int d = 0; d <= 360; ++d) {
    sin_table[d] = std::sin(d * kPi / 180);
    cos_table[d] = std::cos(d * kPi / 180);
  }
  // 7: the off-screen bitmap, compatible with the screen (no window yet).
  eye_bitmap = NewMB(kBitmapWidth, kBitmapHeight);
  // 8: the right-click menu; the window starts without a frame.
  popup_menu = corvix::CreatePopupMenu();
  AppendTextItem(popup_menu, kShowFrameItem,
                 Value{"Show Windowframe", "Hide Windowframe", "Minimize", "--", "Exit"});
  EnableItem(popup_menu, kHideFrameItem, 0);
  // 9: a frameless pop-up, on top, whose close becomes an event.
  WindowType = WindowPopup;
  WindowTopMost = 1;
  CloseAsEvent = 1;
  // 10: the window at the top-right corner of the primary screen.
  Window("Pravel", ScreenWidth() - kClientWidth, 0, kClientWidth, kClientHeight);
  // 11: its client size, black as the transparent colour key, and its icon.
  SetClientRect(MainWindow, kClientWidth, kClientHeight);
  SetOpacityRGB(MainWindow, 0);
  SetIconFR("ICONA", 0);
}

MouseInfo GetMouseInfo() {
  // The POINT record: x and y as signed 32-bit words, both 0 until filled.
  int32_t point[2] = {0, 0};
  MouseInfo m;
  m.ok = cursor_pos_binding(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(point)));
  m.x = point[0];
  m.y = point[1];
  return m;
}

void get_absolute_ommo() {
  Rect wr = GetWindowRect(MainWindow);
  Rect cr = GetClientRect(MainWindow);
  mouse_info = GetMouseInfo();
  EyeCentres e = EyeCentresOnScreen(wr, cr);
  left_eye_x = e.left_x;
  left_eye_y = e.left_y;
  right_eye_x = e.right_x;
  right_eye_y = e.right_y;
  left_angle = PupilAngle(left_eye_x, left_eye_y, mouse_info.x, mouse_info.y);
  right_angle = PupilAngle(right_eye_x, right_eye_y, mouse_info.x, mouse_info.y);
}

void ontime() {
  get_absolute_ommo();
  Angles a = ClampAngles(Angles{left_angle, right_angle});
  left_angle = a.left;
  right_angle = a.right;
  Paintit();
}

void Paintit() {
  Rect cr = GetClientRect(MainWindow);
  int32_t cw = cr.right, ch = cr.bottom;
  double xs = cw / 800.0, ys = ch / 400.0;
  SetWinTimer(0, kTimerId);
  SetCanvas(eye_bitmap);
  // The whole bitmap black, that is transparent on the screen.
  SetPenColor(0);
  DrawRectangle(0, 0, kBitmapWidth, kBitmapHeight, 1);
  // Two white eyeballs with a thick outline in colour 1, which looks black
  // but is not the colour key.
  SetPenSize(20);
  SetPenCol(1);
  SetBrushCol(0xFFFFFF);
  DrawCircle(kLeftBallX, left_ball_y, kBallRadius, 1);
  DrawCircle(kRightBallX, right_ball_y, kBallRadius, 1);
  // The pupils in colour 1.
  SetPenColor(1);
  Point left = PupilCentre(left_eye_x, left_eye_y, mouse_info.x, mouse_info.y, left_angle,
                           kLeftBallX, left_ball_y, xs, ys, EventMouseX, EventMouseY);
  DrawCircle(left.x, left.y, kPupilRadius, 1);
  Point right = PupilCentre(right_eye_x, right_eye_y, mouse_info.x, mouse_info.y, right_angle,
                            kRightBallX, right_ball_y, xs, ys, EventMouseX, EventMouseY);
  DrawCircle(right.x, right.y, kPupilRadius, 1);
  CopyMBToControl(eye_bitmap, 0, 0, kBitmapWidth, kBitmapHeight, MainWindow, 0, 0, cw, ch);
  SetWinTimer(kTimerPeriod, kTimerId);
}

void RegisterGadgetRoutines() {
  RegisterRoutine("ontime", &ontime);
  RegisterRoutine("showmenue", &showmenue);
  RegisterRoutine("menuehandler", &menuehandler);
  RegisterRoutine("endapp", &endapp);
}

void ConnectGadget() {
  RegisterGadgetRoutines();
  SetHandler(MainWindow, Close, routine_id("endapp"));
  // The source of a Time handler is the timer id.
  SetHandler(kTimerId, Time, routine_id("ontime"));
  SetHandler(MainWindow, RClick, routine_id("showmenue"));
  SetHandler(MainWindow, Menu, routine_id("menuehandler"));
  SetWinTimer(kTimerPeriod, kTimerId);
  // A repaint draws a whole frame too.
  SetDrawingProc(MainWindow, routine_id("ontime"));
}

void gadget_run() {
  ConnectGadget();
  WinMain();
}

void showmenue() {
  Rect wr = GetWindowRect(MainWindow);
  Rect cr = GetClientRect(MainWindow);
  Point p = ClientToScreenPoint(wr, cr, EventMouseX, EventMouseY);
  corvix::TrackPopupMenu(popup_menu, p.x, p.y, MainWindow, 0);
}

void menuehandler() {
  if (EventParam == kExitItem) {
    endapp();
  } else if (EventParam == kHideFrameItem) {
    Rect cr = GetClientRect(MainWindow);  // while the frame is still there
    ChangeFrame(frameless_style, cr.right - cr.left, cr.bottom - cr.top);
    EnableItem(popup_menu, kHideFrameItem, 0);
    EnableItem(popup_menu, kShowFrameItem, 1);
  } else if (EventParam == kShowFrameItem) {
    // Without a frame the window's outer size is its client size.
    Rect wr = GetWindowRect(MainWindow);
    ChangeFrame(framed_style, wr.right - wr.left, wr.bottom - wr.top);
    EnableItem(popup_menu, kShowFrameItem, 0);
    EnableItem(popup_menu, kHideFrameItem, 1);
  } else if (EventParam == kMinimizeItem) {
    corvix::ShowWindow(MainWindow, SW_MINIMIZE_);
  }
}

void endapp() { CloseApp(0); }

}  // namespace pravel
