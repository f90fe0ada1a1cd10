// One writing pass of ARBGED over a record file in memory, for the tests of
// the person and marriage passes.
#pragma once

#include <cstddef>
#include <string>

#include "arbged/arbolix_run.h"
#include "arbged/arbolix_tables.h"
#include "arbged/record_file.h"

namespace gedconv::test {

using RecordPass = void (*)(ArbolixRun& run, RecordFile& file);

// Runs `pass` over `bytes`, stored as the file `name` of `recordLength`-byte
// records, with `tables`; returns the GEDCOM lines it writes (as
// gedcomLinesOf gives them) and puts its screen into `screen` when given.
std::string linesOfPass(RecordPass pass, const std::string& name, const std::string& bytes,
                        size_t recordLength, ArbolixTables& tables, std::string* screen = nullptr);

}  // namespace gedconv::test
