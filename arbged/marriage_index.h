// Reading MINDEX into each person's list of marriages.
#pragma once

#include "arbged/arbolix_run.h"
#include "arbged/index_file.h"

namespace gedconv {

// Shows "Reading marriage index file" and the pair count, then files each
// pair's marriage into the first free slot of the person's personMarriages;
// a ninth marriage is dropped with the line "PERSON " (zone step) p
// " HAS OVER 8 MARRIAGES". A negative count reads no pair. Ends the run
// with "Subscript out of range" for a person outside 0..4000, and as
// readIndexValue does for a short or damaged file.
void readMarriageIndex(ArbolixRun& run, IndexFile& mindex);

}  // namespace gedconv
