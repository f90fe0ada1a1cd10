// The promise a conversion keeps whatever its input: it ends with exit code
// 0, FINISHED and a complete GEDCOM file of the suite's lines, or with exit
// code 1, a report and no GEDCOM file; either way no output file is left
// open and no file appears but the GEDCOM file.
#pragma once

#include <string>
#include <vector>

#include "common/testing/gedcom_grammar.h"
#include "platform/testing/in_memory_run.h"

namespace gedconv::test {

// An empty text when `result`, a run over the files `inputs` that writes its
// GEDCOM file as `gedcomPath`, keeps the promise; else what it broke.
std::string brokenPromise(const ConversionResult& result, const std::vector<std::string>& inputs,
                          const std::string& gedcomPath, GedcomFlavour flavour);

}  // namespace gedconv::test
