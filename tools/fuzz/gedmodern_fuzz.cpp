// Fuzz target: gedmodern on an arbitrary input file, in process against
// in-memory files. Whatever the input, the run ends with exit code 0 and a
// new file that today's readers take (the line grammar of 5.5.1, UTF-8, CR
// LF after every line, no line over 255 bytes, the header first and the
// trailer last, levels that step up by one at most), or with exit code 1, a
// message and no new file; the input never changes and no other file
// appears.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/gedcom_line.h"
#include "gedmodern/run_gedmodern.h"
#include "gedmodern/value_lines.h"
#include "platform/testing/memory_file_system.h"
#include "tools/fuzz/work_budget.h"

namespace {

[[noreturn]] void finding(const std::string& what, const std::string& err) {
  std::fprintf(stderr, "gedmodern: %s\n--- standard error ---\n%s\n---\n", what.c_str(),
               err.substr(0, 600).c_str());
  std::abort();
}

// The length of the UTF-8 character that starts `text` at `at`, 0 when no
// valid character starts there.
size_t utf8Length(std::string_view text, size_t at) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[at + k]); };
  const unsigned char first = byte(0);
  size_t length = first < 0x80         ? 1
                  : (first >> 5) == 6  ? 2
                  : (first >> 4) == 14 ? 3
                  : (first >> 3) == 30 ? 4
                                       : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// What is wrong with `file` as a new file of gedmodern; empty when nothing.
std::string brokenFile(const std::string& file) {
  if (!file.starts_with("0 HEAD\r\n1 SOUR GEDCONV\r\n"))
    return "the new file does not begin with its header";
  if (!file.ends_with("\r\n0 TRLR\r\n")) return "the new file does not end with the trailer";
  for (size_t at = 0; at < file.size();) {
    size_t length = utf8Length(file, at);
    if (length == 0) return "the new file is not UTF-8 at byte " + std::to_string(at);
    at += length;
  }
  int previousLevel = -1;
  size_t lineNumber = 0;
  std::string reason;
  for (size_t start = 0; start < file.size();) {
    ++lineNumber;
    size_t end = file.find("\r\n", start);
    if (end == std::string::npos) return "line " + std::to_string(lineNumber) + " has no CR LF";
    std::string_view line(file.data() + start, end - start);
    if (line.size() + 2 > gedconv::kMaxLineBytes) {
      return "line " + std::to_string(lineNumber) + " is longer than 255 bytes";
    }
    if (line.find('\n') != std::string_view::npos || line.find('\r') != std::string_view::npos) {
      return "line " + std::to_string(lineNumber) + " holds a line end";
    }
    std::optional<gedconv::GedcomLine> parsed = gedconv::parseGedcomLine(line, &reason);
    if (!parsed) return "line " + std::to_string(lineNumber) + " does not parse: " + reason;
    if (parsed->level > previousLevel + 1) {
      return "line " + std::to_string(lineNumber) + " skips a level";
    }
    if (parsed->value && (parsed->tag == "CONC") &&
        (parsed->value->empty() || parsed->value->front() == ' ')) {
      return "line " + std::to_string(lineNumber) + " is a CONC line that begins with a blank";
    }
    previousLevel = parsed->level;
    start = end + 2;
  }
  return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gedconv;
  const std::string input(reinterpret_cast<const char*>(data), size);
  MemoryFileSystem files;
  files.addFile("IN.GED", input);
  WorkBudget budget(budgetFor(size), "gedmodern");
  BudgetedFileSystem budgeted(files, budget);
  std::ostringstream out, err;
  const int exitCode = runGedmodern({"IN.GED", "OUT.GED"}, budgeted, out, err);

  if (files.file("IN.GED") != input) finding("the input was changed", err.str());
  if (files.openOutputs() != 0) finding("an output file was left open", err.str());
  const std::vector<std::string> paths = files.paths();
  if (exitCode == 0) {
    if (paths != std::vector<std::string>{"IN.GED", "OUT.GED"}) {
      finding("a finished run left other files than the new one", err.str());
    }
    if (!err.str().empty()) finding("a finished run wrote to standard error", err.str());
    std::string broken = brokenFile(*files.file("OUT.GED"));
    if (!broken.empty()) finding(broken, err.str());
  } else if (exitCode == 1) {
    if (paths != std::vector<std::string>{"IN.GED"}) finding("a failed run left a file", err.str());
    if (!err.str().starts_with("gedmodern: ") || !err.str().ends_with("\n")) {
      finding("a failed run did not say why", err.str());
    }
  } else {
    finding("the exit code is " + std::to_string(exitCode), err.str());
  }
  return 0;
}
