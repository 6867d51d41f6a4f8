// Counts what exists in this process, whoever made it: GDI objects by type,
// icons and cursors, the thread's windows, and the busy bytes of its heaps.
// Wine's GetGuiResources answers 0, so the objects are found by handle: a GDI
// handle's index is its low 16 bits and a handle of index alone names the
// object whatever its generation; icons and cursors are USER handles, which
// answer GetCursorFrameInfo (another process's answer nothing).
//
// A leak shows as growth between two censuses taken around the second half of
// a loop, after a warm-up has filled whatever caches fill once.
#pragma once

#include <windows.h>

#include <cstdint>
#include <set>
#include <string>

namespace testsupport {

struct Census {
  long pens = 0, brushes = 0, bitmaps = 0, fonts = 0, dcs = 0, regions = 0, other_gdi = 0;
  long icons = 0;    // icons and cursors (USER objects)
  long windows = 0;  // this thread's windows, children included
  long long heap_bytes = 0;

  long gdi() const { return pens + brushes + bitmaps + fonts + dcs + regions + other_gdi; }

  Census operator-(const Census& o) const {
    Census d;
    d.pens = pens - o.pens;
    d.brushes = brushes - o.brushes;
    d.bitmaps = bitmaps - o.bitmaps;
    d.fonts = fonts - o.fonts;
    d.dcs = dcs - o.dcs;
    d.regions = regions - o.regions;
    d.other_gdi = other_gdi - o.other_gdi;
    d.icons = icons - o.icons;
    d.windows = windows - o.windows;
    d.heap_bytes = heap_bytes - o.heap_bytes;
    return d;
  }

  std::string Text() const {
    return "gdi " + std::to_string(gdi()) + " (pens " + std::to_string(pens) + ", brushes " +
           std::to_string(brushes) + ", bitmaps " + std::to_string(bitmaps) + ", fonts " +
           std::to_string(fonts) + ", dcs " + std::to_string(dcs) + "), icons " +
           std::to_string(icons) + ", windows " + std::to_string(windows) + ", heap bytes " +
           std::to_string(heap_bytes);
  }
};

namespace census_detail {

inline BOOL CALLBACK CountChild(HWND, LPARAM counter) {
  ++*reinterpret_cast<long*>(counter);
  return TRUE;
}

inline BOOL CALLBACK CountTopLevel(HWND hwnd, LPARAM counter) {
  ++*reinterpret_cast<long*>(counter);
  EnumChildWindows(hwnd, &CountChild, counter);
  return TRUE;
}

using FrameInfo = HCURSOR(WINAPI*)(HCURSOR, DWORD, DWORD, DWORD*, DWORD*);

inline FrameInfo CursorFrameInfo() {
  static FrameInfo f = reinterpret_cast<FrameInfo>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetCursorFrameInfo")));
  return f;
}

}  // namespace census_detail

// The busy bytes of every heap of the process.
inline long long HeapBusyBytes() {
  HANDLE heaps[64];
  DWORD n = GetProcessHeaps(64, heaps);
  long long total = 0;
  for (DWORD i = 0; i < n && i < 64; ++i) {
    if (!HeapLock(heaps[i])) continue;
    PROCESS_HEAP_ENTRY e = {};
    while (HeapWalk(heaps[i], &e)) {
      if (e.wFlags & PROCESS_HEAP_ENTRY_BUSY) total += e.cbData;
    }
    HeapUnlock(heaps[i]);
  }
  return total;
}

inline Census TakeCensus() {
  Census c;
  for (uintptr_t index = 1; index <= 0xFFFF; ++index) {
    HGDIOBJ h = reinterpret_cast<HGDIOBJ>(index);
    switch (GetObjectType(h)) {
      case 0: break;
      case OBJ_PEN:
      case OBJ_EXTPEN: ++c.pens; break;
      case OBJ_BRUSH: ++c.brushes; break;
      case OBJ_BITMAP: ++c.bitmaps; break;
      case OBJ_FONT: ++c.fonts; break;
      case OBJ_DC:
      case OBJ_MEMDC: ++c.dcs; break;
      case OBJ_REGION: ++c.regions; break;
      default: ++c.other_gdi; break;
    }
  }
  if (census_detail::FrameInfo info = census_detail::CursorFrameInfo()) {
    // Two candidates may name one USER handle; the answer is the whole handle.
    std::set<HCURSOR> icons;
    for (uintptr_t index = 1; index <= 0xFFFF; ++index) {
      DWORD rate = 0, steps = 0;
      if (HCURSOR h = info(reinterpret_cast<HCURSOR>(index), 0, 0, &rate, &steps)) icons.insert(h);
    }
    c.icons = static_cast<long>(icons.size());
  }
  EnumThreadWindows(GetCurrentThreadId(), &census_detail::CountTopLevel,
                    reinterpret_cast<LPARAM>(&c.windows));
  c.heap_bytes = HeapBusyBytes();
  return c;
}

// Runs step `warmUp` times, then `measured` times more, and gives what grew
// over the measured stretch.
template <typename Step>
Census GrowthOver(int warmUp, int measured, Step step) {
  for (int i = 0; i < warmUp; ++i) step();
  Census before = TakeCensus();
  for (int i = 0; i < measured; ++i) step();
  return TakeCensus() - before;
}

}  // namespace testsupport
