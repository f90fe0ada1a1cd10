#include "platform/web/web_console.h"

#include <emscripten.h>

#include <string>

#include "platform/screen_sequences.h"

namespace gedconv {

namespace {

// The longest line the terminal's line mode takes, as on the old console.
constexpr int kLineCapacity = 255;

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

class WebConsole final : public Console {
 public:
  WebConsole() = default;
  ~WebConsole() override { write(kColourReset); }
  WebConsole(const WebConsole&) = delete;
  WebConsole& operator=(const WebConsole&) = delete;

  void clearScreen() override { write(kScreenSetUp); }

  void write(std::string_view bytes) override {
    if (!bytes.empty()) sendToTerminal(bytes.data(), static_cast<int>(bytes.size()));
  }

  std::optional<std::string> readLine() override {
    std::string line(kLineCapacity, '\0');
    int size = readTerminalLine(line.data(), kLineCapacity);
    if (size < 0) return std::nullopt;
    line.resize(static_cast<size_t>(size));
    return line;
  }

  void pause(int seconds) override {
    if (seconds > 0) waitForTerminalKey(seconds * 1000);
  }

  void waitForKey() override { waitForTerminalKey(-1); }
};

}  // namespace

std::unique_ptr<Console> makeWebConsole() { return std::make_unique<WebConsole>(); }

}  // namespace gedconv
