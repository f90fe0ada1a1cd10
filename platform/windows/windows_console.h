// The console calls of Windows on two handles: ReadFile and WriteFile, the
// console's key events, modes and colours, and the control handler
// (console_interrupt.h). Bytes go to the output as they are: no line end
// is translated, in either rendering.
#pragma once

#include <memory>

#include "platform/console.h"

namespace gedconv {

// The console (host_console.h) reading `input` and writing `output`; both
// must stay open while it lives. A handle is a terminal when it is a
// console. On a console the screen is cleared with virtual-terminal
// sequences where the console takes them and with the console API
// elsewhere; its colours and mode come back when the console is destroyed
// or on Ctrl-C or the closing of the window. Pauses wait for a key press
// event; keys typed after it stay for the next line.
std::unique_ptr<Console> makeWindowsConsole(void* input, void* output);

}  // namespace gedconv
