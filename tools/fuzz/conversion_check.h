// One fuzzed conversion, run in process against in-memory files and a
// scripted console within a work budget, and the promises it must keep
// whatever its input: it ends with exit code 0 and a complete GEDCOM file
// of the suite's lines, or with exit code 1, a report and no GEDCOM file;
// no input file changes and no other file appears.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "common/testing/gedcom_grammar.h"
#include "platform/console.h"
#include "platform/file_system.h"

namespace gedconv {

struct FuzzedConversion {
  const char* what;                           // names the target in reports
  std::map<std::string, std::string> inputs;  // host path -> bytes
  std::string answers;                        // the console's input
  std::string gedcomPath;                     // where the GEDCOM file is looked for
  test::GedcomFlavour flavour;
  size_t inputSize;  // for the work budget
  std::function<int(Console&, FileSystem&)> convert;
};

// Runs the conversion and checks every promise; a broken one is reported on
// standard error and aborts the process, so that the fuzzer keeps the input.
void runAndCheck(const FuzzedConversion& run);

}  // namespace gedconv
