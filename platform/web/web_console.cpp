#include "platform/web/web_console.h"

#include <emscripten.h>

#include <algorithm>
#include <memory>

#include "platform/host_console.h"
#include "platform/screen_sequences.h"

namespace gedconv {

namespace {

// The longest line the terminal's line mode takes, as on the old console.
constexpr size_t kLineCapacity = 255;

// clang-format off
EM_JS(void, sendToTerminal, (const char* bytes, int size), {
  Module.gedconvTerminal.write(HEAPU8.slice(bytes, bytes + size));
});

// The length of the line placed in `buffer`, or -1 at the end of input.
EM_ASYNC_JS(int, readTerminalLine, (char* buffer, int capacity), {
  const line = await Module.gedconvTerminal.readLine(capacity);
  if (line === null) return -1;
  HEAPU8.set(line.subarray(0, capacity), buffer);
  return Math.min(line.length, capacity);
});

EM_ASYNC_JS(void, waitForTerminalKey, (int milliseconds), {
  await Module.gedconvTerminal.waitForKey(milliseconds);
});
// clang-format on

// The page's terminal is always a terminal, on both sides; it echoes what
// is typed itself, and gives whole lines, which read() hands on with their
// line end.
class WebConsoleCalls final : public ConsoleCalls {
 public:
  bool inputIsTerminal() override { return true; }
  bool outputIsTerminal() override { return true; }

  // No signal reaches the program, and the page's terminal keeps no state.
  void installInterruptCleanup() override {}
  void takeScreen() override {}
  void giveBackScreen() override {
    sendToTerminal(kColourReset.data(), static_cast<int>(kColourReset.size()));
  }

  int read(char* data, size_t size, size_t* got) override {
    const int capacity = static_cast<int>(std::min<size_t>(size - 1, kLineCapacity));
    int length = readTerminalLine(data, capacity);
    if (length < 0) {
      *got = 0;
      return 0;
    }
    data[length] = '\n';
    *got = static_cast<size_t>(length) + 1;
    return 0;
  }

  int write(const char* data, size_t size, size_t* written) override {
    sendToTerminal(data, static_cast<int>(size));
    *written = size;
    return 0;
  }

  Failure writeFailure(int /*error*/) const override { return Failure::kDeviceIoError; }

  void waitForKey(int limitMilliseconds) override { waitForTerminalKey(limitMilliseconds); }
};

}  // namespace

std::unique_ptr<Console> makeWebConsole() {
  return makeHostConsole(std::make_unique<WebConsoleCalls>());
}

}  // namespace gedconv
