// The console written once over a host's ConsoleCalls table
// (console_calls.h). The renderings:
// - terminal (the output is a terminal): clearScreen clears in light grey
//   on black; every byte goes out at once, so that counters move as the
//   cards are read; the terminal's colours come back at the end.
// - plain: clearScreen sends nothing and nothing is reset; the bytes are
//   gathered and go out in large writes, before every read, pause and key
//   wait and at the end, so that a conversion pays no write per line.
// Input is read into the console's own buffer and split into lines. When
// the input is a terminal, pauses and key waits take a key already typed
// ahead, or wait for one; otherwise they return at once without reading,
// and every line read is echoed with a line end.
// A failing write to the screen ends the run with the table's failure
// (kDiskFull when the output is a file on a full disk); a failing read of
// the input with kDeviceIoError.
#pragma once

#include <memory>

#include "platform/console.h"
#include "platform/console_calls.h"

namespace gedconv {

std::unique_ptr<Console> makeHostConsole(std::unique_ptr<ConsoleCalls> calls);

}  // namespace gedconv
