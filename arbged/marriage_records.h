// Writing one GEDCOM family record per present record of MARRFILE.
#pragma once

#include "arbged/arbolix_run.h"
#include "arbged/record_file.h"

namespace gedconv {

// For each record of MARRFILE in order: shows its number on the counter
// line (left unfinished) and, for a present marriage m, writes "0 @Fm@ FAM",
// HUSB and WIFE for spouses above 0, a CHIL line for each child of
// childrenInOrder keyed by the husband (the wife when the husband is 0),
// then the MARR event block. Ends the run with "Overflow" for a spouse
// number beyond 16 bits.
void writeMarriageRecords(ArbolixRun& run, RecordFile& marrfile);

}  // namespace gedconv
