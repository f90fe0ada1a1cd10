// The three converters as the system tests run them: the name the screen
// shows, the program that starts it, its inputs (large enough that the
// GEDCOM file outgrows the output buffer, or of any size), the answers of a
// run that goes straight through to OUT.GED, and the call that converts in
// process.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/file_system.h"

namespace gedconv::test {

using InputFiles = std::map<std::string, std::string>;  // relative path -> bytes

struct ProgramUnderTest {
  const char* name;     // "STXGED", as its screen and reports name it
  const char* program;  // "stxged", as programCommand knows it
  InputFiles inputs;
  std::string answers;
  // Inputs of `couples` married couples and `singles` people on their own
  // (the Arbolix set has couples only).
  std::function<InputFiles(int couples, int singles)> inputsOf;
  std::function<int(Console&, FileSystem&)> convert;

  // The command that starts the built program.
  std::vector<std::string> command() const;
};

// STXGED, COGGED and ARBGED, in that order.
const std::vector<ProgramUnderTest>& programsUnderTest();

}  // namespace gedconv::test
