// Subclass procedures of the toolkit's controls.
#include "core/internal.h"

namespace corvix {

int32_t ButtonWndProc(uint32_t h, uint32_t m, uint32_t w, uint32_t l) {
  return CallWindowProc(ButtonClassProc, h, m, w, l);
}
int32_t EditWndProc(uint32_t h, uint32_t m, uint32_t w, uint32_t l) {
  return CallWindowProc(EditClassProc, h, m, w, l);
}
int32_t ListBoxWndProc(uint32_t h, uint32_t m, uint32_t w, uint32_t l) {
  return CallWindowProc(ListBoxClassProc, h, m, w, l);
}
int32_t StaticBoxWndProc(uint32_t h, uint32_t m, uint32_t w, uint32_t l) {
  return CallWindowProc(StaticBoxClassProc, h, m, w, l);
}
int32_t ProgressWndProc(uint32_t h, uint32_t m, uint32_t w, uint32_t l) {
  return CallWindowProc(ProgressClassProc, h, m, w, l);
}
int32_t ComboBoxWndProc(uint32_t h, uint32_t m, uint32_t w, uint32_t l) {
  return CallWindowProc(ComboBoxClassProc, h, m, w, l);
}
int32_t RichEditWndProc(uint32_t h, uint32_t m, uint32_t w, uint32_t l) {
  return CallWindowProc(RichEditClassProc, h, m, w, l);
}
int32_t ListViewWndProc(uint32_t h, uint32_t m, uint32_t w, uint32_t l) {
  return CallWindowProc(ListViewClassProc, h, m, w, l);
}

}  // namespace corvix
