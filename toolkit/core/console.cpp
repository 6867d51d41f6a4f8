#include "core/console.h"

#include <cstdio>
#include <new>

#include "core/bindings.h"
#include "core/platform.h"

namespace corvix {

namespace {

HANDLE StdHandle(DWORD which) {
  HANDLE h = GetStdHandle(which);
  return (h == INVALID_HANDLE_VALUE) ? nullptr : h;
}

HANDLE OutputHandle() {
  HANDLE out = StdHandle(STD_OUTPUT_HANDLE);
  if (out) return out;
  // A GUI program started without redirected output has no standard output:
  // open a console for it.
  AllocConsole();
  return StdHandle(STD_OUTPUT_HANDLE);
}

void WaitForEnter() {
  HANDLE in = StdHandle(STD_INPUT_HANDLE);
  if (!in) return;  // no input at all counts as end of input
  char c = 0;
  DWORD got = 0;
  while (ReadFile(in, &c, 1, &got, nullptr) && got == 1) {
    if (c == '\n' || c == '\r') break;
  }
}

}  // namespace

void ConsoleWrite(const std::string& text) {
  HANDLE out = OutputHandle();
  if (!out || text.empty()) return;
  DWORD written = 0;
  WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

void FatalError(const std::string& message) {
  ConsoleWrite("\nFatal run-time error:\n" + message + "\n");
  if (FILE* f = std::fopen("ex.err", "wb")) {
    std::string body = "Fatal run-time error:\n" + message + "\n";
    std::fwrite(body.data(), 1, body.size(), f);
    std::fclose(f);
  }
  WaitForEnter();
  ExitProcess(1);
}

void FatalMissingEntry(const char* name) {
  FatalError(std::string("call of ") + name + " through a binding that holds -1 (" + name +
             " was not found at start-up)");
}

}  // namespace corvix
