/*
 * Cuts a file at each CR LF and hands the lines in order to one Checker, stopping at the first
 * refusal. The Checker remembers the section, the open record, the rank of the last level 1 line
 * and whether an event is open, so a line is judged by what came before it. After the header, a
 * line must pass the general GEDCOM parser and then the rules for its level, which depend in part
 * on the flavour. A file that runs out before its trailer is refused too.
 */
#include "common/testing/gedcom_grammar.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/gedcom_line.h"

namespace gedconv::test {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// The limit for the value alone, without "1 NOTE ": 78 bytes pass and 79 are refused.
constexpr size_t kNoteWidth = 78;
constexpr size_t kArbolixDateWidth = 11;

// kNone and kEmpty are both matched as whole lines; the head of a kEmpty line ends in a blank, as
// in "1 MARR ", and that of a kNone line does not.
enum class Value { kNone, kText, kIndividual, kFamily, kEmpty };

// One level-1 line a record may hold. Lines come in ascending rank; a line
// that may not repeat needs a rank above the one before it.
struct SubLine {
  std::string_view head;  // the text before the value
  Value value;
  // Compared only within one table, and only for order, so gaps do no harm: kArbolixIndividual
  // goes from 2 to 4.
  int rank;
  // Lets lines of the same rank follow one another; it does not let one return after a higher
  // rank, so FAMS cannot come after FAMC.
  bool repeats;
  bool event;  // DATE and PLAC may follow
};

constexpr SubLine kCardIndividual[] = {
    {"1 NAME ", Value::kText, 1, false, false},   {"1 SEX ", Value::kText, 2, false, false},
    {"1 OCCU ", Value::kText, 3, false, false},   {"1 BIRT", Value::kNone, 4, false, true},
    {"1 DEAT", Value::kNone, 5, false, true},     {"1 BURI", Value::kNone, 6, false, true},
    {"1 NOTE ", Value::kText, 7, true, false},    {"1 FAMS ", Value::kFamily, 8, true, false},
    {"1 FAMC ", Value::kFamily, 9, false, false},
};
constexpr SubLine kArbolixIndividual[] = {
    {"1 NAME ", Value::kText, 1, false, false},   {"1 SEX ", Value::kText, 2, false, false},
    {"1 BIRT", Value::kNone, 4, false, true},     {"1 DEAT", Value::kNone, 5, false, true},
    {"1 BURI", Value::kNone, 6, false, true},     {"1 FAMS ", Value::kFamily, 8, true, false},
    {"1 FAMC ", Value::kFamily, 9, false, false},
};
constexpr SubLine kCardFamily[] = {
    {"1 HUSB ", Value::kIndividual, 1, false, false},
    {"1 WIFE ", Value::kIndividual, 2, false, false},
    {"1 MARR ", Value::kEmpty, 3, false, true},
    {"1 CHIL ", Value::kIndividual, 4, true, false},
};
// The marriage ranks after the children here but before them in kCardFamily, so the two tables
// cannot share one order.
constexpr SubLine kArbolixFamily[] = {
    {"1 HUSB ", Value::kIndividual, 1, false, false},
    {"1 WIFE ", Value::kIndividual, 2, false, false},
    {"1 CHIL ", Value::kIndividual, 3, true, false},
    {"1 MARR", Value::kNone, 4, false, true},
};

// gedcomNumber's form: "0", or digits without a leading zero, "-" before a
// negative one; within the 16-bit range.
std::optional<int32_t> gedcomNumberOf(std::string_view text) {
  bool negative = !text.empty() && text.front() == '-';
  std::string_view digits = negative ? text.substr(1) : text;
  // Five digits give at most 99999, so the sum below cannot overflow before the range is tested.
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  // "0" passes; "01" and "-0" do not, so that each number has just one accepted spelling.
  if (digits.front() == '0' && (digits.size() > 1 || negative)) return std::nullopt;
  int32_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  value = negative ? -value : value;
  if (value < -32768 || value > 32767) return std::nullopt;
  return value;
}

// The number of an identifier "@" letter number "@".
std::optional<int32_t> identifierOf(std::string_view text, char letter) {
  // The shortest identifier, "@I1@", has four characters; testing the length first also keeps the
  // indexing within the text.
  if (text.size() < 4 || text[0] != '@' || text[1] != letter || text.back() != '@') {
    return std::nullopt;
  }
  // Drops the "@" and the letter in front and the "@" behind: "@F-3@" has 5 characters, so 2 are
  // taken from position 2, giving "-3".
  return gedcomNumberOf(text.substr(2, text.size() - 3));
}

bool startsWith(std::string_view text, std::string_view head) {
  return text.substr(0, head.size()) == head;
}

// The section only moves forward. kFamilies may be skipped, since a file of header and trailer
// alone is accepted.
enum class Section { kHeader, kIndividuals, kFamilies, kTrailer };
enum class Record { kNone, kIndividual, kFamily };

// Takes the lines of one file in order. After a refusal the state may be half changed (recordLine
// closes the old record before it tests the new one), so no more lines should be given to it.
class Checker {
 public:
  explicit Checker(GedcomFlavour flavour) : flavour_(flavour) {}

