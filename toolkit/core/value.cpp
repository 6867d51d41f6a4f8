#include <cmath>
#include <cstdint>
#include <cstdio>

#include "corvix.h"

namespace corvix {

bool Value::is_whole() const {
  if (kind_ == Kind::Int) return true;
  return kind_ == Kind::Real && std::isfinite(real_) && std::trunc(real_) == real_;
}

int64_t Value::as_int() const {
  switch (kind_) {
    case Kind::Int:
      return int_;
    case Kind::Real:
      if (!std::isfinite(real_)) return 0;
      // Past the ends of the 64-bit range the number is held at the end.
      if (real_ >= 9223372036854775808.0) return INT64_MAX;
      if (real_ <= -9223372036854775808.0) return INT64_MIN;
      return static_cast<int64_t>(std::trunc(real_));
    default:
      return 0;
  }
}

double Value::as_real() const {
  switch (kind_) {
    case Kind::Int:
      return static_cast<double>(int_);
    case Kind::Real:
      return real_;
    default:
      return 0;
  }
}

std::string Value::as_text() const {
  switch (kind_) {
    case Kind::Text:
      return text_;
    case Kind::Int:
      return std::to_string(int_);
    case Kind::Real: {
      if (is_whole()) return std::to_string(as_int());
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.10g", real_);
      return buf;
    }
    case Kind::List: {
      std::string s;
      s.reserve(list_.size());
      for (const Value& v : list_) s.push_back(static_cast<char>(v.as_int()));
      return s;
    }
  }
  return {};
}

std::vector<Value> Value::items() const {
  switch (kind_) {
    case Kind::List:
      return list_;
    case Kind::Text: {
      std::vector<Value> out;
      out.reserve(text_.size());
      for (unsigned char c : text_) out.emplace_back(static_cast<int>(c));
      return out;
    }
    default:
      return {*this};
  }
}

bool Value::operator==(const Value& other) const {
  if (is_number() && other.is_number()) return as_real() == other.as_real();
  if (IsString(*this) && IsString(other)) return as_text() == other.as_text();
  if (kind_ != other.kind_) return false;
  return list_ == other.list_;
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
