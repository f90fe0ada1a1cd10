// The text console the converters talk to: a byte stream out, lines in,
// timed pauses. Implementations: the one console over each host's calls
// (host_console.h) and, for tests, ScriptedConsole
// (testing/scripted_console.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gedconv {

class Console {
 public:
  virtual ~Console() = default;

  // Light grey on black, then clear screen, cursor top left. Prints nothing
  // when the screen is not a terminal (the plain rendering).
  virtual void clearScreen() = 0;

  // Sends bytes to the screen as they are: text, 13 moves to column 1,
  // 10 ends the line, 7 sounds the bell. A screen that is not a terminal may
  // get them later, but always before the console reads, pauses, waits for
  // a key or is destroyed; a failure to send then ends the run.
  virtual void write(std::string_view bytes) = 0;

  // Reads one typed line, without its line end (LF, or CR LF). When input is
  // not a terminal, the line is echoed followed by a line end, so that a
  // transcript reads like the screen. Returns nullopt at the end of input.
  virtual std::optional<std::string> readLine() = 0;

  // Waits `seconds`; a key press ends the wait early and is consumed.
  // Returns at once when input is not a terminal.
  virtual void pause(int seconds) = 0;

  // Waits for one key press ("Hit any key"). Returns at once when input is
  // not a terminal.
  virtual void waitForKey() = 0;

  // True when the console holds back what is written until it reads,
  // pauses, waits for a key, clears the screen or is destroyed, as a screen
  // that is not a terminal may: a caller may then hold back its own bytes
  // up to those moments as well, and write them in fewer, larger pieces.
  virtual bool holdsBackWrites() const { return false; }
};

}  // namespace gedconv
