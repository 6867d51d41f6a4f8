// A fatal run-time error waits for Enter before the program ends. Every other
// child in the tests reads an input that is already at its end, which counts
// as Enter; here the input is a pipe that the test holds open, so a program
// that ended without waiting would show.
#include <gtest/gtest.h>

#include <string>
#include <mutex>
#include <thread>

#include "child.h"
#include "core/platform.h"

namespace {

// A child whose standard input is the read end of a pipe that the test writes.
struct HeldInputChild {
  HANDLE process = nullptr, input = nullptr, output = nullptr;
  std::mutex mutex;  // guards `seen`, which the reader thread appends to
  std::string seen;
  std::thread reader;

  bool Start(const std::string& commandLine, const std::string& directory) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE childIn = nullptr, childOut = nullptr;
    if (!CreatePipe(&childIn, &input, &sa, 0)) return false;
    if (!CreatePipe(&output, &childOut, &sa, 0)) return false;
    SetHandleInformation(input, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(output, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = childIn;
    si.hStdOutput = childOut;
    si.hStdError = childOut;
    PROCESS_INFORMATION pi{};
    std::string cmd = commandLine;
    BOOL ok = CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr,
                             directory.c_str(), &si, &pi);
    CloseHandle(childIn);
    CloseHandle(childOut);
    if (!ok) return false;
    CloseHandle(pi.hThread);
    process = pi.hProcess;
    reader = std::thread([this] {
      char buf[512];
      DWORD got = 0;
      while (ReadFile(output, buf, sizeof buf, &got, nullptr) && got > 0) {
        std::string chunk(buf, got);
        std::lock_guard<std::mutex> lock(mutex);
        seen += chunk;
      }
    });
    return true;
  }
  std::string Output() {
    std::lock_guard<std::mutex> lock(mutex);
    return seen;
  }
  bool Running(DWORD forMs) { return WaitForSingleObject(process, forMs) == WAIT_TIMEOUT; }
  void Type(const std::string& text) {
    DWORD written = 0;
    WriteFile(input, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  }
  ~HeldInputChild() {
    if (process && Running(0)) TerminateProcess(process, 99);
    if (process) WaitForSingleObject(process, 5000);
    if (input) CloseHandle(input);
    if (reader.joinable()) reader.join();
    if (output) CloseHandle(output);
    if (process) CloseHandle(process);
  }
};

// The crash file goes to the child's current directory: one of its own,
// removed afterwards.
struct ScratchDirectory {
  std::string path;
  ScratchDirectory() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    path = std::string(temp) + "corvix-fatal-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(path.c_str(), nullptr);
  }
  ~ScratchDirectory() {
    DeleteFileA((path + "\\ex.err").c_str());
    RemoveDirectoryA(path.c_str());
  }
};

TEST(FatalError, WaitsForALineOnAnOpenInputThenEndsWithOne) {
  ScratchDirectory dir;
  HeldInputChild child;
  ASSERT_TRUE(child.Start(
      "\"" + testsupport::ExeDirectory() + "\\child_startup.exe\" unbound", dir.path));
  // The message comes first; only then does the program wait.
  for (int i = 0; i < 200 && child.Output().find("GetDefaultPrinterA") == std::string::npos; ++i) {
    if (!child.Running(50)) break;
  }
  ASSERT_NE(child.Output().find("\nFatal run-time error:\n"), std::string::npos) << child.Output();
  EXPECT_TRUE(child.Running(1000)) << "ended without waiting for Enter";
  // Characters without a line end are not Enter.
  child.Type("not yet");
  EXPECT_TRUE(child.Running(1000)) << "ended before the line was finished";
  child.Type("\n");
  ASSERT_FALSE(child.Running(10000)) << "still waiting after Enter";
  DWORD code = 0;
  GetExitCodeProcess(child.process, &code);
  EXPECT_EQ(code, 1u);
  EXPECT_EQ(child.Output().find("printer call returned"), std::string::npos) << child.Output();
}

}  // namespace
