// Helpers shared by the drawing tests: real windows to draw on, a recording
// message box, slot swapping and the shared state guard.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bindings.h"
#include "core/platform.h"
#include "corvix.h"
#include "fixtures.h"
#include "state_guard.h"

namespace drawtest {

using testsupport::SlotSwap;
using testsupport::StateGuard;
using testsupport::ToHwnd;
using testsupport::ToNumber;
using testsupport::ToPointer;
// Message boxes are recorded by the shared recorder.
using MessageBoxCall = testsupport::BoxCall;
using MessageBoxRecorder = testsupport::BoxRecorder;
inline std::vector<MessageBoxCall>& MessageBoxCalls() { return testsupport::BoxRecorder::Calls(); }

// Handles every message waiting for this thread.
inline void PumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// A visible pop-up window with a black background and nothing else on it.
// With ownDC its device context keeps its selections between GetDC calls.
// The tests leave their windows to the end of the process: under Wine in
// Xvfb, hiding or destroying a visible window waits 2 s for a window manager
// that is not there.
inline HWND MakeWindow(int x, int y, int w, int h, bool ownDC = false, DWORD style = WS_POPUP) {
  const char* cls = ownDC ? "DrawTestOwnDC" : "DrawTestPlain";
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  if (!GetClassInfoExA(GetModuleHandleA(nullptr), cls, &wc)) {
    wc = {};
    wc.cbSize = sizeof wc;
    wc.style = ownDC ? CS_OWNDC : 0;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = cls;
    RegisterClassExA(&wc);
  }
  HWND hwnd = CreateWindowExA(0, cls, "drawing test", style | WS_VISIBLE, x, y, w, h, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
  PumpMessages();
  return hwnd;
}

// The colour of a window's client pixel, read through its own DC.
inline uint32_t WindowPixel(HWND hwnd, int x, int y) {
  HDC dc = GetDC(hwnd);
  uint32_t c = GetPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  return c;
}

// The colour of a bitmap's pixel, read through a DC of the test's own.
inline uint32_t BitmapPixel(uint32_t bitmap, int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, ToPointer<HBITMAP>(bitmap));
  uint32_t c = GetPixel(dc, x, y);
  SelectObject(dc, old);
  DeleteDC(dc);
  return c;
}

// Every pixel of a bitmap as COLORREF values, row by row from the top.
inline std::vector<uint32_t> BitmapPixels(uint32_t bitmap, int w, int h) {
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  HDC dc = GetDC(nullptr);
  GetDIBits(dc, ToPointer<HBITMAP>(bitmap), 0, h, px.data(), &bi, DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  for (uint32_t& p : px) p = ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
  return px;
}

// The memory DC that MemoryBitmapTable lists for a bitmap (the last row).
inline HDC MemoryDCOf(uint32_t bitmap) {
  uint32_t dc = 0;
  for (size_t k = 1; k < corvix::MemoryBitmapTable.size(); ++k) {
    if (corvix::MemoryBitmapTable[k].bitmap == bitmap) dc = corvix::MemoryBitmapTable[k].dc;
  }
  return ToPointer<HDC>(dc);
}

}  // namespace drawtest
