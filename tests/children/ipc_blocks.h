// Blocks of bytes for the string-message tests, made the same way by the
// sending child program and by the receiving test from a seed and an index.
#pragma once

#include <cstdint>
#include <string>

namespace ipcblocks {

constexpr uint32_t kMagic = 0x4B454C53;  // "KELS"

struct Block {
  uint32_t kind;      // dwData
  std::string bytes;  // exactly cbData bytes, not necessarily ending in a zero
};

inline uint32_t Next(uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}

// Sizes cluster round the 8191-byte limit, with small and large ones besides;
// one block in ten has another kind than the string magic.
inline Block MakeBlock(uint32_t seed, uint32_t index) {
  uint32_t s = seed * 2654435761u + index * 40503u + 1;
  if (s == 0) s = 1;
  for (int i = 0; i < 4; ++i) Next(s);
  uint32_t pick = Next(s) % 10;
  size_t size;
  if (pick < 3)
    size = Next(s) % 65;
  else if (pick < 6)
    size = 8187 + Next(s) % 9;  // 8187 .. 8195
  else
    size = Next(s) % 20001;
  uint32_t kind = (Next(s) % 10 == 0) ? Next(s) : kMagic;
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(Next(s));
  return {kind, bytes};
}

// The receiver's answer: 1 for a string that fits, 0 for a block too long
// for the buffer, and the default procedure's 0 for any other kind.
inline int32_t ExpectedAnswer(const Block& b) {
  return b.kind == kMagic && b.bytes.size() <= 8191 ? 1 : 0;
}

// The i-th string of a sender named by one letter: "<tag>:<i>:" and a filler
// of 0 to 199 letters that depend on both, so that a receiver can tell a
// string that is lost, repeated, out of order or damaged.
inline std::string NumberedText(char tag, uint32_t i) {
  std::string s = std::string(1, tag) + ":" + std::to_string(i) + ":";
  uint32_t n = (i * 37u + static_cast<uint8_t>(tag)) % 200u;
  for (uint32_t k = 0; k < n; ++k) s.push_back(static_cast<char>('a' + (i + k * 7u) % 26u));
  return s;
}

// The tag and number of a text that NumberedText made; false for any other.
inline bool ParseNumberedText(const std::string& s, char& tag, uint32_t& i) {
  if (s.size() < 4 || s[1] != ':') return false;
  size_t colon = s.find(':', 2);
  if (colon == std::string::npos || colon == 2) return false;
  i = 0;
  for (size_t k = 2; k < colon; ++k) {
    if (s[k] < '0' || s[k] > '9') return false;
    i = i * 10 + static_cast<uint32_t>(s[k] - '0');
  }
  tag = s[0];
  return s == NumberedText(tag, i);
}

}  // namespace ipcblocks
