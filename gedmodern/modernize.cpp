#include "gedmodern/modernize.h"

#include <array>
#include <cstdio>
#include <optional>
#include <set>
#include <vector>

#include "common/gedcom_line.h"

namespace gedconv {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeaderLine = "0 HEAD";
constexpr std::string_view kTrailerLine = "0 TRLR";
// Nobody is named in the converters' files as the one who sends the data;
// GEDCOM 5.5.1 still asks for a submitter record with a name.
constexpr std::string_view kSubmitterName = "Unknown";

// The tags whose values the converters write as pointers to records.
constexpr std::array<std::string_view, 5> kPointerTags = {"HUSB", "WIFE", "CHIL", "FAMS",
                                                          "FAMC"};

struct InputLine {
  int number;
  std::string_view text;
};

// Lines end at LF; a CR right before it belongs to the line end. A last
// line without its line end is still a line.
std::vector<InputLine> splitLines(std::string_view input) {
  std::vector<InputLine> lines;
  int number = 0;
  while (!input.empty()) {
    size_t end = input.find('\n');
    std::string_view text = input.substr(0, end);
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    lines.push_back({++number, text});
  }
  return lines;
}

bool isPointer(const GedcomLine& line) {
  bool pointerTag = false;
  for (std::string_view tag : kPointerTags) pointerTag = pointerTag || line.tag == tag;
  if (!pointerTag) return false;
  std::string_view value = *line.value;
  if (value.size() < 3 || value.front() != '@' || value.back() != '@') return false;
  for (char c : value.substr(1, value.size() - 2)) {
    if (c <= ' ' || c >= 127 || c == '@') return false;
  }
  return true;
}

std::string doubledAts(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == '@') out += '@';
  }
  return out;
}

std::string byteMessage(unsigned char byte, size_t column, int codePage) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", byte);
  return "byte " + std::string(hex) + " (column " + std::to_string(column) +
         ") has no character in code page " + std::to_string(codePage);
}

// The first identifier of the form @U<k>@ that no record of the file uses.
std::string freeSubmitterId(const std::set<std::string_view>& used) {
  for (int k = 1;; ++k) {
    std::string id = "@U" + std::to_string(k) + "@";
    if (!used.contains(id)) return id;
  }
}

void appendLine(std::string& out, std::string_view a, std::string_view b = {}) {
  out += a;
  out += b;
  out += kLineEnd;
}

}  // namespace

std::string modernizeGedcom(std::string_view input, Utf8Converter& converter,
                            std::string_view suiteVersion) {
  std::vector<InputLine> lines = splitLines(input);
  if (lines.empty() || lines.front().text != kHeaderLine) {
    throw InputError(1, "not a GEDCOM file: the first line is not \"0 HEAD\"");
  }

  std::string body;
  body.reserve(input.size() + input.size() / 8);
  std::set<std::string_view> ids;
  int previousLevel = 0;
  bool trailerSeen = false;
  for (size_t i = 1; i < lines.size(); ++i) {
    const InputLine& line = lines[i];
    if (trailerSeen) throw InputError(line.number, "a line follows the trailer \"0 TRLR\"");
    std::string reason;
    std::optional<GedcomLine> parsed = parseGedcomLine(line.text, &reason);
    if (!parsed) throw InputError(line.number, "the line does not parse: " + reason);
    if (parsed->level > previousLevel + 1) {
      throw InputError(line.number, "the line does not parse: a line of level " +
                                        std::to_string(parsed->level) +
                                        " cannot follow one of level " +
                                        std::to_string(previousLevel));
    }
    if (i == 1 && parsed->level > 0) {
      // A header with lines of its own was not written by the converters;
      // most likely the file has been converted before, and converting its
      // bytes again would garble every character outside ASCII.
      throw InputError(line.number,
                       "the header already has lines under \"0 HEAD\"; only the bare header "
                       "that the converters write is read");
    }
    previousLevel = parsed->level;
    if (line.text == kTrailerLine) {
      trailerSeen = true;
      continue;
    }
    if (parsed->level == 0 && !parsed->xref.empty()) ids.insert(parsed->xref);

    body += parsed->head;
    if (parsed->value) {
      if (isPointer(*parsed)) {
        body += *parsed->value;
      } else {
        Utf8Converter::Result converted = converter.convert(*parsed->value);
        if (converted.badByte) {
          size_t at = *converted.badByte;
          throw InputError(line.number,
                           byteMessage(static_cast<unsigned char>((*parsed->value)[at]),
                                       parsed->head.size() + at + 1,
                                       converter.codePage()));
        }
        body += doubledAts(converted.utf8);
      }
    }
    body += kLineEnd;
  }
  if (!trailerSeen) {
    throw InputError(lines.back().number, "the file ends without the trailer \"0 TRLR\"");
  }

  std::string submitter = freeSubmitterId(ids);
  std::string out;
  out.reserve(body.size() + 256);
  appendLine(out, kHeaderLine);
  appendLine(out, "1 SOUR GEDCONV");
  appendLine(out, "2 VERS ", suiteVersion);
  appendLine(out, "2 NAME GEDCONV gedmodern");
  appendLine(out, "1 GEDC");
  appendLine(out, "2 VERS 5.5.1");
  appendLine(out, "2 FORM LINEAGE-LINKED");
  appendLine(out, "1 CHAR UTF-8");
  appendLine(out, "1 SUBM ", submitter);
  out += body;
  appendLine(out, "0 " + submitter + " SUBM");
  appendLine(out, "1 NAME ", kSubmitterName);
  appendLine(out, kTrailerLine);
  return out;
}

}  // namespace gedconv
