// The host terminal under the console: the screen sequences of the terminal
// rendering, the colour reset that is due on every way out of the process,
// and single-key waits in non-canonical no-echo mode whose change of mode is
// undone on every way out, an interrupting signal included.
#pragma once

#include "platform/screen_sequences.h"

namespace gedconv {

// True when `fd` is a terminal.
bool isTerminal(int fd);

// From now on the colour reset is due on terminal `fd`: it is sent once, by
// sendColourReset(), at the exit of the process, or on an interrupting
// signal, whichever comes first. A stop (Ctrl-Z) sends it too, and the
// continue in the foreground sets kScreenColours again.
void resetColoursAtEnd(int fd);
// Sends the colour reset now if it is due; afterwards it is due no more.
void sendColourReset();

// When terminal `fd` has hung up (its line is gone: the window closed, the
// connection dropped), ends the process by SIGHUP, the way the hang-up
// signal that is on its way would end it. Returns when the terminal has not
// hung up, or when SIGHUP is ignored (a run under nohup) or held.
void endIfHungUp(int fd);

// Waits on terminal `fd` for one key, at most `limitMilliseconds` (negative:
// no limit). The key is consumed, with every byte that came with it (the
// rest of an arrow key's sequence). The terminal's mode is the same as
// before when this returns, and also when a signal ends the process during
// the wait. A stop (Ctrl-Z) during the wait gives the terminal its mode and
// colours back while the process is stopped; continued in the foreground,
// the wait takes its mode again (from the mode the terminal then has, which
// is also what it leaves behind) and goes on, to the same time limit. A
// terminal that hangs up during the wait ends the process by SIGHUP, as
// endIfHungUp(). Returns true when a key came, false on time-out, end of
// input or a terminal that cannot be read.
bool waitForTerminalKey(int fd, int limitMilliseconds);

}  // namespace gedconv
