// The parent-family link of an individual record: "1 FAMC @Fm@" for the
// marriage of exactly the father and mother that the card's parent entries
// name, with the screen lines for every entry looked at.
#pragma once

#include <cstdint>

#include "cardconv/card_run.h"

namespace gedconv {

// Looks at the parent entries of card n and writes at most one FAMC line.
// A parent link to a deleted or continuation card ends the person's parents
// after a one-second pause (Stirpex) or stops the run (Cognata); parents
// with no marriage give "DID NOT FIND MARRIAGE WITH PARENTS" and a
// three-second pause.
void writeParentLink(CardRun& run, int64_t n, const LinkArea& area);

}  // namespace gedconv
