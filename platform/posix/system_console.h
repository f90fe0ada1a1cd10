// The console on the host's standard streams (or any two descriptors): the
// terminal rendering when the output is a terminal, the plain rendering
// otherwise. Output goes out unbuffered, so the screen is always current
// when the program waits; input is read line by line into the console's own
// buffer.
#pragma once

#include <memory>

#include "platform/console.h"

namespace gedconv {

// A console reading `inputFd` and writing `outputFd`; both must stay open
// while it lives. The renderings:
// - terminal (`outputFd` is a terminal): clearScreen sends kScreenSetUp
//   (terminal.h); the colour reset is sent when the console is destroyed, at
//   exit, or on an interrupting signal.
// - plain: clearScreen sends nothing and nothing is reset.
// Input: when `inputFd` is a terminal, pauses wait for a key in the
// terminal's key mode (terminal.h); otherwise they return at once without
// reading, and every line read is echoed with a line end.
// A failing write to the screen ends the run with kDeviceIoError (kDiskFull
// when the output is a file on a full disk); a failing read of the input
// with kDeviceIoError.
std::unique_ptr<Console> makeConsoleOn(int inputFd, int outputFd);

}  // namespace gedconv
