// Counts the GDI objects and device contexts that the toolkit makes and gives
// back through its bindings (Wine's GetGuiResources answers 0, so the count is
// kept here). While a GdiCounter lives, counting functions stand in the slots;
// the real calls still run. One counter at a time.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/bindings.h"

namespace testsupport {

struct GdiCounts {
  // Pens, brushes, bitmaps and fonts made (non-zero handles), deleted with
  // success, and deletions that failed.
  long objects_made = 0, objects_deleted = 0, delete_failures = 0;
  // Memory DCs made and deleted; window DCs taken and given back.
  long dcs_made = 0, dcs_deleted = 0, dcs_taken = 0, dcs_given = 0;
  // Objects made while counting and not deleted since.
  std::set<uint32_t> live;
  // What was made, in order: "pen", "brush", "bitmap", "font" or "dc"; kept
  // only when the counter was asked to, since it grows with every object.
  std::vector<std::string> log;

  long created() const { return objects_made + dcs_made; }
  long deleted() const { return objects_deleted + dcs_deleted; }
  long held() const { return created() - deleted(); }
};

class GdiCounter {
 public:
  explicit GdiCounter(bool keepLog = false) {
    counts() = GdiCounts();
    keep_log_ = keepLog;
    auto& b = corvix::Win32Bindings;
    Wrap(b.CreatePen, real_pen_, &CreatePen);
    Wrap(b.CreateSolidBrush, real_brush_, &CreateSolidBrush);
    Wrap(b.CreateCompatibleBitmap, real_bitmap_, &CreateCompatibleBitmap);
    Wrap(b.CreateFontA, real_font_, &CreateFontA);
    Wrap(b.DeleteObject, real_delete_object_, &DeleteObject);
    Wrap(b.CreateCompatibleDC, real_create_dc_, &CreateCompatibleDC);
    Wrap(b.DeleteDC, real_delete_dc_, &DeleteDC);
    Wrap(b.GetDC, real_get_dc_, &GetDC);
    Wrap(b.GetWindowDC, real_get_window_dc_, &GetWindowDC);
    Wrap(b.ReleaseDC, real_release_dc_, &ReleaseDC);
  }
  ~GdiCounter() {
    auto& b = corvix::Win32Bindings;
    b.CreatePen.fn = real_pen_;
    b.CreateSolidBrush.fn = real_brush_;
    b.CreateCompatibleBitmap.fn = real_bitmap_;
    b.CreateFontA.fn = real_font_;
    b.DeleteObject.fn = real_delete_object_;
    b.CreateCompatibleDC.fn = real_create_dc_;
    b.DeleteDC.fn = real_delete_dc_;
    b.GetDC.fn = real_get_dc_;
    b.GetWindowDC.fn = real_get_window_dc_;
    b.ReleaseDC.fn = real_release_dc_;
  }
  GdiCounter(const GdiCounter&) = delete;
  GdiCounter& operator=(const GdiCounter&) = delete;

  static GdiCounts& counts() {
    static GdiCounts c;
    return c;
  }
  long held() const { return counts().held(); }

 private:
  using Bindings = corvix::Win32BindingTable;

  template <typename SlotT>
  static void Wrap(SlotT& slot, typename SlotT::Fn& real, typename SlotT::Fn counting) {
    real = slot.fn;
    slot.fn = counting;
  }

  static uint32_t Object(uint32_t h, const char* what) {
    if (h) {
      ++counts().objects_made;
      counts().live.insert(h);
      if (keep_log_) counts().log.push_back(what);
    }
    return h;
  }

  static uint32_t __stdcall CreatePen(uint32_t s, uint32_t w, uint32_t c) {
    return Object(real_pen_(s, w, c), "pen");
  }
  static uint32_t __stdcall CreateSolidBrush(uint32_t c) {
    return Object(real_brush_(c), "brush");
  }
  static uint32_t __stdcall CreateCompatibleBitmap(uint32_t dc, uint32_t w, uint32_t h) {
    return Object(real_bitmap_(dc, w, h), "bitmap");
  }
  static uint32_t __stdcall CreateFontA(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e,
                                        uint32_t f, uint32_t g, uint32_t h, uint32_t i, uint32_t j,
                                        uint32_t k, uint32_t l, uint32_t m, uint32_t n) {
    return Object(real_font_(a, b, c, d, e, f, g, h, i, j, k, l, m, n), "font");
  }
  static int32_t __stdcall DeleteObject(uint32_t h) {
    int32_t ok = real_delete_object_(h);
    if (ok) {
      ++counts().objects_deleted;
      counts().live.erase(h);
    } else {
      ++counts().delete_failures;
    }
    return ok;
  }
  static uint32_t __stdcall CreateCompatibleDC(uint32_t dc) {
    uint32_t made = real_create_dc_(dc);
    if (made) {
      ++counts().dcs_made;
      if (keep_log_) counts().log.push_back("dc");
    }
    return made;
  }
  static int32_t __stdcall DeleteDC(uint32_t dc) {
    int32_t ok = real_delete_dc_(dc);
    if (ok) ++counts().dcs_deleted;
    return ok;
  }
  static uint32_t __stdcall GetDC(uint32_t w) {
    uint32_t dc = real_get_dc_(w);
    if (dc) ++counts().dcs_taken;
    return dc;
  }
  static uint32_t __stdcall GetWindowDC(uint32_t w) {
    uint32_t dc = real_get_window_dc_(w);
    if (dc) ++counts().dcs_taken;
    return dc;
  }
  static int32_t __stdcall ReleaseDC(uint32_t w, uint32_t dc) {
    int32_t ok = real_release_dc_(w, dc);
    if (ok) ++counts().dcs_given;
    return ok;
  }

  static inline bool keep_log_ = false;
  static inline decltype(Bindings::CreatePen)::Fn real_pen_;
  static inline decltype(Bindings::CreateSolidBrush)::Fn real_brush_;
  static inline decltype(Bindings::CreateCompatibleBitmap)::Fn real_bitmap_;
  static inline decltype(Bindings::CreateFontA)::Fn real_font_;
  static inline decltype(Bindings::DeleteObject)::Fn real_delete_object_;
  static inline decltype(Bindings::CreateCompatibleDC)::Fn real_create_dc_;
  static inline decltype(Bindings::DeleteDC)::Fn real_delete_dc_;
  static inline decltype(Bindings::GetDC)::Fn real_get_dc_;
  static inline decltype(Bindings::GetWindowDC)::Fn real_get_window_dc_;
  static inline decltype(Bindings::ReleaseDC)::Fn real_release_dc_;
};

}  // namespace testsupport
