/*
 * Walks the line once from left to right with a single cursor, `pos`, which each step leaves on
 * the first byte the next one reads. The first malformed part ends the parse through refuse, so no
 * half-filled result gets out. The fields are slices of the caller's line, not copies.
 */
#include "common/gedcom_line.h"

namespace gedconv {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isTagChar(char c) {
  return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isXrefChar(char c) { return c > ' ' && c < 127 && c != '@'; }

std::optional<GedcomLine> refuse(std::string* reason, std::string text) {
  *reason = std::move(text);
  return std::nullopt;
}

}  // namespace

std::optional<GedcomLine> parseGedcomLine(std::string_view line, std::string* reason) {
  if (line.empty()) return refuse(reason, "the line is empty");
  size_t pos = 0;
  while (pos < line.size() && isDigit(line[pos])) ++pos;
  if (pos == 0) return refuse(reason, "it does not start with a level number");
  // "0" passes, while "07" and "100" are refused.
  if (pos > 2 || (pos == 2 && line[0] == '0')) {
    return refuse(reason, "the level number is not one of 0 to 99");
  }
  GedcomLine parsed;
  parsed.level = line[0] - '0';
  if (pos == 2) parsed.level = parsed.level * 10 + (line[1] - '0');

  if (pos == line.size() || line[pos] != ' ') {
    return refuse(reason, "the level number is not followed by one blank");
  }
  ++pos;

  if (pos < line.size() && line[pos] == '@') {
    size_t start = pos++;
    while (pos < line.size() && isXrefChar(line[pos])) ++pos;
    // The size test comes first so that `line[pos]` is never read past the end; the last test
    // refuses "@@".
    if (pos == line.size() || line[pos] != '@' || pos == start + 1) {
      return refuse(reason, "the identifier is not \"@\", printable ASCII characters, \"@\"");
    }
    ++pos;
    parsed.xref = line.substr(start, pos - start);
    if (pos == line.size() || line[pos] != ' ') {
      return refuse(reason, "the identifier is not followed by one blank");
    }
    ++pos;
  }

  size_t tagStart = pos;
  while (pos < line.size() && isTagChar(line[pos])) ++pos;
  if (pos == tagStart) return refuse(reason, "there is no tag where the tag belongs");
  parsed.tag = line.substr(tagStart, pos - tagStart);

  if (pos < line.size()) {
    if (line[pos] != ' ')
      return refuse(reason, "the tag is not followed by a blank or the line end");
    // After "1 MARR " the start equals the line's size, which substr allows, giving a present but
    // empty value.
    parsed.value = line.substr(pos + 1);
    if (parsed.value->find('\r') != std::string_view::npos) {
      return refuse(reason, "the value holds a carriage return");
    }
    ++pos;
  }
  // "1 NAME Hans" leaves `pos` at 7, just past the blank; without a value, the head is the whole
  // line.
  parsed.head = line.substr(0, pos);
  return parsed;
}

}  // namespace gedconv
