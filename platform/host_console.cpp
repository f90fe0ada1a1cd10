#include "platform/host_console.h"

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "base/run_end.h"
#include "platform/screen_sequences.h"

namespace gedconv {

namespace {

constexpr size_t kReadChunk = 4096;
// A screen that is not a terminal (a pipe, a file) gets its bytes in large
// writes: a conversion shows a line per card, and a write call per line
// would cost more than the conversion itself. What is gathered goes out
// before every wait for the user and at the end. A terminal gets every byte
// at once, so that its counters move as the cards are read.
constexpr size_t kScreenBuffer = 32 * 1024;

class HostConsole final : public Console {
 public:
  explicit HostConsole(std::unique_ptr<ConsoleCalls> calls)
      : calls_(std::move(calls)),
        inputIsTerminal_(calls_->inputIsTerminal()),
        outputIsTerminal_(calls_->outputIsTerminal()) {
    if (!outputIsTerminal_) gathered_ = std::make_unique<char[]>(kScreenBuffer);
    calls_->installInterruptCleanup();
    if (outputIsTerminal_) calls_->takeScreen();
  }

  ~HostConsole() override {
    try {
      flush();
    } catch (const RunEnd&) {
      // The screen is gone; nothing is left to tell it.
    }
    if (outputIsTerminal_) calls_->giveBackScreen();
  }

  HostConsole(const HostConsole&) = delete;
  HostConsole& operator=(const HostConsole&) = delete;

  void clearScreen() override {
    if (outputIsTerminal_ && !calls_->clearScreenItself()) write(kScreenSetUp);
  }

  void write(std::string_view bytes) override {
    // The bytes of nearly every write fit beside what is gathered.
    if (!outputIsTerminal_ && bytes.size() <= kScreenBuffer - gatheredSize_) {
      gather(bytes);
    } else {
      writeBeyondGathering(bytes);
    }
  }

  bool holdsBackWrites() const override { return !outputIsTerminal_; }

  std::optional<std::string> readLine() override {
    flush();
    if (inputEnded_) return std::nullopt;
    std::string line;
    for (;;) {
      size_t end = pending_.find('\n');
      if (end != std::string::npos) {
        line.assign(pending_, 0, end);
        pending_.erase(0, end + 1);
        // A CR belongs to the line end only right before the LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        break;
      }
      char chunk[kReadChunk];
      size_t got = 0;
      int error = calls_->read(chunk, sizeof chunk, &got);
      if (error != 0 || got == 0) calls_->inputStopped(error != 0);
      if (error != 0) fail(Failure::kDeviceIoError);
      if (got == 0) {
        inputEnded_ = true;
        if (pending_.empty()) return std::nullopt;
        line = std::move(pending_);
        pending_.clear();
        break;
      }
      pending_.append(chunk, got);
    }
    // Nothing echoes input that does not come from a terminal, so the
    // transcript shows the answer right after its prompt, as a screen would.
    if (!inputIsTerminal_) {
      write(line);
      write("\n");
    }
    return line;
  }

  void pause(int seconds) override {
    flush();
    if (!inputIsTerminal_ || seconds <= 0) return;
    if (takeTypedAhead()) return;
    calls_->waitForKey(seconds * 1000);
  }

  void waitForKey() override {
    flush();
    if (!inputIsTerminal_) return;
    if (takeTypedAhead()) return;
    calls_->waitForKey(-1);
  }

 private:
  // A byte already read from the terminal but not yet taken by a line is a
  // key that was pressed before the wait began.
  bool takeTypedAhead() {
    if (pending_.empty()) return false;
    pending_.erase(0, 1);
    return true;
  }

  // Kept out of write(), so that the common case there does not pay for
  // setting up the calls of this one.
  [[gnu::noinline]] void writeBeyondGathering(std::string_view bytes) {
    if (outputIsTerminal_) {
      send(bytes);
      return;
    }
    flush();
    // A text as long as the whole buffer goes out as it is.
    if (bytes.size() >= kScreenBuffer) {
      send(bytes);
    } else {
      gather(bytes);
    }
  }

  void gather(std::string_view bytes) {
    if (bytes.empty()) return;  // an empty view may have no data to copy from
    std::memcpy(gathered_.get() + gatheredSize_, bytes.data(), bytes.size());
    gatheredSize_ += bytes.size();
  }

  // Sends what was gathered. The bytes are counted out first, so that after
  // a failed send they are not sent again.
  void flush() {
    if (gatheredSize_ == 0) return;
    std::string_view gathered(gathered_.get(), gatheredSize_);
    gatheredSize_ = 0;
    send(gathered);
  }

  void send(std::string_view bytes) {
    while (!bytes.empty()) {
      size_t written = 0;
      int error = calls_->write(bytes.data(), bytes.size(), &written);
      if (error != 0 || written == 0) calls_->outputStopped();
      if (error != 0) fail(calls_->writeFailure(error));
      if (written == 0) fail(Failure::kDeviceIoError);
      bytes.remove_prefix(written);
    }
  }

  std::unique_ptr<ConsoleCalls> calls_;
  bool inputIsTerminal_;
  bool outputIsTerminal_;
  bool inputEnded_ = false;
  std::string pending_;
  // The bytes for a screen that is not a terminal: a buffer of its own
  // rather than a growing string, so that a counter's few bytes cost one
  // copy and one comparison.
  std::unique_ptr<char[]> gathered_;
  size_t gatheredSize_ = 0;
};

}  // namespace

std::unique_ptr<Console> makeHostConsole(std::unique_ptr<ConsoleCalls> calls) {
  return std::make_unique<HostConsole>(std::move(calls));
}

}  // namespace gedconv
