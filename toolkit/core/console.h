// Console output of start-up messages and fatal run-time errors.
#pragma once

#include <string>

namespace corvix {

// Writes to standard output; when the process has none, a console is opened
// on the first write.
void ConsoleWrite(const std::string& text);

// A fatal run-time error: the message goes to standard output and to the crash
// file "ex.err", then the program waits for Enter and ends with exit code 1.
[[noreturn]] void FatalError(const std::string& message);

}  // namespace corvix
