// The host's console calls, as one table that the console (host_console.h)
// makes every call through: what the standard streams are, their reads and
// writes, the terminal's key waits, and what the terminal is owed back at the
// end. A host is one such table (posix/posix_console.h,
// windows/windows_console.h, web/web_console.h); a test gives one of its own.
#pragma once

#include <cstddef>

#include "base/run_end.h"

namespace gedconv {

class ConsoleCalls {
 public:
  virtual ~ConsoleCalls() = default;

  // Whether the input, and the output, is a terminal (a console window);
  // asked once, when the console starts.
  virtual bool inputIsTerminal() = 0;
  virtual bool outputIsTerminal() = 0;

  // Installs the clean-up that an interrupt of the process does, once; also
  // without a terminal, as an interrupted run must remove its unfinished
  // output file.
  virtual void installInterruptCleanup() = 0;
  // From now on the terminal's colours (and mode) are owed back: at the end
  // of the console, at the exit of the process, or on an interrupt. Only
  // when the output is a terminal.
  virtual void takeScreen() = 0;
  // Gives back what takeScreen took, if it is still owed.
  virtual void giveBackScreen() = 0;
  // Clears the terminal, light grey on black, by the host's own means;
  // false when the host clears it by the screen sequences (kScreenSetUp,
  // screen_sequences.h), which the console then sends.
  virtual bool clearScreenItself() { return false; }

  // Reads up to `size` bytes of input; `*got` is 0 at the end of input.
  // Returns 0 or the host's error code; retries a read that a signal
  // interrupted.
  virtual int read(char* data, size_t size, size_t* got) = 0;
  // Told when a read gave nothing or failed, before the console acts on
  // it: the host ends the process here when the cause is the process's own
  // end (a terminal that hung up, an interrupt on its way).
  virtual void inputStopped(bool /*failed*/) {}
  // Writes up to `size` bytes; `*written` may be less than `size`. Returns
  // 0 or the host's error code; retries a write that a signal interrupted.
  virtual int write(const char* data, size_t size, size_t* written) = 0;
  // As inputStopped, for a write that moved nothing or failed.
  virtual void outputStopped() {}
  // The failure that a write error of the screen is reported as.
  virtual Failure writeFailure(int error) const = 0;

  // Waits on the terminal for one key, at most `limitMilliseconds`
  // (negative: no limit). The key is consumed; keys typed after it stay.
  virtual void waitForKey(int limitMilliseconds) = 0;
};

}  // namespace gedconv
