#include "gedmodern/modernize.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <span>
#include <utility>

#include "common/gedcom_line.h"
#include "gedmodern/dos_text.h"
#include "gedmodern/early_end.h"
#include "gedmodern/gedcom_date.h"
#include "gedmodern/input_lines.h"
#include "gedmodern/note_lines.h"
#include "gedmodern/place_text.h"
#include "gedmodern/pointer_guard.h"
#include "gedmodern/record_ids.h"
#include "gedmodern/run_gedmodern.h"
#include "gedmodern/value_lines.h"

namespace gedconv {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeaderLine = "0 HEAD";
constexpr std::string_view kTrailerLine = "0 TRLR";
// The first line under the header of a file that gedmodern wrote.
constexpr std::string_view kOwnSourceLine = "1 SOUR GEDCONV";
// Nobody is named in the converters' files as the one who sends the data;
// GEDCOM 5.5.1 still asks for a submitter record with a name.
constexpr std::string_view kSubmitterName = "Unknown";
// The longest record identifier and tag of GEDCOM 5.5.1, in bytes (an
// identifier with its two "@"), so that every lead of a line leaves room for
// its value within the longest line.
constexpr size_t kMaxIdBytes = 22;
constexpr size_t kMaxTagBytes = 31;
// The new file is handed on in chunks of about this size.
constexpr size_t kOutputChunkBytes = 256 * 1024;

// The tags whose values the converters write as pointers to records.
constexpr std::array<std::string_view, 5> kPointerTags = {"HUSB", "WIFE", "CHIL", "FAMS", "FAMC"};

[[noreturn]] void badInput(int line, std::string message) {
  endGedmodern(kExitBadInput, std::move(message), line);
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

// An id such as @I0@ or @F0@: a letter and the number 0.
bool isIdZero(std::string_view id) { return id.size() == 4 && id[2] == '0'; }

std::string byteMessage(unsigned char byte, size_t column, int codePage) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", byte);
  return "byte " + std::string(hex) + " (column " + std::to_string(column) +
         ") has no character in code page " + std::to_string(codePage);
}

// What the first reading finds: the records' identifiers.
struct RecordScan {
  RecordIds ids;
  Problem duplicateIds;
  Problem idZero;
  std::string submitter;  // an identifier that no record uses
};

RecordScan scanRecords(InputFile& file, int64_t end) {
  RecordScan scan;
  InputLines lines(file, end);
  InputLines::Line line;
  std::string reason;
  while (lines.next(line)) {
    // Only a record line can have an identifier; the header has none.
    if (line.number == 1 || line.text.empty() || line.text.front() != '0') continue;
    std::optional<GedcomLine> parsed = parseGedcomLine(line.text, &reason);
    if (!parsed || parsed->level != 0 || parsed->xref.empty()) continue;
    if (!scan.ids.insert(parsed->xref)) scan.duplicateIds.add(line.number);
    if (isIdZero(parsed->xref)) scan.idZero.add(line.number);
  }
  for (int k = 1;; ++k) {
    scan.submitter = "@U" + std::to_string(k) + "@";
    if (!scan.ids.contains(scan.submitter)) break;
  }
  return scan;
}

// The new file's lines, handed on in chunks.
class Output {
 public:
  explicit Output(const WriteBytes& write) : write_(write) {}
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void line(std::string_view a, std::string_view b = {}) {
    buffer_ += a;
    buffer_ += b;
    buffer_ += kLineEnd;
    if (buffer_.size() >= kOutputChunkBytes) flush();
  }
  void flush() {
    if (buffer_.empty()) return;
    write_(buffer_);
    buffer_.clear();
  }

 private:
  const WriteBytes& write_;
  std::string buffer_;
};

// The walk over the lines between the header and the trailer.
class Modernizer {
 public:
  Modernizer(const DosText& dosText, const RecordScan& scan, Output& out)
      : dosText_(dosText), scan_(scan), out_(out) {}

