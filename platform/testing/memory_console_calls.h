// Console calls held in memory, for tests of the one console
// (host_console.h) on every host: the input comes in the pieces a test
// chooses, every call is recorded, and a write or a read fails on demand.
#pragma once

#include <cstddef>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/console_calls.h"

namespace gedconv::test {

// What the calls are given and what they saw. It must outlive the console.
struct ConsoleScript {
  bool inputIsTerminal = false;
  bool outputIsTerminal = false;
  // The host clears the screen itself (ConsoleCalls::clearScreenItself).
  bool clearsScreenItself = false;
  // Each read takes the first piece, or as much of it as it asks for; when
  // none is left, the input has ended.
  std::deque<std::string> input;
  // The next read fails with this error when not 0; then it is 0 again.
  int readError = 0;
  // The next write fails with this error when not 0; then it is 0 again.
  int writeError = 0;
  // At most this many bytes move per write (0: the screen takes nothing).
  size_t writeChunk = std::numeric_limits<size_t>::max();

  // Every byte written, and the bytes of each write call in turn.
  std::string screen;
  std::vector<std::string> writes;
  // The limit of each key wait in turn, in milliseconds.
  std::vector<int> keyWaits;
  // The other calls in turn: "install", "take", "give back", "clear",
  // "input stopped", "input failed", "output stopped".
  std::vector<std::string> events;
};

// The failure a write error is reported as: kDiskFull for this error, else
// kDeviceIoError.
inline constexpr int kScreenFullError = 28;

std::unique_ptr<ConsoleCalls> memoryConsoleCalls(ConsoleScript& script);

}  // namespace gedconv::test
