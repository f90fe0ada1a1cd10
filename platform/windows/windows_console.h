// The console on Windows handles: the terminal rendering when the output is
// a console, the plain rendering otherwise, as on other systems
// (posix/system_console.h). Bytes go to the output with WriteFile as they are: no
// line end is translated, in either rendering.
#pragma once

#include <memory>

#include "platform/console.h"

namespace gedconv {

// A console reading `input` and writing `output`; both must stay open while
// it lives. The renderings:
// - terminal (`output` is a console): clearScreen sets light grey on black,
//   clears and homes the cursor, with virtual-terminal sequences where the
//   console takes them and with the console API elsewhere; the console's
//   colours and mode come back when the console is destroyed or on Ctrl-C
//   or the closing of the window (console_interrupt.h).
// - plain: clearScreen sends nothing and nothing is reset.
// Input: when `input` is a console, pauses wait for a key press (a key
// typed ahead ends them at once); otherwise they return at once without
// reading, and every line read is echoed with a line end.
// A failing write to the screen ends the run with kDeviceIoError (kDiskFull
// when the output is a file on a full disk); a failing read of the input
// with kDeviceIoError.
std::unique_ptr<Console> makeWindowsConsole(void* input, void* output);

}  // namespace gedconv
