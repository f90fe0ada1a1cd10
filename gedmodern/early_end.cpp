#include "gedmodern/early_end.h"

#include <utility>

#include "base/run_end.h"

namespace gedconv {

namespace {

// Single-threaded, like the program: one run ends at a time.
EndMessage& pendingMessage() {
  static EndMessage message;
  return message;
}

}  // namespace

void endGedmodern(int exitCode, std::string text, int line) {
  pendingMessage() = {line, std::move(text)};
  endRunQuietly(exitCode);
}

EndMessage takeEndMessage() { return std::exchange(pendingMessage(), {}); }

}  // namespace gedconv
