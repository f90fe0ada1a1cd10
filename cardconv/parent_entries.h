// The walk over a card's parent entries that both card passes take: which
// entries count, what a parent link to a card that starts no person does,
// and who the father and the mother are. Each pass shows the walk in its
// own way.
#pragma once

#include <cstdint>

#include "cardconv/card_run.h"

namespace gedconv {

// The pass walking the entries, which decides what the screen shows.
enum class ParentWalk {
  kReadingPass,     // the sex word of each parent; the position of a bad parent card
  kIndividualPass,  // "PARENT=" and the number of every entry first
};

// The parents an entry walk found; 0 = none.
struct Parents {
  int16_t father = 0;
  int16_t mother = 0;
};

// Walks the parent entries of card n in order. An entry whose type is not 0
// shows "IGNOR THIS PARENT" and is passed over. An entry whose card is
// deleted or a continuation card shows "PARENT CARD IS DELETED" or "PARENT
// IS NOT A START OF A CARD LINK": the Cognata variant then stops the run,
// the Stirpex variant pauses one second and gives up the card's parents,
// those found before included (none, 0 and 0). Otherwise a male parent
// card gives the father, a female one the mother, a later entry replacing
// an earlier one; a parent card of unknown sex gives neither.
Parents walkParentEntries(CardRun& run, int64_t n, const LinkArea& area, ParentWalk pass);

}  // namespace gedconv
