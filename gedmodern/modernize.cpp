#include "gedmodern/modernize.h"

#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "common/gedcom_line.h"
#include "gedmodern/early_end.h"
#include "gedmodern/gedcom_date.h"
#include "gedmodern/note_lines.h"
#include "gedmodern/place_text.h"
#include "gedmodern/pointer_guard.h"
#include "gedmodern/run_gedmodern.h"
#include "gedmodern/value_lines.h"

namespace gedconv {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeaderLine = "0 HEAD";
constexpr std::string_view kTrailerLine = "0 TRLR";
constexpr char kDosEndOfFile = 26;
// The longest record identifier and tag of GEDCOM 5.5.1, in bytes (an
// identifier with its two "@"), so that every lead of a line leaves room for
// its value within the longest line.
constexpr size_t kMaxIdBytes = 22;
constexpr size_t kMaxTagBytes = 31;
// Nobody is named in the converters' files as the one who sends the data;
// GEDCOM 5.5.1 still asks for a submitter record with a name.
constexpr std::string_view kSubmitterName = "Unknown";

// The tags whose values the converters write as pointers to records.
constexpr std::array<std::string_view, 5> kPointerTags = {"HUSB", "WIFE", "CHIL", "FAMS", "FAMC"};

[[noreturn]] void badInput(int line, std::string message) {
  endGedmodern(kExitBadInput, std::move(message), line);
}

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

bool isBlanksOnly(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

bool isPointer(const GedcomLine& line) {
  bool pointerTag = false;
  for (std::string_view tag : kPointerTags) pointerTag = pointerTag || line.tag == tag;
  if (!pointerTag) return false;
  std::string_view value = *line.value;
  if (value.size() < 3 || value.size() > kMaxIdBytes || value.front() != '@' ||
      value.back() != '@') {
    return false;
  }
  for (char c : value.substr(1, value.size() - 2)) {
    if (c <= ' ' || c >= 127 || c == '@') return false;
  }
  return true;
}

// The level number that a line begins with; -1 for none.
int levelOf(std::string_view text) {
  int level = -1;
  for (size_t i = 0; i < text.size() && i < 2 && text[i] >= '0' && text[i] <= '9'; ++i) {
    level = (level < 0 ? 0 : level * 10) + (text[i] - '0');
  }
  return level;
}

// An id such as @I0@ or @F0@: a letter and the number 0.
bool isIdZero(std::string_view id) { return id.size() == 4 && id[2] == '0'; }

bool isControlByte(unsigned char c) { return (c < 32 && c != '\t') || c == 127; }

std::string byteMessage(unsigned char byte, size_t column, int codePage) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", byte);
  return "byte " + std::string(hex) + " (column " + std::to_string(column) +
         ") has no character in code page " + std::to_string(codePage);
}

// The first identifier of the form @U<k>@ that no record of the file uses.
std::string freeSubmitterId(const std::map<std::string_view, int>& used) {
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

// The walk over the lines between the header and the trailer.
class Modernizer {
 public:
  Modernizer(Utf8Converter& converter, size_t size) : converter_(converter) {
    body_.reserve(size + size / 8);
  }

  // `hasSublines`: the next line lies below this one.
  void add(const InputLine& line, const GedcomLine& parsed, bool hasSublines) {
    bool notePiece = parsed.tag == "NOTE" && parsed.value && parsed.xref.empty();
    if (!notePiece || (!notes_.empty() && parsed.level != noteLevel_)) flushNotes();
    if (parsed.level == 0) startRecord(line, parsed);

    if (notePiece) {
      noteLevel_ = parsed.level;
      notes_.push_back(
          {text(line, parsed, *parsed.value), parsed.value->size() == kNotePieceWidth});
      return;
    }
    if (parsed.tag == "CHIL") {
      ++summary_.childLinks;
      if (parsed.value && !children_.insert(std::string(*parsed.value)).second) {
        summary_.childTwice.add(line.number);
      }
    }
    if (parsed.value && isPointer(parsed)) {
      pointers_.push_back({*parsed.value, line.number});
      appendLine(body_, parsed.head, *parsed.value);
      return;
    }
    if (!parsed.value) {
      appendLine(body_, parsed.head);
      return;
    }
    std::string value = text(line, parsed, *parsed.value);
    if (parsed.tag == "DATE") {
      ModernDate date = modernDate(value);
      if (date.form == ModernDate::Form::kRewritten || date.form == ModernDate::Form::kEmpty) {
        ++summary_.datesRewritten;
      }
      if (date.form == ModernDate::Form::kPhrase) ++summary_.datesAsPhrases;
      if (date.form == ModernDate::Form::kEmpty) {
        leaveOut(parsed, hasSublines);
        return;
      }
      value = std::move(date.value);
    }
    if (parsed.tag == "PLAC") {
      std::string place = modernPlace(value);
      if (place != value || place.empty()) ++summary_.placesRewritten;
      if (place.empty()) {
        leaveOut(parsed, hasSublines);
        return;
      }
      value = std::move(place);
    }
    // The 5.5.1 values of SEX are M, F and U; the card converters write a
    // blank where the card does not say.
    if (parsed.tag == "SEX" && isBlanksOnly(value)) {
      value = "U";
      ++summary_.sexesUnknown;
    }
    appendText(parsed, value);
  }

  // After the last line: the links to records that are not in the file.
  Summary finish() {
    flushNotes();
    for (const auto& [id, line] : pointers_) {
      if (!ids_.contains(id)) summary_.missingRecords.add(line);
    }
    return summary_;
  }

  const std::string& body() const { return body_; }
  const std::map<std::string_view, int>& ids() const { return ids_; }

 private:
  void startRecord(const InputLine& line, const GedcomLine& parsed) {
    children_.clear();
    if (parsed.tag == "INDI") ++summary_.individuals;
    if (parsed.tag == "FAM") ++summary_.families;
    if (parsed.xref.empty()) return;
    if (!ids_.emplace(parsed.xref, line.number).second) summary_.duplicateIds.add(line.number);
    if (isIdZero(parsed.xref)) summary_.idZero.add(line.number);
  }

  // A line whose value is nothing is left out; but for lines below it,
  // which then stand under the tag alone.
  void leaveOut(const GedcomLine& parsed, bool hasSublines) {
    if (!hasSublines) return;
    std::string_view head = parsed.head;
    head.remove_suffix(1);  // the blank before the value
    appendLine(body_, head);
  }

  // The lines of a text value: the value on its own line, guarded against
  // reading as a pointer, and what does not fit on CONC lines below it.
  void appendText(const GedcomLine& parsed, std::string& value) {
    bool guarded = separateAtSigns(value);
    guarded = guardPointerShape(value) || guarded;
    std::vector<std::string> lines = cutIntoLines(value, parsed.head.size());
    std::string conc = std::to_string(parsed.level + 1) + " CONC ";
    for (size_t i = 0; i < lines.size(); ++i) {
      guarded = guardPointerShape(lines[i]) || guarded;
      appendLine(body_, i == 0 ? parsed.head : conc, lines[i]);
    }
    if (guarded) ++summary_.textsGuarded;
  }

  // A text value in UTF-8, its control bytes made blanks.
  std::string text(const InputLine& line, const GedcomLine& parsed, std::string_view value) {
    std::string bytes(value);
    for (char& c : bytes) {
      if (isControlByte(static_cast<unsigned char>(c))) {
        c = ' ';
        ++summary_.controlBytes;
      }
    }
    Utf8Converter::Result converted = converter_.convert(bytes);
    if (converted.badByte) {
      size_t at = *converted.badByte;
      badInput(line.number, byteMessage(static_cast<unsigned char>(bytes[at]),
                                        parsed.head.size() + at + 1, converter_.codePage()));
    }
    return std::move(converted.utf8);
  }

  void flushNotes() {
    if (notes_.empty()) return;
    if (notes_.size() > 1) ++summary_.notesJoined;
    std::string level = std::to_string(noteLevel_);
    std::string below = std::to_string(noteLevel_ + 1);
    for (const NoteLine& note : joinNotePieces(notes_, noteLevel_, &summary_.textsGuarded)) {
      switch (note.kind) {
        case NoteLine::Kind::kNote:
          body_ += level + " NOTE";
          break;
        case NoteLine::Kind::kConc:
          body_ += below + " CONC";
          break;
        case NoteLine::Kind::kCont:
          body_ += below + " CONT";
          break;
      }
      // An empty line of text is the tag alone.
      if (!note.value.empty()) body_ += ' ';
      appendLine(body_, note.value);
    }
    notes_.clear();
  }

  Utf8Converter& converter_;
  std::string body_;
  Summary summary_;
  std::map<std::string_view, int> ids_;  // record id -> its line
  std::vector<std::pair<std::string_view, int>> pointers_;
  std::set<std::string> children_;  // the CHIL values of the current record
  std::vector<NotePiece> notes_;    // NOTE pieces waiting to be joined
  int noteLevel_ = 1;
};

}  // namespace

Modernized modernizeGedcom(std::string_view input, Utf8Converter& converter,
                           std::string_view suiteVersion) {
  // DOS programs often end a file with the end-of-file byte.
  while (!input.empty() && input.back() == kDosEndOfFile) input.remove_suffix(1);
  std::vector<InputLine> lines = splitLines(input);
  if (lines.empty() || lines.front().text != kHeaderLine) {
    badInput(1, "not a GEDCOM file: the first line is not \"0 HEAD\"");
  }

  Modernizer modernizer(converter, input.size());
  int previousLevel = 0;
  bool trailerSeen = false;
  for (size_t i = 1; i < lines.size(); ++i) {
    const InputLine& line = lines[i];
    if (trailerSeen) badInput(line.number, "a line follows the trailer \"0 TRLR\"");
    std::string reason;
    std::optional<GedcomLine> parsed = parseGedcomLine(line.text, &reason);
    if (!parsed) badInput(line.number, "the line does not parse: " + reason);
    if (parsed->level > previousLevel + 1) {
      badInput(line.number, "the line does not parse: a line of level " +
                                std::to_string(parsed->level) + " cannot follow one of level " +
                                std::to_string(previousLevel));
    }
    if (i == 1 && parsed->level > 0) {
      // A header with lines of its own was not written by the converters;
      // most likely the file has been converted before, and converting its
      // bytes again would garble every character outside ASCII.
      badInput(line.number,
               "the header already has lines under \"0 HEAD\"; only the bare header "
               "that the converters write is read");
    }
    if (parsed->xref.size() > kMaxIdBytes) {
      badInput(line.number, "the line does not parse: the identifier is longer than " +
                                std::to_string(kMaxIdBytes) + " bytes");
    }
    if (parsed->tag.size() > kMaxTagBytes) {
      badInput(line.number, "the line does not parse: the tag is longer than " +
                                std::to_string(kMaxTagBytes) + " bytes");
    }
    previousLevel = parsed->level;
    if (line.text == kTrailerLine) {
      trailerSeen = true;
      continue;
    }
    modernizer.add(line, *parsed,
                   i + 1 < lines.size() && levelOf(lines[i + 1].text) > parsed->level);
  }
  if (!trailerSeen) {
    badInput(lines.back().number, "the file ends without the trailer \"0 TRLR\"");
  }

  Modernized result;
  result.summary = modernizer.finish();
  std::string submitter = freeSubmitterId(modernizer.ids());
  std::string& out = result.bytes;
  out.reserve(modernizer.body().size() + 256);
  appendLine(out, kHeaderLine);
  appendLine(out, "1 SOUR GEDCONV");
  appendLine(out, "2 VERS ", suiteVersion);
  appendLine(out, "2 NAME GEDCONV gedmodern");
  appendLine(out, "1 GEDC");
  appendLine(out, "2 VERS 5.5.1");
  appendLine(out, "2 FORM LINEAGE-LINKED");
  appendLine(out, "1 CHAR UTF-8");
  appendLine(out, "1 SUBM ", submitter);
  out += modernizer.body();
  appendLine(out, "0 " + submitter + " SUBM");
  appendLine(out, "1 NAME ", kSubmitterName);
  appendLine(out, kTrailerLine);
  return result;
}

}  // namespace gedconv
