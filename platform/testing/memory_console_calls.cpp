/*
 * Plays the host's side of a console from a ConsoleScript: reads use up its input pieces, writes
 * are added to its screen, and calls such as taking the screen leave a word in its events. The
 * state is all in the caller's script, so a test can change it between calls.
 */
#include "platform/testing/memory_console_calls.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace gedconv::test {

namespace {

class MemoryConsoleCalls final : public ConsoleCalls {
 public:
  explicit MemoryConsoleCalls(ConsoleScript& script) : script_(script) {}

  bool inputIsTerminal() override { return script_.inputIsTerminal; }
  bool outputIsTerminal() override { return script_.outputIsTerminal; }
  void installInterruptCleanup() override { script_.events.push_back("install"); }
  void takeScreen() override { script_.events.push_back("take"); }
  void giveBackScreen() override { script_.events.push_back("give back"); }

  bool clearScreenItself() override {
    // A refusal leaves no event, so "clear" is recorded only when the host did the clearing.
    if (!script_.clearsScreenItself) return false;
    script_.events.push_back("clear");
    return true;
  }

  int read(char* data, size_t size, size_t* got) override {
    // The exchange resets the error while taking it; the input stays untouched for the next read.
    if (int error = std::exchange(script_.readError, 0); error != 0) return error;
    *got = 0;
    if (script_.input.empty()) return 0;
    std::string& piece = script_.input.front();
    *got = std::min(size, piece.size());
    std::memcpy(data, piece.data(), *got);
    // The rest of a piece waits for the next read: with size 4, "hello" gives "hell", then "o".
    piece.erase(0, *got);
    if (piece.empty()) script_.input.pop_front();
    return 0;
  }

  void inputStopped(bool failed) override {
    script_.events.push_back(failed ? "input failed" : "input stopped");
  }

  int write(const char* data, size_t size, size_t* written) override {
    if (int error = std::exchange(script_.writeError, 0); error != 0) return error;
    *written = std::min(size, script_.writeChunk);
    script_.writes.emplace_back(data, *written);
    script_.screen.append(data, *written);
    return 0;
  }

  void outputStopped() override { script_.events.push_back("output stopped"); }

  Failure writeFailure(int error) const override {
    return error == kScreenFullError ? Failure::kDiskFull : Failure::kDeviceIoError;
  }

  void waitForKey(int limitMilliseconds) override { script_.keyWaits.push_back(limitMilliseconds); }

 private:
  ConsoleScript& script_;
};

}  // namespace

std::unique_ptr<ConsoleCalls> memoryConsoleCalls(ConsoleScript& script) {
  return std::make_unique<MemoryConsoleCalls>(script);
}

}  // namespace gedconv::test
