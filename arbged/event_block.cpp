#include "arbged/event_block.h"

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

void writeEventBlock(GedcomWriter& writer, std::string_view tag, std::string_view date,
                     std::string_view place1, std::string_view place2, std::string_view place3) {
  // A part is blank when nothing is left of it trimmed.
  const std::string_view parts[] = {trimmed(place1), trimmed(place2), trimmed(place3)};
  const bool hasDate = !isBlankField(date);
  const bool hasPlace = !parts[0].empty() || !parts[1].empty() || !parts[2].empty();
  if (!hasDate && !hasPlace) return;
  writer.tagLine(1, tag);
  if (hasDate) writer.valueLine(2, "DATE", arbolixDateText(date));
  if (hasPlace) {
    FixedText<kPlaceRoom> place;
    place.append(parts[0]);
    place.append(1, ',');
    place.append(parts[1]);
    place.append(1, ',');
    place.append(parts[2]);
    writer.valueLine(2, "PLAC", place.view());
  }
}

void writeRecordEvent(GedcomWriter& writer, std::string_view tag, const RecordFile& record,
                      const arbolix::EventBlock& block) {
  if (isBlankField(record.text(block.all))) return;
  writeEventBlock(writer, tag, record.text(block.date), record.text(block.place1),
                  record.text(block.place2), record.text(block.place3));
}

}  // namespace gedconv
