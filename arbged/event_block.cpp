#include "arbged/event_block.h"

#include <algorithm>
#include <string>

#include "common/dates.h"
#include "common/text.h"

namespace gedconv {

bool isBlankField(std::string_view field) {
  return std::all_of(field.begin(), field.end(), [](char c) { return c == ' '; });
}

void writeEventBlock(GedcomWriter& writer, std::string_view tag, std::string_view date,
                     std::string_view place1, std::string_view place2, std::string_view place3) {
  bool hasDate = !isBlankField(date);
  bool hasPlace = !isBlankField(place1) || !isBlankField(place2) || !isBlankField(place3);
  if (!hasDate && !hasPlace) return;
  writer.tagLine(1, tag);
  if (hasDate) writer.valueLine(2, "DATE", arbolixDateText(date));
  if (hasPlace) {
    std::string place(trimmed(place1));
    place += ',';
    place += trimmed(place2);
    place += ',';
    place += trimmed(place3);
    writer.valueLine(2, "PLAC", place);
  }
}

}  // namespace gedconv
