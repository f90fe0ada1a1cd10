// The Stirpex header step: card size, start offset, event count and people
// count, shown on the screen as they are read.
#pragma once

#include <cstdint>

#include "cardconv/card_run.h"

namespace gedconv {

struct CardHeader {
  int16_t cardSize;
  int32_t startOffset;
  int16_t cardBase;  // low 16 bits of startOffset + 3, signed
  int eventCount;
  int16_t peopleCount;
};

// Reads the header and the people count, shows "RECORD SIZE  ",
// "STARTS AT    ", "NUM OF EVENTS" and "NUM OF PEOPLE" with their values,
// a blank line, and waits for Enter at "push enter ". Sets the geometry of
// run.cards. Ends the run only when input runs out.
CardHeader readCardHeader(CardRun& run);

// The same without the screen, for looking at a file that is not being
// converted: the header and the people count, with the geometry of `cards`
// set from them.
CardHeader readCardHeaderQuietly(CardFile& cards);

}  // namespace gedconv
