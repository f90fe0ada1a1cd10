/*
 * Rebuilds a place in one pass, cutting the next part off the front, trimming it and appending it
 * if anything is left.
 */
#include "gedmodern/place_text.h"

namespace gedconv {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string modernPlace(std::string_view text) {
  std::string place;
  while (true) {
    size_t comma = text.find(',');
    // Without a comma, npos makes substr() take the whole rest, so the last part is handled before
    // the loop ends.
    std::string_view part = trimmed(text.substr(0, comma));
    if (!part.empty()) {
      if (!place.empty()) place += ", ";
      place += part;
    }
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return place;
}

}  // namespace gedconv
