#include "platform/testing/scripted_console.h"

namespace gedconv {

ScriptedConsole::ScriptedConsole(std::string input) : input_(std::move(input)) {}

void ScriptedConsole::clearScreen() { ++screenClears_; }

void ScriptedConsole::write(std::string_view bytes) { transcript_.append(bytes); }

std::optional<std::string> ScriptedConsole::readLine() {
  if (position_ >= input_.size()) return std::nullopt;
  size_t end = input_.find('\n', position_);
  std::string line;
  if (end == std::string::npos) {
    line = input_.substr(position_);
    position_ = input_.size();
  } else {
    line = input_.substr(position_, end - position_);
    position_ = end + 1;
    // A CR right before the LF belongs to the line end.
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  // Input that is not a terminal is not echoed by anyone else.
  transcript_ += line;
  transcript_ += '\n';
  return line;
}

void ScriptedConsole::pause(int seconds) { pauses_.push_back(seconds); }

void ScriptedConsole::waitForKey() { ++keyWaits_; }

}  // namespace gedconv
