// The console of a converter run that nobody watches: it types the answers
// it was given, in order, never pauses, and keeps the end of the screen so
// that the run's last words can be told.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace gedconv {

class AnsweringConsole : public Console {
 public:
  explicit AnsweringConsole(std::vector<std::string> answers);

  void clearScreen() override {}
  // Keeps the last kKeptScreen bytes of the screen.
  void write(std::string_view bytes) override;
  // The next answer, echoed as a transcript shows it; nullopt once they
  // have all been given.
  std::optional<std::string> readLine() override;
  void pause(int) override {}
  void waitForKey() override {}

  // What a run that ended early said last: a fatal or stop report, the
  // line before "Hit any key to return to system"; else the last paragraph
  // of the screen (the lines after its last empty line), joined by blanks.
  std::string lastWords() const;

  static constexpr size_t kKeptScreen = 4096;

 private:
  std::vector<std::string> answers_;
  size_t next_ = 0;
  std::string screen_;
};

}  // namespace gedconv
