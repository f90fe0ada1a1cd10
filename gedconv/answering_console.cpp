#include "gedconv/answering_console.h"

#include <utility>

namespace gedconv {

namespace {

constexpr std::string_view kHitAnyKey = "Hit any key to return to system";

}  // namespace

AnsweringConsole::AnsweringConsole(std::vector<std::string> answers)
    : answers_(std::move(answers)) {}

void AnsweringConsole::write(std::string_view bytes) {
  if (bytes.size() >= kKeptScreen) {
    screen_.assign(bytes.substr(bytes.size() - kKeptScreen));
    return;
  }
  screen_.append(bytes);
  // Trimmed by halves, so that a screen of many small writes costs a copy
  // now and then, not one per write.
  if (screen_.size() > 2 * kKeptScreen) screen_.erase(0, screen_.size() - kKeptScreen);
}

std::optional<std::string> AnsweringConsole::readLine() {
  if (next_ == answers_.size()) return std::nullopt;
  std::string answer = answers_[next_++];
  write(answer);
  write("\n");
  return answer;
}

std::string AnsweringConsole::lastWords() const {
  // The screen's lines as they stand: a carriage return starts its line
  // again, as a counter overwrites itself.
  std::vector<std::string> lines(1);
  for (char c : screen_) {
    if (c == '\n') {
      lines.emplace_back();
    } else if (c == '\r') {
      lines.back().clear();
    } else if (c != '\a') {
      lines.back() += c;
    }
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  // A report is the one line before its key prompt.
  if (lines.size() >= 2 && lines.back() == kHitAnyKey) return lines[lines.size() - 2];
  size_t first = lines.size();
  while (first > 0 && !lines[first - 1].empty()) --first;
  std::string words;
  for (size_t i = first; i < lines.size(); ++i) {
    if (!words.empty()) words += ' ';
    words += lines[i];
  }
  return words;
}

}  // namespace gedconv
