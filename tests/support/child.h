// Runs a program of the build as a real child process and collects what it
// writes to standard output.
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

struct ChildResult {
  uint32_t exit_code = 0xFFFFFFFF;
  std::string output;  // standard output and standard error together
  double seconds = 0;
  bool timed_out = false;
};

// Starts `command_line` (an exe of the build directory and its arguments) in
// `directory` (the current one when empty), with standard input empty and
// `env` ("NAME=value" pairs separated by '\n') added to the environment.
ChildResult RunChild(const std::string& command_line, const std::string& env = "",
                     const std::string& directory = "", uint32_t timeout_ms = 60000);

// The directory of the running test executable (the build directory).
std::string ExeDirectory();

std::string ReadFileText(const std::string& path);

}  // namespace testsupport
