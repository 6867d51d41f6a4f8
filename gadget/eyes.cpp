// The arithmetic of the eyes: where the eye centres are on the screen, which
// way each pupil looks, and where it is drawn. No Win32 calls here.
#include <cmath>

#include "gadget.h"

namespace pravel {

namespace {

constexpr double kPi = 3.14159265358979323846;

int32_t FloorToInt(double v) { return static_cast<int32_t>(std::floor(v)); }

}  // namespace

double TableEntry(const std::vector<double>& table, int32_t k) {
  if (k < 1 || static_cast<size_t>(k) > table.size()) return 0;
  return table[static_cast<size_t>(k) - 1];
}

ClientOrigin ClientOriginOnScreen(const corvix::Rect& window, const corvix::Rect& client) {
  int32_t w = window.right - window.left;
  int32_t h = window.bottom - window.top;
  int32_t bx = FloorToInt((w - client.right) / 2.0);
  int32_t by = (h - client.bottom) - bx;
  return ClientOrigin{window.left + bx, window.top + by};
}

EyeCentres EyeCentresOnScreen(const corvix::Rect& window, const corvix::Rect& client) {
  ClientOrigin o = ClientOriginOnScreen(window, client);
  double quarter = client.right / 4.0;
  EyeCentres e;
  e.left_x = o.x + FloorToInt(quarter);
  e.left_y = o.y + FloorToInt(client.bottom / 2.0);
  e.right_x = o.x + FloorToInt(quarter * 3);
  e.right_y = e.left_y;
  return e;
}

double PupilAngle(int32_t ex, int32_t ey, int32_t mx, int32_t my) {
  double dx = static_cast<double>(ex) - mx;
  double dy = static_cast<double>(ey) - my;
  double dist = std::sqrt(dx * dx + dy * dy);
  if (dist == 0) dist = 1;
  double a = std::asin(dy / std::fabs(dist)) * 180.0 / kPi;
  double t = 90 - a;
  return ex < mx ? std::fabs(t - 180) : std::fabs(t + 180);
}

Angles ClampAngles(Angles a) {
  if (a.left > 360) a.left = 361;
  if (a.left < 1) a.left = 1;
  if (a.right < 1) a.right = 1;
  if (a.right > 360) a.right = 361;
  return a;
}

bool PointerOverEye(int32_t ex, int32_t ey, int32_t mx, int32_t my, double xs, double ys) {
  double h = pupil_orbit * xs;
  double v = pupil_orbit * ys;
  // Strict tests in this order; with a zero scale (minimised window) the
  // first two, or the last two, cannot both hold.
  return mx < ex + h && mx > ex - h && my < ey + v && my > ey - v;
}

Point PupilCentre(int32_t ex, int32_t ey, int32_t mx, int32_t my, double angle, int32_t ballX,
                  int32_t ballY, double xs, double ys, uint32_t clientMouseX,
                  uint32_t clientMouseY) {
  if (PointerOverEye(ex, ey, mx, my, xs, ys)) {
    // The pupil sits under the pointer.
    return Point{FloorToInt(clientMouseX / xs), FloorToInt(clientMouseY / ys)};
  }
  int32_t i = static_cast<int32_t>(angle);
  return Point{FloorToInt(ballX + TableEntry(sin_table, i) * pupil_orbit),
               FloorToInt(ballY + TableEntry(cos_table, i) * pupil_orbit)};
}

Point ClientToScreenPoint(const corvix::Rect& window, const corvix::Rect& client, uint32_t clientX,
                          uint32_t clientY) {
  ClientOrigin o = ClientOriginOnScreen(window, client);
  return Point{static_cast<int32_t>(clientX) + o.x, static_cast<int32_t>(clientY) + o.y};
}

}  // namespace pravel
