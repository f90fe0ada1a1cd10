// The console calls of the web page: the terminal of the page (web/page.js),
// always in the terminal rendering, under the one console (host_console.h).
// The program's blocking calls (a line, a pause, a key) suspend the program
// until the page's keys come (Asyncify), so the engine is the same code as
// in the native programs.
#pragma once

#include <memory>

#include "platform/console.h"

namespace gedconv {

// The page's terminal, reached through the object `gedconvTerminal` that the
// page gives the module:
// - write(bytes): sends screen bytes as they are (LF becomes CR LF there, as
//   a terminal driver does);
// - readLine(): a promise of one typed line as bytes, edited and echoed in
//   the terminal's line mode, or null at the end of input;
// - waitForKey(milliseconds): a promise that settles when a key comes or the
//   time is up (negative: no limit); a key typed earlier ends it at once.
// The colours are reset when the console is destroyed.
std::unique_ptr<Console> makeWebConsole();

}  // namespace gedconv
