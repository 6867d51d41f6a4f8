// Reading the gadget's pictures back: a memory bitmap, the screen through
// GDI, and the X server's own screen grab; finding a pupil in them.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/platform.h"

namespace eyetest {

// A picture as COLORREF values (0x00BBGGRR), row by row from the top.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFF;
    return pixels[static_cast<size_t>(y) * width + x];
  }
};

inline uint32_t FromBgra(uint32_t bgra) {
  uint32_t b = bgra & 0xFF, g = (bgra >> 8) & 0xFF, r = (bgra >> 16) & 0xFF;
  return r | (g << 8) | (b << 16);
}

// The pixels of a bitmap that no device context holds selected.
inline Picture ReadBitmap(uint32_t bitmap, int width, int height) {
  Picture p;
  p.width = width;
  p.height = height;
  p.pixels.assign(static_cast<size_t>(width) * height, 0);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;  // top-down
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  HDC screen = ::GetDC(nullptr);
  ::GetDIBits(screen, reinterpret_cast<HBITMAP>(static_cast<uintptr_t>(bitmap)), 0, height,
              p.pixels.data(), &bi, DIB_RGB_COLORS);
  ::ReleaseDC(nullptr, screen);
  for (uint32_t& v : p.pixels) v = FromBgra(v);
  return p;
}

// A part of what a device context shows, copied with BitBlt.
inline Picture ReadDC(HDC source, int x, int y, int width, int height) {
  Picture p;
  p.width = width;
  p.height = height;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = ::CreateDIBSection(source, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC mem = ::CreateCompatibleDC(source);
  HGDIOBJ old = ::SelectObject(mem, dib);
  ::BitBlt(mem, 0, 0, width, height, source, x, y, SRCCOPY);
  ::GdiFlush();
  const uint32_t* src = static_cast<const uint32_t*>(bits);
  p.pixels.assign(src, src + static_cast<size_t>(width) * height);
  ::SelectObject(mem, old);
  ::DeleteDC(mem);
  ::DeleteObject(dib);
  for (uint32_t& v : p.pixels) v = FromBgra(v);
  return p;
}

// The screen as GDI reads it (the desktop's device context).
inline Picture ReadScreenGdi(int x, int y, int width, int height) {
  HDC screen = ::GetDC(nullptr);
  Picture p = ReadDC(screen, x, y, width, height);
  ::ReleaseDC(nullptr, screen);
  return p;
}

// Runs a command of the Linux host through its shell and gives back what it
// wrote to standard output. Wine starts native programs without a process
// that can be waited for, so the command's output goes to a temporary file
// that is renamed when the command is done, and that name is waited for.
inline std::string HostCommandOutput(const std::string& command, DWORD timeout_ms = 20000) {
  static int serial = 0;
  char base[96];
  std::snprintf(base, sizeof base, "/tmp/pravel-host-%lu-%d",
                static_cast<unsigned long>(::GetCurrentProcessId()), ++serial);
  std::string done = std::string(base) + ".out";
  std::string cmd =
      "Z:\\bin\\sh -c \"" + command + " > " + base + ".part; mv " + base + ".part " + done + "\"";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!::CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi))
    return "";
  ::CloseHandle(pi.hThread);
  ::CloseHandle(pi.hProcess);
  std::string dos = "Z:" + done;
  for (char& c : dos)
    if (c == '/') c = '\\';
  std::string out;
  for (DWORD waited = 0; waited < timeout_ms; waited += 20) {
    FILE* f = std::fopen(dos.c_str(), "rb");
    if (f) {
      char buf[65536];
      size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
      std::fclose(f);
      ::DeleteFileA(dos.c_str());
      return out;
    }
    ::Sleep(20);
  }
  return out;
}

// Gives the X server's root window a solid colour (0x00BBGGRR).
inline bool SetRootColour(uint32_t colour) {
  char cmd[128];
  std::snprintf(cmd, sizeof cmd, "/usr/bin/xsetroot -solid '#%02x%02x%02x' && echo done",
                colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  return HostCommandOutput(cmd).find("done") != std::string::npos;
}

// A part of the screen as the X server shows it, grabbed by ImageMagick's
// import from the root window (what a user sees, the colour key included).
inline Picture GrabScreenX(int x, int y, int width, int height) {
  Picture p;
  char cmd[160];
  std::snprintf(cmd, sizeof cmd,
                "/usr/bin/import -window root -crop %dx%d+%d+%d +repage -depth 8 ppm:-", width,
                height, x, y);
  std::string ppm = HostCommandOutput(cmd);
  int w = 0, h = 0, maxval = 0, header = 0;
  if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &w, &h, &maxval, &header) != 3 || maxval != 255)
    return p;
  size_t start = static_cast<size_t>(header) + 1;  // the one blank after the header
  if (ppm.size() < start + static_cast<size_t>(w) * h * 3) return p;
  const unsigned char* rgb = reinterpret_cast<const unsigned char*>(ppm.data()) + start;
  p.width = w;
  p.height = h;
  p.pixels.resize(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < p.pixels.size(); ++i)
    p.pixels[i] = rgb[3 * i] | (rgb[3 * i + 1] << 8) | (rgb[3 * i + 2] << 16);
  return p;
}

struct Centroid {
  double x = 0, y = 0;
  int count = 0;
};

// The centre of the pixels of one colour inside a circle: the pupil, when the
// circle lies inside the eyeball's outline.
inline Centroid CentreOfColour(const Picture& p, uint32_t colour, double cx, double cy,
                               double radius) {
  Centroid c;
  double sx = 0, sy = 0;
  for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius) + 1; ++y) {
    for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius) + 1; ++x) {
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > radius * radius) continue;
      if (p.at(x, y) != colour) continue;
      sx += x;
      sy += y;
      ++c.count;
    }
  }
  if (c.count) {
    c.x = sx / c.count;
    c.y = sy / c.count;
  }
  return c;
}

}  // namespace eyetest
