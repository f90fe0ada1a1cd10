// The family phase: one family record per marriage in marriage-number
// order, with the children in the order of the husband's (else the wife's)
// card.
#pragma once

#include "cardconv/card_run.h"

namespace gedconv {

// Shows "WRITING MARRIAGE INFORMATION" and each marriage number (the end
// mark's too) and writes the family records up to the end mark. A marriage
// with recorded children whose card lists none gives a warning (Stirpex) or
// stops the run (Cognata).
void writeFamilies(CardRun& run);

}  // namespace gedconv
