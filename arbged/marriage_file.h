// Reading MARRFILE into the spouse table.
#pragma once

#include "arbged/arbolix_run.h"
#include "arbged/record_file.h"

namespace gedconv {

// True when the MARRFILE record last read into `marrfile` holds a marriage:
// its marriage mark is greater than 0.
bool isMarriagePresent(const RecordFile& marrfile);

// Shows "Reading marriage file", then for every record its number on a
// counter line left unfinished and, for a present marriage, "  HUS=" and
// "  WIF=" with the spouses, which it stores in marriageSpouses. Ends the
// run with "Subscript out of range" for a present marriage beyond 1500, and
// with "Overflow" for a spouse number beyond 16 bits.
void readMarriageFile(ArbolixRun& run, RecordFile& marrfile);

}  // namespace gedconv