  // Empty when `line` may stand here; else why not.
  std::string take(std::string_view line) {
    // The caller has already cut at each CR LF, so what is caught here is a CR or LF standing
    // alone.
    if (line.find('\r') != std::string_view::npos || line.find('\n') != std::string_view::npos) {
      return "a line break inside the line";
    }
    if (section_ == Section::kTrailer) return "a line after the trailer";
    if (section_ == Section::kHeader) {
      if (line != "0 HEAD") return "the file does not begin with 0 HEAD";
      section_ = Section::kIndividuals;
      return {};
    }
    // Every line is first a GEDCOM line, by the one grammar that gedmodern
    // reads with; the rest of the checks are those of the suite's lines.
    std::string reason;
    std::optional<GedcomLine> parsed = parseGedcomLine(line, &reason);
    if (!parsed) return "not a GEDCOM line: " + reason;
    // Levels 1 and 2 are checked on the raw line rather than the parsed one, because the tables
    // compare exact text, down to the blank that ends "1 MARR ".
    switch (parsed->level) {
      case 0:
        return recordLine(line, *parsed);
      case 1:
        return subLine(line);
      case 2:
        return eventDetail(line);
      default:
        return "not a line of the format";
    }
  }

  std::string atEnd() const {
    if (section_ != Section::kTrailer) return "the file does not end with 0 TRLR";
    return {};
  }

 private:
  std::string recordLine(std::string_view line, const GedcomLine& parsed) {
    // Closes the record before, whatever this line turns out to be. Rank 0 lies below every rank
    // in the tables, so the new record may begin with any line that its table holds.
    record_ = Record::kNone;
    rank_ = 0;
    event_ = false;
    if (line == "0 TRLR") {
      section_ = Section::kTrailer;
      return {};
    }
    if (parsed.value) return "not a record line of the format";
    if (parsed.tag == "INDI") {
      // Only the form of the number is checked: individuals may come in any order, and a repeated
      // number is not noticed.
      if (!identifierOf(parsed.xref, 'I')) return "a bad individual identifier";
      if (section_ != Section::kIndividuals) return "an individual after the families";
      record_ = Record::kIndividual;
      return {};
    }
    if (parsed.tag == "FAM") {
      auto m = identifierOf(parsed.xref, 'F');
      if (!m) return "a bad family identifier";
      // Stricter than for pointers: "1 FAMC @F-3@" passes, but a family record must be numbered 1
      // or more.
      if (*m < 1) return "a family number below 1";
      // Numbers must rise but may leave gaps: after family 2, family 5 passes and a second family
      // 2 does not.
      if (section_ == Section::kFamilies && *m <= lastFamily_) {
        return "family numbers not ascending";
      }
      section_ = Section::kFamilies;
      lastFamily_ = *m;
      record_ = Record::kFamily;
      return {};
    }
    return "not a record line of the format";
  }

  // To be called only with a record open, since anything but an individual gets a family table.
  // One branch is made a span explicitly because the arrays differ in length and the conditional
  // would otherwise find no common type.
  std::span<const SubLine> allowed() const {
    bool card = flavour_ == GedcomFlavour::kCard;
    if (record_ == Record::kIndividual) {
      return card ? std::span<const SubLine>(kCardIndividual) : kArbolixIndividual;
    }
    return card ? std::span<const SubLine>(kCardFamily) : kArbolixFamily;
  }

