// The console calls of a POSIX host on two descriptors: read(2) and
// write(2), the terminal's key mode and colours (terminal.h), and the
// signal handler (signal_cleanup.h).
#pragma once

#include <memory>

#include "platform/console.h"

namespace gedconv {

// The console (host_console.h) reading `inputFd` and writing `outputFd`;
// both must stay open while it lives. A descriptor is a terminal when
// isatty(3) says so. On a terminal the colour reset is sent when the
// console is destroyed, at exit, or on an interrupting signal; pauses wait
// in the terminal's key mode, which comes back however the wait ends. A
// terminal that hangs up ends the process as its hang-up signal would.
std::unique_ptr<Console> makeConsoleOn(int inputFd, int outputFd);

}  // namespace gedconv
