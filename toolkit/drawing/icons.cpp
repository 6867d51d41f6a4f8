// Icons, pictures and cursors, loaded from files or from a module's
// resources, and shown on windows, buttons and picture controls.
//
// An icon or bitmap handed to a window or control stays with it; the toolkit
// deletes none of them. A picture loaded into a memory bitmap is copied and
// the loaded bitmap deleted, so the result is an ordinary memory bitmap.
#include <string>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

namespace {

uint32_t InstanceOrOwn(uint32_t instance) { return instance != 0 ? instance : ModuleInstance; }

void SetBigIcon(uint32_t icon) { SendToWindow(ParentWindow, WM_SETICON, ICON_BIG, icon); }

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
      SendToWindow(control, STM_SETIMAGE, IMAGE_BITMAP, bitmap);
      break;
    default:
      SendToWindow(control, BM_SETIMAGE, IMAGE_BITMAP, bitmap);
      break;
  }
}

}  // namespace

void SetIcon(const std::string& file) {
  SetBigIcon(LoadImage(0, file, IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_LOADTRANSPARENT));
}

void SetIconFR(const Value& name, uint32_t instance) {
  SetBigIcon(LoadImage(InstanceOrOwn(instance), name, IMAGE_ICON, 0, 0, LR_LOADTRANSPARENT));
}

uint32_t LoadIco(const std::string& file) {
  return LoadImage(0, file, IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_LOADTRANSPARENT);
}

void SetIco(uint32_t icon) { SetBigIcon(icon); }

void SetIconToButton(uint32_t button, const std::string& file, int32_t width, int32_t height) {
  uint32_t icon = LoadImage(ModuleInstance, file, IMAGE_ICON, width, height,
                            LR_LOADFROMFILE | LR_LOADTRANSPARENT);
  SendToWindow(button, BM_SETIMAGE, IMAGE_ICON, icon);
}

void SetIconToButtonFR(uint32_t button, const Value& name, int32_t width, int32_t height,
                       uint32_t instance) {
  uint32_t icon =
      LoadImage(InstanceOrOwn(instance), name, IMAGE_ICON, width, height, LR_LOADTRANSPARENT);
  SendToWindow(button, BM_SETIMAGE, IMAGE_ICON, icon);
}

int32_t LoadPicFR(const Value& name, uint32_t instance) {
  uint32_t b = LoadImage(InstanceOrOwn(instance), name, IMAGE_BITMAP, 0, 0, LR_LOADTRANSPARENT);
  if (b == 0) {
    WarnMsg("During LoadPicFR : " + NameText(name), "Error");
    return -1;
  }
  return static_cast<int32_t>(IntoMemoryBitmap(b));
}

uint32_t LoadBitmapFile(const std::string& file) {
  uint32_t b = LoadImage(0, file, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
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
  uint32_t c = LoadImage(0, file, IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE);
  if (c == 0) WarnMsg("During LoadCur : " + file, "Error");
  return c;
}

void SetPicture(uint32_t control, const Value& extra, const Value& picture) {
  if (!IsString(picture)) {
    SetPic(control, extra, picture);
    return;
  }
  std::string file = picture.as_text();
  uint32_t b = LoadImage(0, file, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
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
