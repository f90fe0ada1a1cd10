/*
 * Compares a converter's file with its modern form by walking both line by line, with one index
 * for each. The fixed header and tail are checked first; then each input line, or run of NOTE
 * pieces, is matched with the modern lines made from it, and both indexes move past what was used.
 * The helpers reduce both sides to a common form, such as words, place parts or DOS bytes, before
 * they are compared. Mismatches are GoogleTest failures, and the walk goes on after most of them.
 */
#include "gedmodern/testing/round_trip.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/testing/gedcom_text.h"
#include "gedmodern/testing/dos_bytes.h"

namespace gedconv::test {

namespace {

// A NOTE value of exactly this many bytes runs on into the next piece.
constexpr size_t kPieceWidth = 78;
constexpr std::string_view kWordJoiner = "\xE2\x81\xA0";

// The level, identifier and tag of a line, with the blanks between them:
// "0 @I1@ INDI", "1 NAME".
std::string structureOf(const std::string& line) {
  // In "0 @I1@ INDI" the "@" after the first blank moves the end past the identifier, and the tag
  // then runs to the end of the line. In "1 NAME Smith" the second blank ends the result. With no
  // blank left, end is npos and substr returns the whole line.
  size_t end = line.find(' ');
  if (end != std::string::npos && end + 1 < line.size() && line[end + 1] == '@') {
    end = line.find(' ', end + 1);
  }
  if (end != std::string::npos) end = line.find(' ', end + 1);
  return line.substr(0, end);
}

std::string tagOf(const std::string& line) {
  std::string structure = structureOf(line);
  return structure.substr(structure.rfind(' ') + 1);
}

// The value after the structure and its blank; empty when there is none.
std::string valueOf(const std::string& line) {
  // Only one blank is skipped; further ones belong to the value.
  size_t size = structureOf(line).size();
  return size < line.size() ? line.substr(size + 1) : "";
}

std::string withoutWordJoiners(std::string text) {
  for (size_t at; (at = text.find(kWordJoiner)) != std::string::npos;) {
    text.erase(at, kWordJoiner.size());
  }
  return text;
}

std::string blankedControlBytes(std::string text) {
  for (char& c : text) {
    // As a signed char, a byte above 127 would be negative and be taken for a control byte.
    unsigned char b = static_cast<unsigned char>(c);
    if ((b < 32 && b != '\t') || b == 127) c = ' ';
  }
  return text;
}

// The words of a text between blanks, letters upper-cased.
std::vector<std::string> wordsOf(const std::string& text, bool upper) {
  std::vector<std::string> words;
  std::string word;
  // The added blank closes the last word.
  for (char c : text + " ") {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
  }
  return words;
}

// The words a modern DATE value holds: those of its phrase, or of the date.
std::vector<std::string> dateWords(const std::string& value) {
  // "(ABOUT 1900)" gives ABOUT and 1900. back() is reached only when a "(" was found, so the value
  // is not empty there.
  size_t open = value.find('(');
  if (open != std::string::npos && value.back() == ')') {
    return wordsOf(value.substr(open + 1, value.size() - open - 2), false);
  }
  return wordsOf(value, false);
}

// A place's parts between commas, without blanks around them, the empty
// ones left out, joined by ", ".
std::string placeParts(const std::string& text) {
  std::string place;
  std::string part;
  // Ends a part: " Essen, , Ruhr" becomes "Essen, Ruhr", since a part of blanks alone adds
  // nothing.
  auto flush = [&] {
    size_t first = part.find_first_not_of(" \t");
    if (first != std::string::npos) {
      if (!place.empty()) place += ", ";
      place += part.substr(first, part.find_last_not_of(" \t") + 1 - first);
    }
    part.clear();
  };
  for (char c : text) {
    if (c == ',') {
      flush();
    } else {
      part += c;
    }
  }
  // No comma follows the last part, so it is added here.
  flush();
  return place;
}

std::vector<std::string> rawDateWords(const std::string& value) {
  std::vector<std::string> words = wordsOf(value, true);
  // A phrase keeps the text as written; a date has its day "00" left out.
  if (words.size() >= 2 && words.front() == "00") words.erase(words.begin());
  return words;
}

}  // namespace

int expectRoundTrip(std::string_view raw, std::string_view modern, int codePage) {
  std::vector<std::string> rawLines = crlfLines(raw);
  std::vector<std::string> modernLines = crlfLines(modern);
  const std::vector<std::string> header = {"0 HEAD",
                                           "1 SOUR GEDCONV",
                                           "2 VERS " + std::string(GEDCONV_VERSION),
                                           "2 NAME GEDCONV gedmodern",
                                           "1 GEDC",
                                           "2 VERS 5.5.1",
                                           "2 FORM LINEAGE-LINKED",
                                           "1 CHAR UTF-8",
                                           "1 SUBM @U1@"};
  const std::vector<std::string> tail = {"0 @U1@ SUBM", "1 NAME Unknown", "0 TRLR"};

  EXPECT_GE(rawLines.size(), 2u);
  EXPECT_GE(modernLines.size(), header.size() + tail.size());
  // The expectations above do not stop the function, and the indexing below needs these sizes.
  if (rawLines.size() < 2 || modernLines.size() < header.size() + tail.size()) return 0;
  EXPECT_EQ(rawLines.front(), "0 HEAD");
  EXPECT_EQ(rawLines.back(), "0 TRLR");
  for (size_t i = 0; i < header.size(); ++i) EXPECT_EQ(modernLines[i], header[i]);
  for (size_t i = 0; i < tail.size(); ++i) {
    EXPECT_EQ(modernLines[modernLines.size() - tail.size() + i], tail[i]);
  }

  int differing = 0;
  // m is the next modern line to match and i the input line. The first and last input lines were
  // checked above, so the loop leaves them out.
  size_t m = header.size();
  const size_t modernEnd = modernLines.size() - tail.size();
  // The joiners go first, as dosBytes throws for a character the code page lacks.
  auto back = [&](const std::string& text) { return dosBytes(withoutWordJoiners(text), codePage); };
  for (size_t i = 1; i + 1 < rawLines.size(); ++i) {
    const std::string& before = rawLines[i];
    SCOPED_TRACE("input line " + std::to_string(i + 1) + ": " + before);
    if (tagOf(before) == "DATE" && valueOf(before).find_first_not_of(' ') == std::string::npos) {
      ++differing;  // a DATE of blanks is left out
      continue;
    }
    if (tagOf(before) == "PLAC" && valueOf(before).find_first_not_of(", \t") == std::string::npos) {
      ++differing;  // so is a PLAC of commas and blanks
      continue;
    }
    if (m >= modernEnd) {
      ADD_FAILURE() << "the modern file ends early";
      return differing;
    }
    const std::string& after = modernLines[m];
    SCOPED_TRACE("modern line " + std::to_string(m + 1) + ": " + after);
    EXPECT_EQ(structureOf(after), structureOf(before));

    if (tagOf(before) == "NOTE") {
      // The pieces of one note, and the lines gedmodern made of them.
      std::string rawText = blankedControlBytes(valueOf(before));
      // With pieces of 78, 20 and 10 bytes, the first two run together and a line break comes
      // before the third. The bound keeps the trailer out.
      size_t pieces = 1;
      while (i + pieces + 1 < rawLines.size() &&
             structureOf(rawLines[i + pieces]) == structureOf(before)) {
        if (valueOf(rawLines[i + pieces - 1]).size() != kPieceWidth) rawText += '\n';
        rawText += blankedControlBytes(valueOf(rawLines[i + pieces]));
        ++pieces;
      }
      std::string modernText = valueOf(after);
      // stoi stops at the blank after the level, so "1 NOTE" looks for "2 CONT" and "2 CONC".
      std::string level = std::to_string(std::stoi(after) + 1);
      size_t lines = 1;
      for (; m + lines < modernEnd; ++lines) {
        std::string structure = structureOf(modernLines[m + lines]);
        if (structure == level + " CONT") {
          modernText += '\n';
        } else if (structure != level + " CONC") {
          break;
        }
        modernText += valueOf(modernLines[m + lines]);
      }
      EXPECT_EQ(back(modernText), rawText);
      differing += static_cast<int>(pieces);
      // The loop's own ++i accounts for the remaining piece.
      i += pieces - 1;
      m += lines;
      continue;
    }
    // A long value goes on in CONC lines.
    std::string whole = after;
    std::string conc = std::to_string(std::stoi(after) + 1) + " CONC";
    size_t lines = 1;
    for (; m + lines < modernEnd && structureOf(modernLines[m + lines]) == conc; ++lines) {
      whole += valueOf(modernLines[m + lines]);
    }
    if (tagOf(before) == "DATE") {
      EXPECT_EQ(dateWords(valueOf(whole)), rawDateWords(blankedControlBytes(valueOf(before))));
    } else if (tagOf(before) == "PLAC") {
      EXPECT_EQ(back(valueOf(whole)), placeParts(blankedControlBytes(valueOf(before))));
    } else if (tagOf(before) == "SEX" &&
               valueOf(before).find_first_not_of(' ') == std::string::npos) {
      EXPECT_EQ(whole, structureOf(before) + " U");
    } else {
      EXPECT_EQ(back(whole), blankedControlBytes(before));
    }
    // A line split into CONC lines counts as differing even if its joined text equals the input.
    if (whole != before || lines > 1) ++differing;
    m += lines;
  }
  // Modern lines that no input line accounts for leave m short of the end.
  EXPECT_EQ(m, modernEnd) << "the modern file has lines of its own";
  return differing;
}

}  // namespace gedconv::test
