// Picture, icon and cursor files written byte by byte, for the tests and the
// benchmarks that load images from files.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace testsupport {

inline void Put16(std::string& s, uint16_t v) { s.append(reinterpret_cast<const char*>(&v), 2); }
inline void Put32(std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); }

// A BITMAPINFOHEADER with no compression and no palette.
inline std::string InfoHeader(int w, int h, int bits, uint32_t imageSize) {
  std::string s;
  Put32(s, 40);
  Put32(s, static_cast<uint32_t>(w));
  Put32(s, static_cast<uint32_t>(h));
  Put16(s, 1);
  Put16(s, static_cast<uint16_t>(bits));
  Put32(s, 0);
  Put32(s, imageSize);
  for (int i = 0; i < 4; ++i) Put32(s, 0);
  return s;
}

// A .bmp file of w by h pixels, 24 bits each, whose colour at (x, y), y from
// the top, is pixel(x, y) as a COLORREF.
inline std::string BmpFile(int w, int h, const std::function<uint32_t(int, int)>& pixel) {
  const int rowBytes = (w * 3 + 3) & ~3;
  std::string data;
  for (int y = h - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < w; ++x) {
      uint32_t c = pixel(x, y);
      row += static_cast<char>(GetBValue(c));
      row += static_cast<char>(GetGValue(c));
      row += static_cast<char>(GetRValue(c));
    }
    row.resize(static_cast<size_t>(rowBytes), '\0');
    data += row;
  }
  std::string info = InfoHeader(w, h, 24, static_cast<uint32_t>(data.size()));
  std::string s = "BM";
  Put32(s, static_cast<uint32_t>(14 + info.size() + data.size()));
  Put32(s, 0);
  Put32(s, static_cast<uint32_t>(14 + info.size()));
  return s + info + data;
}

// An icon (type 1) or cursor (type 2) file with one square 32-bit image:
// red left half, blue right half.
inline std::string IconFile(int type, int size) {
  std::string pixels;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) Put32(pixels, x < size / 2 ? 0xFFFF0000u : 0xFF0000FFu);
  const int maskRow = ((size + 31) / 32) * 4;
  std::string mask(static_cast<size_t>(maskRow) * size, '\0');
  std::string image =
      InfoHeader(size, size * 2, 32, static_cast<uint32_t>(pixels.size() + mask.size())) + pixels +
      mask;
  std::string s;
  Put16(s, 0);
  Put16(s, static_cast<uint16_t>(type));
  Put16(s, 1);
  s += static_cast<char>(size);
  s += static_cast<char>(size);
  s += '\0';
  s += '\0';
  Put16(s, type == 2 ? 3 : 1);   // cursor: hot spot x; icon: planes
  Put16(s, type == 2 ? 5 : 32);  // cursor: hot spot y; icon: bits
  Put32(s, static_cast<uint32_t>(image.size()));
  Put32(s, 22);
  return s + image;
}

// Writes the bytes to a file of that name in the temporary folder; gives its
// path.
inline std::string TempFile(const std::string& name, const std::string& bytes) {
  char dir[MAX_PATH] = {};
  GetTempPathA(sizeof dir, dir);
  std::string path = std::string(dir) + name;
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return path;
}

}  // namespace testsupport
