// A console for benchmarks: answers from a list and throws the screen away,
// so that a measurement shows the converter's own cost.
#pragma once

#include <string>
#include <vector>

#include "platform/console.h"

namespace gedconv {

class QuietConsole : public Console {
 public:
  // The lines the user types, in order; after the last, input has ended.
  explicit QuietConsole(std::vector<std::string> answers) : answers_(std::move(answers)) {}

  void clearScreen() override {}
  void write(std::string_view) override {}
  std::optional<std::string> readLine() override {
    if (next_ >= answers_.size()) return std::nullopt;
    return answers_[next_++];
  }
  void pause(int) override {}
  void waitForKey() override {}

 private:
  std::vector<std::string> answers_;
  size_t next_ = 0;
};

}  // namespace gedconv
