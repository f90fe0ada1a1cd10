/*
 * Judges a finished run from its exit code, screen, GEDCOM text and list of files, and returns at
 * the first rule that is broken. Exit code 0 leads through the format check and adds the GEDCOM
 * path to the files expected; exit code 1 needs a report and leaves the inputs as the only files
 * expected. Both ways then meet in one comparison of the file lists.
 */
#include "common/testing/clean_end.h"

#include <algorithm>
#include <string_view>

namespace gedconv::test {

namespace {

// The length is tested first, because the subtraction would wrap around for a text shorter than
// the tail.
bool endsWith(const std::string& text, std::string_view tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string brokenPromise(const ConversionResult& result, const std::vector<std::string>& inputs,
                          const std::string& gedcomPath, GedcomFlavour flavour) {
  if (result.openOutputs != 0) return "an output file was neither completed nor removed";
  std::vector<std::string> expected = inputs;
  if (result.exitCode == 0) {
    if (!result.gedcom) return "exit code 0 without a GEDCOM file";
    std::string error = gedcomFormatError(*result.gedcom, flavour);
    if (!error.empty()) return "the GEDCOM file breaks the format: " + error;
    if (!endsWith(result.screen, "FINISHED\n")) return "exit code 0 without FINISHED";
    expected.push_back(gedcomPath);
  } else if (result.exitCode == 1) {
    if (result.gedcom) return "a GEDCOM file after exit code 1";
    // Either of two endings counts as a report: the wait for a key, or the closing words that ask
    // for a description of the problem.
    const bool reported =
        endsWith(result.screen, "\nHit any key to return to system\n") ||
        endsWith(result.screen,
                 "\nthe author of this program, together with a description of the problem.\n");
    if (!reported) return "exit code 1 without a report";
  } else {
    return "exit code " + std::to_string(result.exitCode);
  }
  std::vector<std::string> files = result.files;
  // Both lists are sorted so that only their contents count. A missing input fails the comparison
  // just as an extra file does.
  std::sort(expected.begin(), expected.end());
  std::sort(files.begin(), files.end());
  if (files != expected) return "files other than the inputs and the GEDCOM file";
  return "";
}

}  // namespace gedconv::test
