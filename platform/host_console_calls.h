// The host's own console calls: the ConsoleCalls table of the host's
// standard streams, declared once here and defined by that host's source
// file (posix/posix_console.cpp, also for the web edition's programs under
// Node; windows/windows_console.cpp). The web page's terminal has calls of
// its own (web/web_console.cpp).
#pragma once

#include <cstddef>

#include "platform/console_calls.h"
#include "platform/file_calls.h"

namespace gedconv {

// True when `stream` is a terminal (a console window); defined by the host.
bool streamIsTerminal(FileHandle stream);

class HostConsoleCalls final : public ConsoleCalls {
 public:
  // The calls on the streams `input` and `output` (descriptors, handles);
  // both must stay open while they are used.
  HostConsoleCalls(FileHandle input, FileHandle output)
      : input_(input),
        output_(output),
        inputIsTerminal_(streamIsTerminal(input)),
        outputIsTerminal_(streamIsTerminal(output)) {}

  bool inputIsTerminal() override { return inputIsTerminal_; }
  bool outputIsTerminal() override { return outputIsTerminal_; }
  void installInterruptCleanup() override;
  void takeScreen() override;
  void giveBackScreen() override;
  bool clearScreenItself() override;
  int read(char* data, size_t size, size_t* got) override;
  void inputStopped(bool failed) override;
  int write(const char* data, size_t size, size_t* written) override;
  void outputStopped() override;
  Failure writeFailure(int error) const override;
  void waitForKey(int limitMilliseconds) override;

 private:
  FileHandle input_;
  FileHandle output_;
  bool inputIsTerminal_;
  bool outputIsTerminal_;
};

}  // namespace gedconv
