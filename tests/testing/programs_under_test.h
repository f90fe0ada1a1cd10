// The three converters as the in-process system tests run them: their
// inputs (large enough that the GEDCOM file outgrows the output buffer), the
// answers of a run that goes straight through to OUT.GED, and the call that
// converts.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/file_system.h"

namespace gedconv::test {

struct ProgramUnderTest {
  const char* name;
  std::map<std::string, std::string> inputs;  // relative path -> bytes
  std::string answers;
  std::function<int(Console&, FileSystem&)> convert;
};

// STXGED, COGGED and ARBGED, in that order.
const std::vector<ProgramUnderTest>& programsUnderTest();

}  // namespace gedconv::test
