// A program that writes the arguments it was started with, one a line, to
// "args.txt" beside itself, so a test can see how the shell handed over a file
// and its parameters. It needs no toolkit.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/platform.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string dir(path, n);
  dir = dir.substr(0, dir.find_last_of("\\/"));
  std::string out;
  for (int i = 1; i < __argc; ++i) out += std::string(__argv[i]) + "\n";
  // Written under another name first, so a reader never sees half of it.
  std::string tmp = dir + "\\args.tmp", done = dir + "\\args.txt";
  if (FILE* f = std::fopen(tmp.c_str(), "wb")) {
    std::fwrite(out.data(), 1, out.size(), f);
    std::fclose(f);
    MoveFileA(tmp.c_str(), done.c_str());
  }
  return 0;
}