  void add(const InputLines::Line& line, const GedcomLine& parsed) {
    if (!leftOutTag_.empty()) {
      // Lines stand below a line that was left out: they keep its tag.
      if (parsed.level > leftOutLevel_) out_.line(leftOutTag_);
      leftOutTag_.clear();
    }
    bool notePiece = parsed.tag == "NOTE" && parsed.value && parsed.xref.empty();
    if (!notePiece || (noteOpen_ && parsed.level != noteLevel_)) finishNote();
    if (parsed.level == 0) startRecord(parsed);

    if (notePiece) {
      addNotePiece(line, parsed);
      return;
    }
    if (parsed.tag == "CHIL") {
      ++summary_.childLinks;
      if (parsed.value && !children_.insert(*parsed.value)) summary_.childTwice.add(line.number);
    }
    if (parsed.value && isPointer(parsed)) {
      if (!scan_.ids.contains(*parsed.value)) summary_.missingRecords.add(line.number);
      out_.line(parsed.head, *parsed.value);
      return;
    }
    if (!parsed.value) {
      out_.line(parsed.head);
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
        leaveOut(parsed);
        return;
      }
      value = std::move(date.value);
    }
    if (parsed.tag == "PLAC") {
      std::string place = modernPlace(value);
      if (place != value || place.empty()) ++summary_.placesRewritten;
      if (place.empty()) {
        leaveOut(parsed);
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

  // After the last line.
  Summary finish() {
    finishNote();
    summary_.duplicateIds = scan_.duplicateIds;
    summary_.idZero = scan_.idZero;
    return summary_;
  }

 private:
  void startRecord(const GedcomLine& parsed) {
    children_.clear();
    if (parsed.tag == "INDI") ++summary_.individuals;
    if (parsed.tag == "FAM") ++summary_.families;
  }

  // A line whose value is nothing is left out; but for lines below it,
  // which then stand under its tag alone (the next line tells).
  void leaveOut(const GedcomLine& parsed) {
    leftOutTag_ = parsed.head.substr(0, parsed.head.size() - 1);  // without the blank
    leftOutLevel_ = parsed.level;
  }

  // The lines of a text value: the value on its own line, guarded against
  // reading as a pointer, and what does not fit on CONC lines below it.
  void appendText(const GedcomLine& parsed, std::string& value) {
    bool guarded = separateAtSigns(value);
    guarded = guardPointerShape(value) || guarded;
    if (fitsOnOneLine(value.size(), parsed.head.size())) {
      out_.line(parsed.head, value);
      if (guarded) ++summary_.textsGuarded;
      return;
    }
    std::string conc = std::to_string(parsed.level + 1) + " CONC ";
    bool first = true;
    LineCutter cutter(parsed.head.size(), [&](std::string line) {
      guarded = guardPointerShape(line) || guarded;
      out_.line(first ? parsed.head : conc, line);
      first = false;
    });
    cutter.add(value, false);
    value = {};  // the cutter holds what it needs
    cutter.finish();
    if (guarded) ++summary_.textsGuarded;
  }

  void addNotePiece(const InputLines::Line& line, const GedcomLine& parsed) {
    if (!noteOpen_) {
      noteOpen_ = true;
      noteLevel_ = parsed.level;
      notePieces_ = 0;
      noteMayHaveEnded_ = false;
      noteLead_ = std::to_string(noteLevel_);
      noteBelow_ = std::to_string(noteLevel_ + 1);
      note_.start(noteLevel_);
    }
    ++notePieces_;
    // After a piece of the full width the text goes on in the same line;
    // but a line of text of exactly that width ended there too, and the
    // converter's file cannot tell the two apart.
    if (notePieces_ > 1 && piece_.fullWidth) noteMayHaveEnded_ = true;
    piece_.text.clear();
    appendText(line, parsed, *parsed.value, piece_.text);
    piece_.fullWidth = parsed.value->size() == kNotePieceWidth;
    note_.add(piece_);
  }

  void writeNoteLine(const NoteLine& note) {
    noteLine_.clear();
    switch (note.kind) {
      case NoteLine::Kind::kNote:
        noteLine_ += noteLead_;
        noteLine_ += " NOTE";
        break;
      case NoteLine::Kind::kConc:
        noteLine_ += noteBelow_;
        noteLine_ += " CONC";
        break;
      case NoteLine::Kind::kCont:
        noteLine_ += noteBelow_;
        noteLine_ += " CONT";
        break;
    }
    // An empty line of text is the tag alone.
    if (!note.value.empty()) noteLine_ += ' ';
    out_.line(noteLine_, note.value);
  }

  void finishNote() {
    if (!noteOpen_) return;
    summary_.textsGuarded += note_.finish();
    if (notePieces_ > 1) ++summary_.notesJoined;
    if (noteMayHaveEnded_) ++summary_.notesJoinedAtFullWidth;
    noteOpen_ = false;
  }

  // A text value in UTF-8, its control bytes made blanks.
  std::string text(const InputLines::Line& line, const GedcomLine& parsed, std::string_view value) {
    std::string utf8;
    appendText(line, parsed, value, utf8);
    return utf8;
  }

  void appendText(const InputLines::Line& line, const GedcomLine& parsed, std::string_view value,
                  std::string& utf8) {
    if (std::optional<size_t> at = dosText_.append(value, utf8, summary_.controlBytes)) {
      badInput(line.number, byteMessage(static_cast<unsigned char>(value[*at]),
                                        parsed.head.size() + *at + 1, dosText_.codePage()));
    }
  }

  const DosText& dosText_;
  const RecordScan& scan_;
  Output& out_;
  Summary summary_;
  RecordIds children_;  // the CHIL values of the current record
  // The note being joined, while noteOpen_.
  NoteJoiner note_{1, [this](const NoteLine& line) { writeNoteLine(line); }};
  bool noteOpen_ = false;
  NotePiece piece_;
  std::string noteLead_, noteBelow_, noteLine_;
  int noteLevel_ = 1;
  int notePieces_ = 0;
  bool noteMayHaveEnded_ = false;  // a piece followed one of the full width
  std::string leftOutTag_;         // the lead of a line left out, while its sublines may follow
  int leftOutLevel_ = 0;
};

// An input file in memory.
class BytesInput final : public InputFile {
 public:
  explicit BytesInput(std::string_view bytes) : bytes_(bytes) {}
  int64_t length() override { return static_cast<int64_t>(bytes_.size()); }
  void readAt(int64_t offset, std::span<uint8_t> out) override {
    std::fill(out.begin(), out.end(), uint8_t{0});
    for (size_t i = 0; i < out.size(); ++i) {
      int64_t at = offset + static_cast<int64_t>(i);
      if (at >= 0 && at < length()) out[i] = static_cast<uint8_t>(bytes_[static_cast<size_t>(at)]);
    }
  }

 private:
  std::string_view bytes_;
};

}  // namespace

Summary modernizeGedcom(InputFile& input, int codePage, std::string_view suiteVersion,
                        const WriteBytes& write) {
  const DosText dosText(codePage);
  // DOS programs often end a file with the end-of-file byte.
  const int64_t end = lengthWithoutDosEndOfFile(input);
  RecordScan scan = scanRecords(input, end);

  InputLines lines(input, end);
  InputLines::Line line;
  if (!lines.next(line) || line.text != kHeaderLine) {
    badInput(1, "not a GEDCOM file: the first line is not \"0 HEAD\"");
  }
  Output out(write);
  out.line(kHeaderLine);
  out.line("1 SOUR GEDCONV");
  out.line("2 VERS ", suiteVersion);
  out.line("2 NAME GEDCONV gedmodern");
  out.line("1 GEDC");
  out.line("2 VERS 5.5.1");
  out.line("2 FORM LINEAGE-LINKED");
  out.line("1 CHAR UTF-8");
  out.line("1 SUBM ", scan.submitter);

  Modernizer modernizer(dosText, scan, out);
  int previousLevel = 0;
  bool trailerSeen = false;
  int lastLine = 1;
  std::string reason;
  while (lines.next(line)) {
    lastLine = line.number;
    if (trailerSeen) badInput(line.number, "a line follows the trailer \"0 TRLR\"");
    if (line.tooLong) {
      badInput(line.number, "the line is longer than " + std::to_string(kMaxInputLineBytes) +
                                " bytes, which no converter writes");
    }
    std::optional<GedcomLine> parsed = parseGedcomLine(line.text, &reason);
    if (!parsed) badInput(line.number, "the line does not parse: " + reason);
    if (parsed->level > previousLevel + 1) {
      badInput(line.number, "the line does not parse: a line of level " +
                                std::to_string(parsed->level) + " cannot follow one of level " +
                                std::to_string(previousLevel));
    }
    if (line.number == 2 && parsed->level > 0) {
      // A header with lines of its own was not written by the converters;
      // converting its bytes again would garble every character outside
      // ASCII.
      if (line.text == kOwnSourceLine) {
        badInput(line.number,
                 "the file was converted by gedmodern already: it is GEDCOM 5.5.1 in UTF-8 "
                 "and needs no second run");
      }
      badInput(line.number,
               "the header already has lines under \"0 HEAD\"; only the bare header that the "
               "converters write is read");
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
    modernizer.add(line, *parsed);
  }
  if (!trailerSeen) badInput(lastLine, "the file ends without the trailer \"0 TRLR\"");

  Summary summary = modernizer.finish();
  out.line("0 " + scan.submitter + " SUBM");
  out.line("1 NAME ", kSubmitterName);
  out.line(kTrailerLine);
  out.flush();
  return summary;
}

Modernized modernizeGedcom(std::string_view input, int codePage, std::string_view suiteVersion) {
  BytesInput file(input);
  Modernized result;
  result.summary = modernizeGedcom(file, codePage, suiteVersion,
                                   [&](std::string_view bytes) { result.bytes += bytes; });
  return result;
}

}  // namespace gedconv
