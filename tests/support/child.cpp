/*
 * Runs a child process for a test and returns its exit code, output and running time, with small
 * helpers for locating the test program and reading files. Standard output and error share one
 * pipe, which a reader thread drains while the calling thread waits for the process. A child that
 * outlasts the timeout is terminated. The result is complete only once the reader has been joined.
 */
#include "child.h"

#include <cstdio>
#include <thread>
#include <vector>

#include "core/platform.h"

namespace testsupport {

std::string ExeDirectory() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path, n);
  // The result has no trailing backslash; callers add it.
  return s.substr(0, s.find_last_of("\\/"));
}

// A file that cannot be opened gives the same empty string as an empty one.
std::string ReadFileText(const std::string& path) {
  std::string out;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
  }
  return out;
}

ChildResult RunChild(const std::string& command_line, const std::string& env,
                     const std::string& directory, uint32_t timeout_ms) {
  ChildResult result;
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  HANDLE read_end = nullptr, write_end = nullptr;
  CreatePipe(&read_end, &write_end, &sa, 0);
  // The child inherits the write end but not this one.
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  HANDLE null_in = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                               OPEN_EXISTING, 0, nullptr);

  // The parent's environment plus the extra variables.
  std::vector<char> block;
  if (!env.empty()) {
    std::vector<std::string> extra;
    size_t start = 0;
    while (start < env.size()) {
      size_t end = env.find('\n', start);
      if (end == std::string::npos) end = env.size();
      extra.push_back(env.substr(start, end - start));
      start = end + 1;
    }
    auto overridden = [&](const char* entry) {
      for (const std::string& e : extra) {
        size_t eq = e.find('=');
        // The comparison includes the '=': an extra "PATH=x" replaces "Path=..." but leaves
        // "PATHEXT=..." alone.
        if (_strnicmp(entry, e.c_str(), eq + 1) == 0) return true;
      }
      return false;
    };
    char* parent = GetEnvironmentStringsA();
    for (char* p = parent; *p; p += strlen(p) + 1) {
      if (!overridden(p)) block.insert(block.end(), p, p + strlen(p) + 1);
    }
    FreeEnvironmentStringsA(parent);
    for (const std::string& e : extra) {
      block.insert(block.end(), e.begin(), e.end());
      block.push_back('\0');
    }
    // An extra null ends the block. Without extra variables the block stays empty and the child
    // inherits the parent's environment.
    block.push_back('\0');
  }

  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = null_in;
  si.hStdOutput = write_end;
  si.hStdError = write_end;
  PROCESS_INFORMATION pi{};
  std::string cmd = command_line;
  std::string dir = directory.empty() ? ExeDirectory() : directory;
  DWORD start = GetTickCount();
  BOOL ok = CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0,
                           block.empty() ? nullptr : block.data(), dir.c_str(), &si, &pi);
  // The parent's copy must be closed, or the reader would never see the end of the pipe and join
  // would hang.
  CloseHandle(write_end);
  CloseHandle(null_in);
  if (!ok) {
    CloseHandle(read_end);
    result.output = "CreateProcess failed";
    return result;
  }
  // Reading during the wait keeps a child with much output from blocking on a full pipe.
  std::thread reader([&] {
    char buf[4096];
    DWORD got = 0;
    while (ReadFile(read_end, buf, sizeof buf, &got, nullptr) && got > 0) {
      result.output.append(buf, got);
    }
  });
  if (WaitForSingleObject(pi.hProcess, timeout_ms) == WAIT_TIMEOUT) {
    result.timed_out = true;
    TerminateProcess(pi.hProcess, 99);
    WaitForSingleObject(pi.hProcess, 5000);
  }
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  result.exit_code = code;
  result.seconds = (GetTickCount() - start) / 1000.0;
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  reader.join();
  CloseHandle(read_end);
  return result;
}

}  // namespace testsupport
