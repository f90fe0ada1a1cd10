// A console for tests: reads its lines from a given input text and records
// every byte the program sends, in the plain rendering (input not a
// terminal, so answers are echoed and pauses do not wait).
#pragma once

#include <string>
#include <vector>

#include "platform/console.h"

namespace gedconv {

class ScriptedConsole : public Console {
 public:
  // `input` is what standard input would hold: lines ended by LF or CR LF.
  explicit ScriptedConsole(std::string input);

  void clearScreen() override;
  void write(std::string_view bytes) override;
  std::optional<std::string> readLine() override;
  void pause(int seconds) override;
  void waitForKey() override;

  // Every byte sent to the screen, echoes included.
  const std::string& transcript() const { return transcript_; }
  // The pauses asked for, in seconds, in order.
  const std::vector<int>& pauses() const { return pauses_; }
  int keyWaits() const { return keyWaits_; }
  int screenClears() const { return screenClears_; }

 private:
  std::string input_;
  size_t position_ = 0;
  std::string transcript_;
  std::vector<int> pauses_;
  int keyWaits_ = 0;
  int screenClears_ = 0;
};

}  // namespace gedconv
