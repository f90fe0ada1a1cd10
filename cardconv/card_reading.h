// The reading pass: visits every card once and fills the marriage tables,
// one marriage per (husband, wife) pair of the spouse slots and one per
// (father, mother) pair of the parent entries, with the children entered
// under their parents' marriage.
#pragma once

#include <cstdint>

#include "cardconv/card_run.h"

namespace gedconv {

struct FoundMarriage {
  int marriage;
  bool isNew;
};

// The first marriage 1..nextMarriage of exactly (husband, wife), else a new
// one. (0, 0) finds the end mark, which is no marriage. When the tables
// are full, shows "PROBLEM - TOO MANY MARRIAGES FOR THIS PROGRAM" and ends
// the run with "Subscript out of range".
FoundMarriage findOrAddMarriage(CardRun& run, int16_t husband, int16_t wife);

// Runs the pass from card 1 to the first card that begins beyond the file.
// In the Cognata variant a parent link to a deleted or continuation card
// stops the run.
void readCards(CardRun& run);

}  // namespace gedconv
