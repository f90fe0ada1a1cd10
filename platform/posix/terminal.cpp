#include "platform/posix/terminal.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "platform/posix/signal_cleanup.h"

namespace gedconv {

namespace {

// The state that undoTerminal() puts right. Changed only while the signals
// are held (or by their handlers), so a handler sees either the old or the
// new state.
struct termios modeToRestore;
volatile sig_atomic_t modeChangedOn = -1;  // the terminal in key-wait mode
volatile sig_atomic_t coloursDueOn = -1;   // the terminal owed a colour reset
// The terminal whose colours were reset for a stop, to be set again once
// the process runs in its foreground.
volatile sig_atomic_t coloursGivenBackOn = -1;

// The single-key mode made from the mode the terminal was found in.
struct termios keyModeOf(const struct termios& found) {
  struct termios keyMode = found;
  keyMode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  keyMode.c_cc[VMIN] = 1;
  keyMode.c_cc[VTIME] = 0;
  return keyMode;
}

bool isKeyMode(const struct termios& mode) {
  return (mode.c_lflag & (ICANON | ECHO)) == 0 && mode.c_cc[VMIN] == 1 && mode.c_cc[VTIME] == 0;
}

// A process outside the terminal's foreground may not change its mode nor
// write to it; the shell continues it again when it brings it there.
bool inForeground(int fd) { return tcgetpgrp(fd) == getpgrp(); }

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // nobody left to tell; the process is ending
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

// Async-signal-safe: runs from the signal handler and at exit.
void undoTerminal() {
  int saved = errno;
  int modeFd = modeChangedOn;
  if (modeFd >= 0) {
    modeChangedOn = -1;
    tcsetattr(modeFd, TCSANOW, &modeToRestore);
  }
  int coloursFd = coloursDueOn;
  if (coloursFd >= 0) {
    coloursDueOn = -1;
    writeAll(coloursFd, kColourReset);
  }
  errno = saved;
}

extern "C" void undoTerminalAtExit() { undoTerminal(); }

// Async-signal-safe: before a stop. The terminal gets the mode it was found
// in and its own colours, as the user's shell expects while the process is
// stopped; the key wait and the colours are still due.
void giveTerminalBack() {
  const int saved = errno;
  const int modeFd = modeChangedOn;
  if (modeFd >= 0) tcsetattr(modeFd, TCSANOW, &modeToRestore);
  const int coloursFd = coloursDueOn;
  if (coloursFd >= 0) {
    writeAll(coloursFd, kColourReset);
    coloursGivenBackOn = coloursFd;
  }
  errno = saved;
}

// Async-signal-safe: after a continue. A key wait takes its mode again,
// made from the mode the terminal is in now (the shell's, which is also
// what the wait leaves behind); nothing is redrawn, only the colours are
// set again. A terminal still in key mode was never given back (a continue
// with no stop, or the second call for one stop) and is left as it is.
void takeTerminalAgain() {
  const int saved = errno;
  const int modeFd = modeChangedOn;
  struct termios now {};
  if (modeFd >= 0 && inForeground(modeFd) && tcgetattr(modeFd, &now) == 0 && !isKeyMode(now)) {
    modeToRestore = now;
    const struct termios keyMode = keyModeOf(now);
    tcsetattr(modeFd, TCSANOW, &keyMode);
  }
  const int coloursFd = coloursGivenBackOn;
  if (coloursFd >= 0 && inForeground(coloursFd)) {
    coloursGivenBackOn = -1;
    if (coloursDueOn >= 0) writeAll(coloursFd, kScreenColours);
  }
  errno = saved;
}

// The undo is registered once, for the signal handler and for exit().
void registerUndo() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  installSignalCleanup();
  setSignalTerminalUndo(undoTerminal);
  setSignalTerminalStop(giveTerminalBack, takeTerminalAgain);
  std::atexit(undoTerminalAtExit);
}

}  // namespace

#ifdef __EMSCRIPTEN__
// The web edition's programs under Node always show the plain rendering:
// Emscripten's C library takes every standard stream for a terminal, and
// cannot wait for a single key. The page has its own console.
bool isTerminal(int) { return false; }
#else
bool isTerminal(int fd) { return isatty(fd) == 1; }
#endif

void resetColoursAtEnd(int fd) {
  registerUndo();
  SignalsHeld held;
  coloursDueOn = fd;
}

void sendColourReset() {
  // Sent under the hold, so that a signal can neither send it twice nor
  // find it no longer due and not yet sent.
  SignalsHeld held;
  int fd = coloursDueOn;
  coloursDueOn = -1;
  if (fd >= 0) writeAll(fd, kColourReset);
}

void endIfHungUp(int fd) {
  // A terminal that goes away is no failure of the run: nobody is left to
  // read a report, and a shell expects the programs of a closed terminal to
  // end by SIGHUP (and counts that as the reason). The kernel wakes a
  // reader of the terminal with end of input or EIO as it hangs up and
  // sends SIGHUP after that, so a program that took the end of input for
  // the user's Ctrl-D would sometimes end with a report and exit code 1
  // instead. The hang-up is seen on the terminal itself, so the ending
  // never depends on which of the two arrives first.
  struct pollfd line {};
  line.fd = fd;
  line.events = POLLIN;
  int ready;
  do {
    ready = poll(&line, 1, 0);
  } while (ready < 0 && errno == EINTR);
  if (ready > 0 && (line.revents & POLLHUP) != 0) raise(SIGHUP);
}

bool waitForTerminalKey(int fd, int limitMilliseconds) {
  struct termios before {};
  if (tcgetattr(fd, &before) != 0) return false;
  const struct termios keyMode = keyModeOf(before);

  registerUndo();
  {
    SignalsHeld held;
    modeToRestore = before;
    modeChangedOn = fd;
    // Set under the hold: a signal either finds the mode unchanged or finds
    // it changed with its undo registered.
    if (tcsetattr(fd, TCSANOW, &keyMode) != 0) {
      modeChangedOn = -1;
      return false;
    }
  }

  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limitMilliseconds);
  bool gotKey = false;
  for (;;) {
    int timeout = -1;
    if (limitMilliseconds >= 0) {
      auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      timeout = left > 0 ? static_cast<int>(left) : 0;
    }
    struct pollfd wanted {};
    wanted.fd = fd;
    wanted.events = POLLIN;
    int ready = poll(&wanted, 1, timeout);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    // A key usually arrives as one chunk (an arrow key sends three bytes);
    // taking the chunk keeps its tail out of the next typed line.
    char key[32];
    ssize_t got;
    do {
      got = ::read(fd, key, sizeof key);
    } while (got < 0 && errno == EINTR);
    gotKey = got > 0;
    // A terminal that hangs up wakes the wait with end of input (or EIO)
    // before its SIGHUP is sent: the hang-up ends the run as the signal
    // would, never as a key or the end of the pause.
    if (!gotKey) endIfHungUp(fd);
    break;
  }

  {
    // The mode the terminal was found in, or the one a continue after a
    // stop found it in.
    SignalsHeld held;
    tcsetattr(fd, TCSANOW, &modeToRestore);
    modeChangedOn = -1;
  }
  return gotKey;
}

}  // namespace gedconv
