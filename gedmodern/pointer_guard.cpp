/*
 * Finds values that read as pointers and breaks the shape with a word joiner. The two tests only
 * look, while the two functions that change text do so in place and report whether they did.
 */
#include "gedmodern/pointer_guard.h"

#include <utility>

namespace gedconv {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

bool looksLikePointer(std::string_view text) {
  size_t start = 0;
  size_t end = text.size();
  while (start < end && isBlank(text[start])) ++start;
  while (end > start && isBlank(text[end - 1])) --end;
  // A lone "@" would be its own first and last byte, hence the minimum of two.
  return end - start >= 2 && text[start] == '@' && text[end - 1] == '@';
}

bool startsWithPointerShape(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && isBlank(text[start])) ++start;
  if (start == text.size() || text[start] != '@') return false;
  for (size_t i = start + 1; i < text.size() && !isBlank(text[i]); ++i) {
    if (text[i] == '@') return true;
  }
  return false;
}

bool separateAtSigns(std::string& text) {
  if (text.find("@@") == std::string::npos) return false;
  // Built anew in one pass: a long value may hold many.
  std::string separated;
  separated.reserve(text.size() + text.size() / 2);
  for (size_t i = 0; i < text.size(); ++i) {
    // Looks back in `text`, not in the copy, so "@@@" gets two joiners.
    if (i > 0 && text[i - 1] == '@' && text[i] == '@') separated += kWordJoiner;
    separated += text[i];
  }
  text = std::move(separated);
  return true;
}

bool guardPointerShape(std::string& text) {
  if (!looksLikePointer(text) && !startsWithPointerShape(text)) return false;
  // Both shapes need an "@" with only blanks before it, so find() cannot fail here.
  text.insert(text.find('@'), kWordJoiner);
  return true;
}

}  // namespace gedconv
