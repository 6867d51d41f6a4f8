// Whole-number arithmetic that several parts share (internal.h).
#include <cmath>
#include <cstdint>

#include "core/internal.h"

namespace corvix {

int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

int32_t Saturate32(int64_t v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

int32_t TruncSaturate32(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

bool InInt32Range(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }
bool InInt32Range(double v) { return v >= -2147483648.0 && v <= 2147483647.0; }

}  // namespace corvix
