// What gedmodern's summary of a converted file says, read back from the
// lines it prints (gedmodern/summary.h): the counts of records and the list
// of problems.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gedconv {

struct ModernSummary {
  std::optional<int> individuals;
  std::optional<int> families;
  std::vector<std::string> problems;  // one line each, as printed, without the indent
};

// Reads the summary from gedmodern's standard output.
ModernSummary readModernSummary(std::string_view out);

}  // namespace gedconv
