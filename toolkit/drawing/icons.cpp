// Icons, pictures and cursors, loaded from files or from a module's
// resources, and shown on windows, buttons and picture controls.
//
// An icon or bitmap that the toolkit loads itself and shows on a window or
// control is the toolkit's: it is released when the toolkit shows another
// image there (the image messages hand the previous one back) or when the
// window is gone. An image the program passes in by handle stays the
// program's, and so does an icon LoadIco hands to it. A picture loaded into a
// memory bitmap is copied and the loaded bitmap deleted, so the result is an
// ordinary memory bitmap.
#include <cstddef>
#include <string>
#include <vector>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

namespace {

// An image the toolkit loaded and showed: on which window, through which
// message (WM_SETICON, BM_SETIMAGE or STM_SETIMAGE), and whether it is an
// icon or a bitmap. Each loaded image is shown in one place only.
struct ShownImage {
  uint32_t window;
  uint32_t message;
  uint32_t image;
  uint32_t kind;  // IMAGE_ICON or IMAGE_BITMAP
};
std::vector<ShownImage> ToolkitImages;

bool IsLiveWindow(uint32_t window) {
  return !IsBroadcast(window) && IsWindow(reinterpret_cast<HWND>(static_cast<uintptr_t>(window)));
}

void ReleaseImage(uint32_t image, uint32_t kind) {
  if (kind == IMAGE_ICON) {
    DestroyIcon(reinterpret_cast<HICON>(static_cast<uintptr_t>(image)));
  } else {
    Win32Bindings.DeleteObject(image);
  }
}

// Releases the images of windows that no longer exist: the platform does not
// release what a destroyed window showed.
void ReleaseImagesOfDeadWindows() {
  std::vector<ShownImage> kept, gone;
  for (const ShownImage& row : ToolkitImages)
    (IsLiveWindow(row.window) ? kept : gone).push_back(row);
  ToolkitImages = std::move(kept);
  for (const ShownImage& row : gone) ReleaseImage(row.image, row.kind);
}

// Shows an image on a window or control and releases the image the window
// hands back, when the toolkit loaded that one. `loaded` says whether the
// toolkit loaded `image` itself; a loaded image that no window takes (no
// window of that handle exists) is released at once. A window keeps at most
// one row per message: a row whose image the window did not hand back was
// replaced by the program by hand, and what was handed back to the program is
// the program's to release.
void ShowImage(uint32_t window, uint32_t message, uint32_t wParam, uint32_t image, uint32_t kind,
               bool loaded) {
  uint32_t previous = static_cast<uint32_t>(SendToWindow(window, message, wParam, image));
  std::vector<ShownImage> kept;
  bool stillShown = false;  // the toolkit's image was given to its window again
  for (const ShownImage& row : ToolkitImages) {
    if (row.window != window || row.message != message) {
      kept.push_back(row);
    } else if (row.image == image && previous == image) {
      kept.push_back(row);
      stillShown = true;
    } else if (row.image == previous) {
      ReleaseImage(row.image, row.kind);
    }
  }
  ToolkitImages = std::move(kept);
  ReleaseImagesOfDeadWindows();
  if (!loaded || image == 0 || stillShown) return;
  if (IsLiveWindow(window)) {
    ToolkitImages.push_back(ShownImage{window, message, image, kind});
  } else {
    ReleaseImage(image, kind);
  }
}

uint32_t InstanceOrOwn(uint32_t instance) { return instance != 0 ? instance : ModuleInstance; }

void SetBigIcon(uint32_t icon, bool loaded) {
  ShowImage(ParentWindow, WM_SETICON, ICON_BIG, icon, IMAGE_ICON, loaded);
}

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
// static controls, every other type is taken for a button. Whether it is
// shown or not, a bitmap the toolkit loaded is released when nothing shows it.
void ShowOnControl(uint32_t control, uint32_t bitmap, bool loaded) {
  int32_t i = GetControlIndex(control);
  if (i <= 0) {
    // No control of the toolkit's shows it.
    if (loaded && bitmap != 0) ReleaseImage(bitmap, IMAGE_BITMAP);
    return;
  }
  switch (ControlTable[i - 1].ControlType) {
    case Picture:
    case ClickPicture:
    case PlainClickPicture:
    case PlainPicture:
      ShowImage(control, STM_SETIMAGE, IMAGE_BITMAP, bitmap, IMAGE_BITMAP, loaded);
      break;
    default:
      ShowImage(control, BM_SETIMAGE, IMAGE_BITMAP, bitmap, IMAGE_BITMAP, loaded);
      break;
  }
}

}  // namespace

void SetIcon(const std::string& file) {
  SetBigIcon(LoadImage(0, file, IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_LOADTRANSPARENT), true);
}

// Loaded without LR_SHARED, so each load is an icon of its own, the toolkit's
// to destroy.
void SetIconFR(const Value& name, uint32_t instance) {
  SetBigIcon(LoadImage(InstanceOrOwn(instance), name, IMAGE_ICON, 0, 0, LR_LOADTRANSPARENT), true);
}

uint32_t LoadIco(const std::string& file) {
  return LoadImage(0, file, IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_LOADTRANSPARENT);
}

void SetIco(uint32_t icon) { SetBigIcon(icon, false); }

void SetIconToButton(uint32_t button, const std::string& file, int32_t width, int32_t height) {
  uint32_t icon = LoadImage(ModuleInstance, file, IMAGE_ICON, width, height,
                            LR_LOADFROMFILE | LR_LOADTRANSPARENT);
  ShowImage(button, BM_SETIMAGE, IMAGE_ICON, icon, IMAGE_ICON, true);
}

void SetIconToButtonFR(uint32_t button, const Value& name, int32_t width, int32_t height,
                       uint32_t instance) {
  uint32_t icon =
      LoadImage(InstanceOrOwn(instance), name, IMAGE_ICON, width, height, LR_LOADTRANSPARENT);
  ShowImage(button, BM_SETIMAGE, IMAGE_ICON, icon, IMAGE_ICON, true);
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
  ShowOnControl(control, b, true);
}

void SetPic(uint32_t control, const Value& extra, const Value& picture) {
  if (IsString(picture)) {
    SetPicture(control, extra, picture);
    return;
  }
  // The program's bitmap: shown, never released by the toolkit.
  ShowOnControl(control, picture.as_u32(), false);
}

void ReleaseControlImages() { ReleaseImagesOfDeadWindows(); }

void ReleaseToolkitImages() {
  std::vector<ShownImage> gone;
  gone.swap(ToolkitImages);
  for (const ShownImage& row : gone) ReleaseImage(row.image, row.kind);
}

}  // namespace corvix
