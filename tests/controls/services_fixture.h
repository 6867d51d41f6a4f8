// Shared by the tests of the media commands, strings between programs, the
// clipboard, the dialogs and printing: the program's real main window, and
// from tests/support slot swapping for the calls that would block or need
// hardware, a recording message box, and capture of standard output.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/bindings.h"
#include "core/internal.h"
#include "core/platform.h"
#include "corvix.h"
#include "fixtures.h"
#include "state_guard.h"

namespace svctest {

using namespace corvix;
using testsupport::BoxCall;
using testsupport::BoxRecorder;
using testsupport::PumpMessages;
using testsupport::SlotSwap;
using testsupport::StateGuard;
using testsupport::StdoutCapture;
using testsupport::ToHwnd;
using testsupport::ToNumber;
using testsupport::ToPointer;

inline std::string CStr(uint32_t p) {
  return p ? std::string(ToPointer<const char*>(p)) : std::string();
}

// The main window's title, of this process only: test programs run side by side.
inline std::string MainTitle() {
  return "Corvix services test " + std::to_string(GetCurrentProcessId());
}

// The program's main window, made once by the toolkit's own Window.
inline uint32_t MainWin() {
  if (MainWindow == 0) Window(MainTitle(), 100, 100, 400, 200);
  return MainWindow;
}

}  // namespace svctest
