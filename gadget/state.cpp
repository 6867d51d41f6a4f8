// The gadget's process-wide state, with its set-up values.
#include "gadget.h"

namespace pravel {

int32_t left_ball_y = 200, right_ball_y = 200;
int32_t pupil_orbit = 96;
int32_t left_eye_x = 200, left_eye_y = 200, right_eye_x = 600, right_eye_y = 200;
std::vector<double> sin_table, cos_table;
double left_angle = 0, right_angle = 0;
MouseInfo mouse_info;
uint32_t framed_style = 0, frameless_style = 0;
uint32_t eye_bitmap = 0;
uint32_t popup_menu = 0;

}  // namespace pravel