  std::string subLine(std::string_view line) {
    // Cleared before any test, so that a DATE or PLAC can belong only to the level 1 line directly
    // above it.
    event_ = false;
    if (record_ == Record::kNone) return "a level 1 line outside a record";
    const SubLine* found = nullptr;
    for (const SubLine& sub : allowed()) {
      bool bare = sub.value == Value::kNone || sub.value == Value::kEmpty;
      // A line without a value must equal its head, so "1 BIRT " with a trailing blank finds no
      // entry. At most one entry of a table can match, which is why the loop need not stop early.
      if (bare ? line == sub.head : startsWith(line, sub.head)) found = &sub;
    }
    if (found == nullptr) return "a level 1 line this record cannot hold";
    // After SEX (rank 2), NAME (rank 1) is out of order and another SEX is a repeat, while a
    // second NOTE passes. Lines that are left out are not reported.
    if (found->rank < rank_ || (found->rank == rank_ && !found->repeats)) {
      return "a level 1 line out of order or repeated";
    }
    rank_ = found->rank;
    std::string_view value = line.substr(found->head.size());
    switch (found->value) {
      // Only the form of the pointer is checked, not whether the file holds a record of that
      // number.
      case Value::kIndividual:
        if (!identifierOf(value, 'I')) return "a bad individual pointer";
        break;
      case Value::kFamily:
        if (!identifierOf(value, 'F')) return "a bad family pointer";
        break;
      case Value::kText:
        // One byte of any value will do for ARBGED; the card converters are held to the three
        // codes below.
        if (found->head == "1 SEX " && value.size() != 1) return "a sex code that is not one byte";
        if (found->head == "1 SEX " && flavour_ == GedcomFlavour::kCard && value != "M" &&
            value != "F" && value != " ") {
          return "a sex code other than M, F or a blank";
        }
        if (found->head == "1 NOTE " && value.size() > kNoteWidth) return "a note piece too long";
        break;
      case Value::kNone:
      case Value::kEmpty:
        break;
    }
    event_ = found->event;
    // Back below both detail ranks, so that either DATE (1) or PLAC (2) may come first after the
    // event.
    eventRank_ = 0;
    return {};
  }

  std::string eventDetail(std::string_view line) {
    if (!event_) return "a level 2 line not after an event";
    int rank = 0;
    std::string_view value;
    if (startsWith(line, "2 DATE ")) {
      rank = 1;
      value = line.substr(7);
      // The width binds ARBGED alone; a card date may have any length.
      if (flavour_ == GedcomFlavour::kArbged && value.size() != kArbolixDateWidth) {
        return "an Arbolix date that is not 11 bytes";
      }
    } else if (startsWith(line, "2 PLAC ")) {
      rank = 2;
    } else {
      return "a level 2 line of no form of the format";
    }
    // A place without a date passes, as 2 is above 0; a date after a place does not, as 1 is below
    // 2.
    if (rank <= eventRank_) return "a level 2 line out of order or repeated";
    eventRank_ = rank;
    return {};
  }

  GedcomFlavour flavour_;
  Section section_ = Section::kHeader;
  Record record_ = Record::kNone;
  int rank_ = 0;
  bool event_ = false;
  int eventRank_ = 0;
  int32_t lastFamily_ = 0;
};

}  // namespace

std::string gedcomFormatError(std::string_view file, GedcomFlavour flavour) {
  // This must come first: with CR LF at the very end, each search in the loop below finds a line
  // end, so `end` is never npos. An empty file is refused here as well.
  if (file.size() < kLineEnd.size() || file.substr(file.size() - kLineEnd.size()) != kLineEnd) {
    return "the file does not end with CR LF";
  }
  Checker checker(flavour);
  size_t number = 0;
  for (size_t start = 0; start < file.size();) {
    size_t end = file.find(kLineEnd, start);
    std::string_view line = file.substr(start, end - start);
    ++number;
    std::string why = checker.take(line);
    if (!why.empty())
      return "line " + std::to_string(number) + " \"" + std::string(line) + "\": " + why;
    start = end + kLineEnd.size();
  }
  return checker.atEnd();
}

}  // namespace gedconv::test
