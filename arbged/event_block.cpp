#include "arbged/event_block.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "arbged/fixed_text.h"
#include "common/dates.h"
#include "common/text.h"

namespace gedconv {

namespace {

// The PLAC value at its longest: the three parts at their field widths and
// two commas.
constexpr size_t kPlaceRoom =
    arbolix::kPlace1Width + arbolix::kPlace2Width + arbolix::kPlace3Width + 2;

// Writes "2 PLAC" with the trimmed `parts` of the three places joined by
// commas. When each place is its field whole, as in a record, the fields
// are copied whole, at the sizes of the fields, each over the blanks
// trimmed from the one before it: copies of sizes known here cost less than
// copies of the parts' own sizes. Other places are put together part by part.
void writePlace(GedcomWriter& writer, std::string_view place1, std::string_view place2,
                std::string_view place3, const std::string_view (&parts)[3]) {
  using arbolix::kPlace1Width;
  using arbolix::kPlace2Width;
  using arbolix::kPlace3Width;
  if (place1.size() == kPlace1Width && place2.size() == kPlace2Width &&
      place3.size() == kPlace3Width) {
    // Each part is the start of its place, so a comma goes right after it;
    // the last copy ends at most at the room's end.
    char value[kPlaceRoom];
    std::memcpy(value, place1.data(), kPlace1Width);
    size_t at = std::min(parts[0].size(), kPlace1Width);
    value[at++] = ',';
    std::memcpy(value + at, place2.data(), kPlace2Width);
    at += std::min(parts[1].size(), kPlace2Width);
    value[at++] = ',';
    std::memcpy(value + at, place3.data(), kPlace3Width);
    at += std::min(parts[2].size(), kPlace3Width);
    writer.valueLine(2, "PLAC", std::string_view(value, at));
    return;
  }
  FixedText<kPlaceRoom> place;
  place.append(parts[0]);
  place.append(1, ',');
  place.append(parts[1]);
  place.append(1, ',');
  place.append(parts[2]);
  writer.valueLine(2, "PLAC", place.view());
}

}  // namespace

bool isBlankField(std::string_view field) {
  if (field.size() < 8) return field.find_first_not_of(' ') == std::string_view::npos;
  // The last word may overlap the one before it.
  constexpr uint64_t kEightBlanks = ~uint64_t{0} / 255 * ' ';
  const auto isBlankWord = [&](size_t at) {
    uint64_t word;
    std::memcpy(&word, field.data() + at, 8);
    return word == kEightBlanks;
  };
  for (size_t at = 0; at + 8 < field.size(); at += 8) {
    if (!isBlankWord(at)) return false;
  }
  return isBlankWord(field.size() - 8);
}

namespace {

// The four fields of an event.
struct EventFields {
  std::string_view date;
  std::string_view place1;
  std::string_view place2;
  std::string_view place3;
};

// writeEventBlock's lines, for both ways in: the fields in one object, so
// that handing them on costs one pointer.
void writeEventLines(GedcomWriter& writer, std::string_view tag, const EventFields& fields) {
  // A part is blank when nothing is left of it trimmed.
  const std::string_view parts[] = {trimmed(fields.place1), trimmed(fields.place2),
                                    trimmed(fields.place3)};
  const bool hasDate = !isBlankField(fields.date);
  const bool hasPlace = !parts[0].empty() || !parts[1].empty() || !parts[2].empty();
  if (!hasDate && !hasPlace) return;
  writer.tagLine(1, tag);
  static_assert(arbolix::kDateFieldWidth <= ArbolixDateText::kMostBytes);
  if (hasDate) writer.valueLine(2, "DATE", arbolixDateText(fields.date));
  if (hasPlace) writePlace(writer, fields.place1, fields.place2, fields.place3, parts);
}

}  // namespace

void writeEventBlock(GedcomWriter& writer, std::string_view tag, std::string_view date,
                     std::string_view place1, std::string_view place2, std::string_view place3) {
  writeEventLines(writer, tag, {date, place1, place2, place3});
}

void writeRecordEvent(GedcomWriter& writer, std::string_view tag, const RecordFile& record,
                      const arbolix::EventBlock& block) {
  const std::string_view all = record.text(block.all);
  if (isBlankField(all)) return;
  // The four fields as parts of the whole, one after the other.
  const auto part = [&](const arbolix::Field& field) {
    return std::string_view(all.data() + (field.offset - block.all.offset), field.width);
  };
  writeEventLines(writer, tag,
                  {part(block.date), part(block.place1), part(block.place2), part(block.place3)});
}

}  // namespace gedconv
