/*
 * Makes a console's system calls on two POSIX descriptors, one for input and one for output.
 * makeConsoleOn wraps them in a HostConsoleCalls and hands that to the console. Reads and writes
 * return 0 or an errno value, which writeFailure can turn into a Failure.
 */
#include "platform/posix/posix_console.h"

#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/host_console.h"
#include "platform/host_console_calls.h"
#include "platform/posix/file_errors.h"
#include "platform/posix/signal_cleanup.h"
#include "platform/posix/terminal.h"

namespace gedconv {

namespace {

int fdOf(FileHandle handle) { return static_cast<int>(handle); }

}  // namespace

bool streamIsTerminal(FileHandle stream) { return isTerminal(fdOf(stream)); }

void HostConsoleCalls::installInterruptCleanup() { installSignalCleanup(); }

void HostConsoleCalls::takeScreen() { resetColoursAtEnd(fdOf(output_)); }

void HostConsoleCalls::giveBackScreen() { sendColourReset(); }

bool HostConsoleCalls::clearScreenItself() { return false; }

// A result of 0 with *got at 0 is the end of input. On an error *got is left unset.
int HostConsoleCalls::read(char* data, size_t size, size_t* got) {
  ssize_t count;
  do {
    // A signal handled before any byte arrives must not pass for a failed read.
    count = ::read(fdOf(input_), data, size);
  } while (count < 0 && errno == EINTR);
  if (count < 0) return errno;
  *got = static_cast<size_t>(count);
  return 0;
}

// End of input from a terminal may be its hang-up rather than Ctrl-D.
void HostConsoleCalls::inputStopped(bool /*failed*/) {
  if (inputIsTerminal_) endIfHungUp(fdOf(input_));
}

// The host may take fewer bytes than offered: if it takes 100 of 400, *written is 100 and the
// result still 0, so the other 300 remain to be sent.
int HostConsoleCalls::write(const char* data, size_t size, size_t* written) {
  ssize_t count;
  do {
    count = ::write(fdOf(output_), data, size);
  } while (count < 0 && errno == EINTR);
  if (count < 0) return errno;
  *written = static_cast<size_t>(count);
  return 0;
}

// A terminal that refuses bytes may have hung up.
void HostConsoleCalls::outputStopped() {
  if (outputIsTerminal_) endIfHungUp(fdOf(output_));
}

Failure HostConsoleCalls::writeFailure(int error) const { return writeErrorFailure(error); }

void HostConsoleCalls::waitForKey(int limitMilliseconds) {
  waitForTerminalKey(fdOf(input_), limitMilliseconds);
}

std::unique_ptr<Console> makeConsoleOn(int inputFd, int outputFd) {
  return makeHostConsole(std::make_unique<HostConsoleCalls>(inputFd, outputFd));
}

}  // namespace gedconv
