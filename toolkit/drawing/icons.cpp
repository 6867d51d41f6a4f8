// Icons, pictures and cursors, loaded from files or from a module's
// resources, and shown on windows, buttons and picture controls.
//
// An icon or bitmap handed to a window or control stays with it; the toolkit
// deletes none of them. A picture loaded into a memory bitmap is copied and
// the loaded bitmap deleted, so the result is an ordinary memory bitmap.
#include <string>

#include "core/bindings.h"
#include "core/internal.h"

namespace corvix {

namespace {

constexpr uint32_t kImageBitmap = 0, kImageIcon = 1, kImageCursor = 2;
constexpr uint32_t kLoadFromFile = 0x10, kLoadTransparent = 0x20;
constexpr uint32_t kWmSetIcon = 0x0080, kIconBig = 1;
constexpr uint32_t kBmSetImage = 0x00F7, kStmSetImage = 0x0172;

uint32_t InstanceOrOwn(uint32_t instance) { return instance != 0 ? instance : ModuleInstance; }

void SetBigIcon(uint32_t icon) { SendToWindow(ParentWindow, kWmSetIcon, kIconBig, icon); }

// A resource number shows as its digits in a warning.
std::string NameText(const Value& name) { return name.as_text(); }

// Copies a loaded bitmap into a new memory bitmap (which becomes the drawing
// target) and deletes the loaded one.
uint32_t IntoMemoryBitmap(uint32_t loaded) {
  int32_t w = GetImageWidth(loaded);
  int32_t h = GetImageHeight(loaded);
  uint32_t m = NewMB(w, h);
  CopyMB(loaded, 0, 0, w, h, m, 0, 0, w, h);
  DeleteImage(loaded);
  LastPicture = m;
  return m;
}

// Shows a bitmap on a control the ControlTable holds: picture controls are
// static controls, every other type is taken for a button.
void ShowOnControl(uint32_t control, uint32_t bitmap) {
  int32_t i = GetControlIndex(control);
  if (i <= 0) return;
  switch (ControlTable[i - 1].ControlType) {
    case Picture:
    case ClickPicture:
    case PlainClickPicture:
    case PlainPicture:
      SendToWindow(control, kStmSetImage, kImageBitmap, bitmap);
      break;
    default:
      SendToWindow(control, kBmSetImage, kImageBitmap, bitmap);
      break;
  }
}

}  // namespace

void SetIcon(const std::string& file) {
  SetBigIcon(LoadImage(0, file, kImageIcon, 0, 0, kLoadFromFile | kLoadTransparent));
}

void SetIconFR(const Value& name, uint32_t instance) {
  SetBigIcon(LoadImage(InstanceOrOwn(instance), name, kImageIcon, 0, 0, kLoadTransparent));
}

uint32_t LoadIco(const std::string& file) {
  return LoadImage(0, file, kImageIcon, 0, 0, kLoadFromFile | kLoadTransparent);
}

void SetIco(uint32_t icon) { SetBigIcon(icon); }

void SetIconToButton(uint32_t button, const std::string& file, int32_t width, int32_t height) {
  uint32_t icon =
      LoadImage(ModuleInstance, file, kImageIcon, width, height, kLoadFromFile | kLoadTransparent);
  SendToWindow(button, kBmSetImage, kImageIcon, icon);
}

void SetIconToButtonFR(uint32_t button, const Value& name, int32_t width, int32_t height,
                       uint32_t instance) {
  uint32_t icon =
      LoadImage(InstanceOrOwn(instance), name, kImageIcon, width, height, kLoadTransparent);
  SendToWindow(button, kBmSetImage, kImageIcon, icon);
}

int32_t LoadPicFR(const Value& name, uint32_t instance) {
  uint32_t b = LoadImage(InstanceOrOwn(instance), name, kImageBitmap, 0, 0, kLoadTransparent);
  if (b == 0) {
    WarnMsg("During LoadPicFR : " + NameText(name), "Error");
    return -1;
  }
  return static_cast<int32_t>(IntoMemoryBitmap(b));
}

uint32_t LoadBitmapFile(const std::string& file) {
  uint32_t b = LoadImage(0, file, kImageBitmap, 0, 0, kLoadFromFile);
  if (b == 0) WarnMsg("During LoadPic : " + file, "Error");
  LastPicture = b;
  return b;
}

uint32_t LoadPic(const std::string& file) {
  uint32_t b = LoadBitmapFile(file);
  if (b == 0) return b;
  return IntoMemoryBitmap(b);
}

uint32_t LoadCur(const std::string& file) {
  uint32_t c = LoadImage(0, file, kImageCursor, 0, 0, kLoadFromFile);
  if (c == 0) WarnMsg("During LoadCur : " + file, "Error");
  return c;
}

void SetPicture(uint32_t control, const Value& extra, const Value& picture) {
  if (!IsString(picture)) {
    SetPic(control, extra, picture);
    return;
  }
  std::string file = picture.as_text();
  uint32_t b = LoadImage(0, file, kImageBitmap, 0, 0, kLoadFromFile);
  if (b == 0) {
    WarnMsg("During SetPicture : " + file, "Error");
  } else {
    LastPicture = b;
  }
  // Also with a failed load: the control then shows no image.
  ShowOnControl(control, b);
}

void SetPic(uint32_t control, const Value& extra, const Value& picture) {
  if (IsString(picture)) {
    SetPicture(control, extra, picture);
    return;
  }
  ShowOnControl(control, picture.as_u32());
}

}  // namespace corvix
