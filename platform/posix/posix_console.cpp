#include "platform/posix/posix_console.h"

#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/host_console.h"
#include "platform/posix/file_errors.h"
#include "platform/posix/signal_cleanup.h"
#include "platform/posix/terminal.h"

namespace gedconv {

namespace {

class PosixConsoleCalls final : public ConsoleCalls {
 public:
  PosixConsoleCalls(int inputFd, int outputFd)
      : input_(inputFd),
        output_(outputFd),
        inputIsTerminal_(isTerminal(inputFd)),
        outputIsTerminal_(isTerminal(outputFd)) {}

  bool inputIsTerminal() override { return inputIsTerminal_; }
  bool outputIsTerminal() override { return outputIsTerminal_; }

  void installInterruptCleanup() override { installSignalCleanup(); }
  void takeScreen() override { resetColoursAtEnd(output_); }
  void giveBackScreen() override { sendColourReset(); }

  int read(char* data, size_t size, size_t* got) override {
    ssize_t count;
    do {
      count = ::read(input_, data, size);
    } while (count < 0 && errno == EINTR);
    if (count < 0) return errno;
    *got = static_cast<size_t>(count);
    return 0;
  }

  // End of input from a terminal may be its hang-up rather than Ctrl-D.
  void inputStopped(bool /*failed*/) override {
    if (inputIsTerminal_) endIfHungUp(input_);
  }

  int write(const char* data, size_t size, size_t* written) override {
    ssize_t count;
    do {
      count = ::write(output_, data, size);
    } while (count < 0 && errno == EINTR);
    if (count < 0) return errno;
    *written = static_cast<size_t>(count);
    return 0;
  }

  // A terminal that refuses bytes may have hung up.
  void outputStopped() override {
    if (outputIsTerminal_) endIfHungUp(output_);
  }

  Failure writeFailure(int error) const override { return writeErrorFailure(error); }

  void waitForKey(int limitMilliseconds) override { waitForTerminalKey(input_, limitMilliseconds); }

 private:
  int input_;
  int output_;
  bool inputIsTerminal_;
  bool outputIsTerminal_;
};

}  // namespace

std::unique_ptr<Console> makeConsoleOn(int inputFd, int outputFd) {
  return makeHostConsole(std::make_unique<PosixConsoleCalls>(inputFd, outputFd));
}

}  // namespace gedconv
