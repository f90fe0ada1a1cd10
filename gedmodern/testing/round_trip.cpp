#include "gedmodern/testing/round_trip.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/testing/gedcom_text.h"
#include "gedmodern/testing/dos_bytes.h"

namespace gedconv::test {

namespace {

// The level, identifier and tag of a converter's line, with the blanks
// between them: "0 @I1@ INDI", "1 NAME".
std::string structureOf(const std::string& line) {
  size_t end = line.find(' ');
  if (end != std::string::npos && end + 1 < line.size() && line[end + 1] == '@') {
    end = line.find(' ', end + 1);
  }
  if (end != std::string::npos) end = line.find(' ', end + 1);
  return line.substr(0, end);
}

std::string undoubledAts(const std::string& line) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    out += line[i];
    if (line[i] == '@' && i + 1 < line.size() && line[i + 1] == '@') ++i;
  }
  return out;
}

}  // namespace

int expectRoundTrip(std::string_view raw, std::string_view modern, int codePage) {
  std::vector<std::string> rawLines = crlfLines(raw);
  std::vector<std::string> modernLines = crlfLines(modern);
  const std::vector<std::string> header = {
      "0 HEAD",       "1 SOUR GEDCONV",        "2 VERS " + std::string(GEDCONV_VERSION),
      "2 NAME GEDCONV gedmodern", "1 GEDC",    "2 VERS 5.5.1",
      "2 FORM LINEAGE-LINKED",    "1 CHAR UTF-8", "1 SUBM @U1@"};
  const std::vector<std::string> tail = {"0 @U1@ SUBM", "1 NAME Unknown", "0 TRLR"};

  EXPECT_GE(rawLines.size(), 2u);
  if (rawLines.size() < 2) return 0;
  EXPECT_EQ(rawLines.front(), "0 HEAD");
  EXPECT_EQ(rawLines.back(), "0 TRLR");
  EXPECT_EQ(modernLines.size(), rawLines.size() - 2 + header.size() + tail.size());
  if (modernLines.size() != rawLines.size() - 2 + header.size() + tail.size()) return 0;
  for (size_t i = 0; i < header.size(); ++i) EXPECT_EQ(modernLines[i], header[i]);
  for (size_t i = 0; i < tail.size(); ++i) {
    EXPECT_EQ(modernLines[modernLines.size() - tail.size() + i], tail[i]);
  }

  int differing = 0;
  for (size_t i = 1; i + 1 < rawLines.size(); ++i) {
    const std::string& before = rawLines[i];
    const std::string& after = modernLines[header.size() + i - 1];
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + after);
    EXPECT_EQ(structureOf(after), structureOf(before));
    EXPECT_EQ(dosBytes(undoubledAts(after), codePage), before);
    bool plain = true;
    for (char c : before.substr(structureOf(before).size())) {  // the value
      plain = plain && static_cast<unsigned char>(c) < 128 && c != '@';
    }
    std::string structure = structureOf(before);
    std::string tag = structure.substr(structure.rfind(' ') + 1);
    bool pointer = tag == "HUSB" || tag == "WIFE" || tag == "CHIL" || tag == "FAMS" || tag == "FAMC";
    if (plain || pointer) {
      EXPECT_EQ(after, before);
    } else {
      ++differing;
    }
  }
  return differing;
}

}  // namespace gedconv::test
