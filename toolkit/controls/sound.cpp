// Sound and other media through MCI command strings, and plain sound files.
#include <string>
#include <vector>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"

namespace corvix {

namespace {

constexpr uint32_t kOwnReplySize = 1024;
constexpr uint32_t kShortPathSize = MAX_PATH + 1;

// True when every byte of the block may be written by this process: a reply
// block that a caller names but that is no writable memory (an address of
// nothing, read-only data, a block shorter than its stated length) would make
// the system's reply fault.
bool WritableBlock(uintptr_t start, uint32_t length) {
  if (length == 0) return true;
  const uintptr_t last = start + (length - 1);
  if (last < start) return false;  // runs past the end of the address space
  const DWORD writable =
      PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
  uintptr_t at = start;
  while (true) {
    MEMORY_BASIC_INFORMATION info;
    if (VirtualQuery(reinterpret_cast<const void*>(at), &info, sizeof info) == 0) return false;
    if (info.State != MEM_COMMIT || (info.Protect & writable) == 0 ||
        (info.Protect & (PAGE_GUARD | PAGE_NOACCESS)) != 0)
      return false;
    const uintptr_t end = reinterpret_cast<uintptr_t>(info.BaseAddress) + info.RegionSize;
    if (end == 0 || end > last) return true;  // the region reaches the top or past the block
    at = end;
  }
}

// Every command the operations build goes to the main window as the notify
// window, with a reply block of MCI_SendString's own.
Value Send(const std::string& command) { return MCI_SendString(command, 0, 0, MainWindow); }

}  // namespace

Value MCI_SendString(const std::string& command, uint32_t buffer, uint32_t bufferLength,
                     uint32_t notifyWindow) {
  std::vector<char> own;
  char* reply = reinterpret_cast<char*>(static_cast<uintptr_t>(buffer));
  if (buffer == 0) {
    own.assign(kOwnReplySize, 0);
    reply = own.data();
    bufferLength = kOwnReplySize;
  } else if (!WritableBlock(buffer, bufferLength)) {
    // The command still runs; only its reply has nowhere to go.
    reply = nullptr;
    bufferLength = 0;
  }
  std::string copy = command;  // c_str() is the zero-terminated copy
  int32_t code = Win32Bindings.mciSendStringA(copy.c_str(), reply, bufferLength, notifyWindow);
  return Value{code, TextUpToZero(reply, bufferLength)};
}

Value MCI_Open(const std::string& file, const std::string& type, const std::string& alias) {
  std::string typePart = (type == "auto") ? "" : " type " + type;
  std::string name = (file.find(' ') != std::string::npos) ? ShortFileName(file) : file;
  Value result = Send("open " + name + typePart + " alias " + alias);
  // Positions and lengths of the alias in milliseconds, whether or not the
  // open succeeded.
  Send("set " + alias + " " + "time format ms");
  return result;
}

Value MCI_Play(const std::string& alias) { return Send("play " + alias + " notify"); }
Value MCI_Stop(const std::string& alias) { return Send("stop " + alias); }
Value MCI_Pause(const std::string& alias) { return Send("pause " + alias); }
Value MCI_Close(const std::string& alias) { return Send("close " + alias); }

Value MCI_Set(const std::string& setting, const std::string& alias) {
  return Send("set " + alias + " " + setting);
}

Value MCI_Get(const std::string& item, const std::string& alias) {
  return Send("status " + alias + " " + item);
}

Value MCI_Volume(const std::string& level, const std::string& alias) {
  return Send("setaudio " + alias + " volume to " + level);
}

Value MCI_Seek(const std::string& position, const std::string& alias) {
  return Send("seek " + alias + " to " + position);
}

void PlaySnd(const std::string& file) {
  std::string copy = file;
  Win32Bindings.PlaySound(copy.c_str(), 0, SND_FILENAME | SND_ASYNC);
}

void StopSnd() { Win32Bindings.PlaySound(0, 0, 0); }

std::string ShortFileName(const std::string& path) {
  std::vector<char> buffer(kShortPathSize, 0);
  std::string copy = path;
  int32_t n = Win32Bindings.GetShortPathNameA(copy.c_str(), buffer.data(), kShortPathSize);
  // 0 is a failure and a count of the buffer's size or more asks for a bigger
  // buffer; either way the buffer holds no name.
  if (n <= 0 || static_cast<uint32_t>(n) >= kShortPathSize) return "";
  return TextUpToZero(buffer.data(), kShortPathSize);
}

}  // namespace corvix
