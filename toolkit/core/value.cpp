#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "corvix.h"

namespace corvix {

bool Value::is_whole() const {
  if (is_int()) return true;
  if (!is_real()) return false;
  double real = std::get<double>(payload_);
  return std::isfinite(real) && std::trunc(real) == real;
}

int64_t Value::as_int() const {
  switch (kind()) {
    case Kind::Int:
      return std::get<int64_t>(payload_);
    case Kind::Real: {
      double real = std::get<double>(payload_);
      if (!std::isfinite(real)) return 0;
      // Past the ends of the 64-bit range the number is held at the end.
      if (real >= 9223372036854775808.0) return INT64_MAX;
      if (real <= -9223372036854775808.0) return INT64_MIN;
      return static_cast<int64_t>(std::trunc(real));
    }
    default:
      return 0;
  }
}

double Value::as_real() const {
  switch (kind()) {
    case Kind::Int:
      return static_cast<double>(std::get<int64_t>(payload_));
    case Kind::Real:
      return std::get<double>(payload_);
    default:
      return 0;
  }
}

std::string Value::as_text() const {
  switch (kind()) {
    case Kind::Text:
      return text();
    case Kind::Int:
      return std::to_string(std::get<int64_t>(payload_));
    case Kind::Real: {
      if (is_whole()) {
        // as_int holds a number beyond the 64-bit range at an end of it; the
        // text keeps the number's own digits.
        const double real = std::get<double>(payload_);
        if (real > -9223372036854775808.0 && real < 9223372036854775808.0)
          return std::to_string(as_int());
        char digits[400];  // a double has at most 309 digits before the point
        std::snprintf(digits, sizeof digits, "%.0f", real);
        return digits;
      }
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.10g", std::get<double>(payload_));
      return buf;
    }
    case Kind::List: {
      std::string s;
      s.reserve(list().size());
      for (const Value& v : list()) s.push_back(static_cast<char>(v.as_int()));
      return s;
    }
  }
  return {};
}

std::vector<Value> Value::items() const {
  switch (kind()) {
    case Kind::List:
      return list();
    case Kind::Text: {
      std::vector<Value> out;
      out.reserve(text().size());
      for (unsigned char c : text()) out.emplace_back(static_cast<int>(c));
      return out;
    }
    default:
      return {*this};
  }
}

const std::vector<Value>& Value::list() const {
  static const std::vector<Value> none;
  const std::vector<Value>* held = std::get_if<std::vector<Value>>(&payload_);
  return held ? *held : none;
}

const std::string& Value::text() const {
  static const std::string none;
  const std::string* held = std::get_if<std::string>(&payload_);
  return held ? *held : none;
}

bool Value::operator==(const Value& other) const {
  if (is_number() && other.is_number()) return as_real() == other.as_real();
  if (IsString(*this) && IsString(other)) return as_text() == other.as_text();
  if (kind() != other.kind()) return false;
  return list() == other.list();
}

int32_t IsString(const Value& v) {
  if (v.is_text()) return 1;
  if (!v.is_list()) return 0;
  for (const Value& e : v.list()) {
    if (!e.is_number()) return 0;
  }
  return 1;
}

uint32_t LoWord(uint32_t v) { return v & 0xFFFFu; }
uint32_t HiWord(uint32_t v) { return (v >> 16) & 0xFFFFu; }

// A text is a list of character codes, so its codes are or-ed too.
uint32_t or_flags(const Value& flags) {
  if (flags.is_number()) return flags.as_u32();
  uint32_t r = 0;
  for (const Value& f : flags.items()) r |= or_flags(f);
  return r;
}

}  // namespace corvix
