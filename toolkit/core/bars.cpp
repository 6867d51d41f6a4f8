// Status bars and progress bars.
#include <vector>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

void sb_SetParts(uint32_t statusBar, const Value& rightEdges) {
  std::vector<Value> items = rightEdges.items();
  std::vector<int32_t> edges;
  edges.reserve(items.size());
  for (const Value& v : items) edges.push_back(v.as_i32());
  SendToWindow(statusBar, SB_SETPARTS, static_cast<uint32_t>(edges.size()),
               word(edges.empty() ? nullptr : edges.data()));
}

void sb_SetText(uint32_t statusBar, const Value& text, int32_t part) {
  std::string copy = text.as_text();
  SendToWindow(statusBar, SB_SETTEXTA, static_cast<uint32_t>(part), word(copy.c_str()));
}

// The bar shows the icon itself, so an icon of the toolkit's lives on while
// the part shows it.
void sb_SetIcon(uint32_t statusBar, uint32_t icon, int32_t part) {
  SendToWindow(statusBar, SB_SETICON, static_cast<uint32_t>(part), icon);
  ImageShownAt(statusBar, SB_SETICON, static_cast<uint32_t>(part), icon);
}

void pb_Step(uint32_t progressBar) { PostToWindow(progressBar, PBM_STEPIT, 0, 0); }

void pb_SetRange(uint32_t progressBar, int32_t low, int32_t high) {
  PostToWindow(progressBar, PBM_SETRANGE32, static_cast<uint32_t>(low),
               static_cast<uint32_t>(high));
}

void pb_SetStep(uint32_t progressBar, int32_t step) {
  PostToWindow(progressBar, PBM_SETSTEP, static_cast<uint32_t>(step), 0);
}

int32_t pb_SetPos(uint32_t progressBar, int32_t position) {
  return PostToWindow(progressBar, PBM_SETPOS, static_cast<uint32_t>(position), 0);
}

int32_t pb_GetPos(uint32_t progressBar) { return SendToWindow(progressBar, PBM_GETPOS, 0, 0); }

void pb_SetMarquee(uint32_t progressBar, int32_t on, uint32_t milliseconds) {
  if (WinVersion >= 5.1) {
    PostToWindow(progressBar, PBM_SETMARQUEE, static_cast<uint32_t>(on), milliseconds);
  } else {
    InfoMsg("pb_SetMarquee needs Windows XP and above.", "corvix");
  }
}

void pb_MakeMarquee(uint32_t progressBar) {
  if (WinVersion < 5.1) {
    InfoMsg("pb_MakeMarquee needs Windows XP and above.", "corvix");
    return;
  }
  uint32_t style = GetWindowLong(progressBar, GWL_STYLE);
  uint32_t added = WinVersion >= 6 ? (PBS_MARQUEE | PBS_SMOOTHREVERSE) : PBS_MARQUEE;
  SetWindowLong(progressBar, GWL_STYLE, style | added);
}

void pb_MakeVertical(uint32_t progressBar) {
  SetWindowLong(progressBar, GWL_STYLE, GetWindowLong(progressBar, GWL_STYLE) | PBS_VERTICAL);
}

}  // namespace corvix
