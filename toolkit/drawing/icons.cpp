// Icons, pictures and cursors, loaded from files or from a module's
// resources, and shown on windows, buttons and picture controls.
//
// An icon the toolkit loads itself for a window or a button is the
// toolkit's: the program is never given it. It lives while a place shows it
// (a window's big icon, a button's or picture control's image, a status-bar
// part, a tooltip's title, the cursor): the program may read it back and put
// it in more places through the toolkit, and it is destroyed once the last
// of them lets it go (the image messages hand the previous image back) or is
// gone. Everything else stays the program's: an image it passes in by handle,
// an icon LoadIco hands to it, and a bitmap SetPicture loads from a file,
// which LastPicture names. A picture loaded into a memory bitmap is copied
// and the loaded bitmap deleted, so the result is an ordinary memory bitmap.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

namespace {

// One place that shows an icon of the toolkit's: a window (0 for the cursor),
// the message that sets an image there, and the part of the window it fills
// (a status-bar part; 0 for the places that have one image).
struct IconPlace {
  uint32_t window;
  uint32_t message;
  uint32_t part;
  uint32_t icon;
};
std::vector<IconPlace> ToolkitIcons;

bool IsToolkitIcon(uint32_t icon) {
  return icon != 0 && std::any_of(ToolkitIcons.begin(), ToolkitIcons.end(),
                                  [&](const IconPlace& row) { return row.icon == icon; });
}

bool IsLiveWindow(uint32_t window) {
  return !IsBroadcast(window) && IsWindow(reinterpret_cast<HWND>(static_cast<uintptr_t>(window)));
}

// The cursor is a place of the thread's, with no window to go.
bool PlaceExists(uint32_t window, uint32_t message) {
  return window == 0 ? message == WM_SETCURSOR : IsLiveWindow(window);
}

// Destroys those of the icons that no place shows any more, each once.
void ReleaseUnshown(std::vector<uint32_t> icons) {
  std::sort(icons.begin(), icons.end());
  icons.erase(std::unique(icons.begin(), icons.end()), icons.end());
  for (uint32_t icon : icons) {
    if (icon != 0 && !IsToolkitIcon(icon)) {
      DestroyIcon(reinterpret_cast<HICON>(static_cast<uintptr_t>(icon)));
    }
  }
}

// Drops the places of windows that no longer exist, and destroys the icons
// that only they showed: the platform does not release what a destroyed
// window showed.
void ReleaseImagesOfDeadWindows() {
  std::vector<IconPlace> kept;
  std::vector<uint32_t> gone;
  for (const IconPlace& row : ToolkitIcons) {
    if (PlaceExists(row.window, row.message)) {
      kept.push_back(row);
    } else {
      gone.push_back(row.icon);
    }
  }
  ToolkitIcons = std::move(kept);
  ReleaseUnshown(std::move(gone));
}

// Records that a place shows `image` now. A place whose message hands the
// previous image back says which (`previous`); of a place that hands nothing
// back, what it showed before is gone from it. `loaded` says the toolkit
// loaded `image` for this place; it is destroyed at once when no place took
// it.
void ImagePlaceChanged(uint32_t window, uint32_t message, uint32_t part, uint32_t image,
                       bool handsBack, uint32_t previous, bool loaded) {
  std::vector<IconPlace> kept;
  std::vector<uint32_t> letGo, disowned;
  bool stillShown = false;  // the icon was given to this place again
  // A window that is gone took nothing; the sweep below releases its places.
  const bool exists = PlaceExists(window, message);
  for (const IconPlace& row : ToolkitIcons) {
    if (!exists || row.window != window || row.message != message || row.part != part) {
      kept.push_back(row);
    } else if (row.icon == image && (!handsBack || previous == image)) {
      kept.push_back(row);
      stillShown = true;
    } else if (!handsBack || row.icon == previous) {
      letGo.push_back(row.icon);
    } else {
      // The place handed its icon to a message of the program's own, which
      // replaced it: the program holds the icon now, and it is no longer the
      // toolkit's to destroy.
      disowned.push_back(row.icon);
    }
  }
  auto isDisowned = [&](uint32_t icon) {
    return std::find(disowned.begin(), disowned.end(), icon) != disowned.end();
  };
  bool toolkits = (loaded || IsToolkitIcon(image)) && image != 0 && !isDisowned(image);
  ToolkitIcons.clear();
  for (const IconPlace& row : kept) {
    if (!isDisowned(row.icon)) ToolkitIcons.push_back(row);
  }
  if (toolkits && !stillShown && exists) {
    ToolkitIcons.push_back(IconPlace{window, message, part, image});
  }
  // A loaded icon that no place took goes at once.
  if (loaded) letGo.push_back(image);
  ReleaseUnshown(std::move(letGo));
  ReleaseImagesOfDeadWindows();
}

// The image a window shows now, asked with the query that goes with the
// message that set it.
uint32_t ImageShownBy(uint32_t window, uint32_t message, uint32_t wParam) {
  uint32_t query = message == WM_SETICON ? WM_GETICON
                   : message == BM_SETIMAGE ? BM_GETIMAGE
                                            : STM_GETIMAGE;
  return static_cast<uint32_t>(SendToWindow(window, query, wParam, 0));
}

// Shows an image by a message that hands the previous one back. A window may
// refuse the image (the system's version 5 buttons take only the kind of
// image their style names) and go on showing what it showed: then the place
// is unchanged, and an icon loaded for it goes at once.
void ShowImage(uint32_t window, uint32_t message, uint32_t wParam, uint32_t image, bool loaded) {
  uint32_t previous = static_cast<uint32_t>(SendToWindow(window, message, wParam, image));
  if (IsLiveWindow(window) && ImageShownBy(window, message, wParam) != image) {
    if (loaded) ReleaseUnshown({image});
    return;
  }
  ImagePlaceChanged(window, message, 0, image, true, previous, loaded);
}

uint32_t InstanceOrOwn(uint32_t instance) { return instance != 0 ? instance : ModuleInstance; }

void SetBigIcon(uint32_t icon, bool loaded) {
  ShowImage(ParentWindow, WM_SETICON, ICON_BIG, icon, loaded);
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
// static controls, every other type is taken for a button. The bitmap is the
// program's; what the control hands back may be an icon of the toolkit's.
void ShowOnControl(uint32_t control, uint32_t bitmap) {
  int32_t i = GetControlIndex(control);
  if (i <= 0) return;
  switch (ControlTable[i - 1].ControlType) {
    case Picture:
    case ClickPicture:
    case PlainClickPicture:
    case PlainPicture:
      ShowImage(control, STM_SETIMAGE, IMAGE_BITMAP, bitmap, false);
      break;
    default:
      ShowImage(control, BM_SETIMAGE, IMAGE_BITMAP, bitmap, false);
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
  ShowImage(button, BM_SETIMAGE, IMAGE_ICON, icon, true);
}

void SetIconToButtonFR(uint32_t button, const Value& name, int32_t width, int32_t height,
                       uint32_t instance) {
  uint32_t icon =
      LoadImage(InstanceOrOwn(instance), name, IMAGE_ICON, width, height, LR_LOADTRANSPARENT);
  ShowImage(button, BM_SETIMAGE, IMAGE_ICON, icon, true);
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
  // Also with a failed load: the control then shows no image. The bitmap is
  // the program's, named by LastPicture, to delete once it is done with it.
  ShowOnControl(control, b);
}

void SetPic(uint32_t control, const Value& extra, const Value& picture) {
  if (IsString(picture)) {
    SetPicture(control, extra, picture);
    return;
  }
  // The program's bitmap, never released by the toolkit; an icon of the
  // toolkit's given here lives on while the control shows it.
  ShowOnControl(control, picture.as_u32());
}

void ImageShownAt(uint32_t window, uint32_t message, uint32_t part, uint32_t image) {
  ImagePlaceChanged(window, message, part, image, false, 0, false);
}

void ReleaseControlImages() { ReleaseImagesOfDeadWindows(); }

void ReleaseToolkitImages() {
  std::vector<uint32_t> icons;
  for (const IconPlace& row : ToolkitIcons) icons.push_back(row.icon);
  ToolkitIcons.clear();
  ReleaseUnshown(std::move(icons));
}

}  // namespace corvix
