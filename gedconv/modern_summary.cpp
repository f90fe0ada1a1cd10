/*
 * Reads the counts and the problems back from printed text, line by line. The loop has two states:
 * outside the problem list it looks for the heading and the two counts, inside it takes indented
 * lines as problems.
 */
#include "gedconv/modern_summary.h"

#include <charconv>

namespace gedconv {

namespace {

// Compared with the whole trimmed line, so it must match the printed heading exactly.
constexpr std::string_view kProblemsHeading = "Problems that readers of the file will trip on:";

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// The number of a count line "  label:   N" when it has `label`.
std::optional<int> countOf(std::string_view line, std::string_view label) {
  line = trimmed(line);
  if (line.size() <= label.size() || line.substr(0, label.size()) != label ||
      line[label.size()] != ':') {
    return std::nullopt;
  }
  std::string_view number = trimmed(line.substr(label.size() + 1));
  int value = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // The number must fill the rest of the line: "12 x" gives nothing, not 12.
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  return value;
}

}  // namespace

ModernSummary readModernSummary(std::string_view out) {
  ModernSummary summary;
  bool inProblems = false;
  while (!out.empty()) {
    size_t end = out.find('\n');
    std::string_view line = out.substr(0, end);
    out.remove_prefix(end == std::string_view::npos ? out.size() : end + 1);
    if (inProblems) {
      if (line.empty() || line.front() != ' ') {
        // The line that ends the list is not dropped but goes on to the checks below.
        inProblems = false;
      } else {
        summary.problems.emplace_back(trimmed(line));
        continue;
      }
    }
    if (trimmed(line) == kProblemsHeading) {
      inProblems = true;
    } else if (std::optional<int> n = countOf(line, "individuals")) {
      summary.individuals = n;
    } else if (std::optional<int> n = countOf(line, "families")) {
      summary.families = n;
    }
  }
  return summary;
}

}  // namespace gedconv
