// What a rescue tells at its end: a row per input, as a table for the
// screen and as JSON for --report, and the exit code they give.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gedconv/identification.h"

namespace gedconv {

struct RescueRow {
  enum class Status { kRescued, kFailed, kSkipped };
  std::string input;  // the file, or the folder of a set, as found
  SourceFormat format = SourceFormat::kUnknown;
  Status status = Status::kSkipped;
  std::optional<int64_t> persons;
  std::optional<int64_t> families;
  std::vector<std::string> problems;  // gedmodern's list
  std::vector<std::string> outputs;   // the files written
  std::string message;                // why it failed or was skipped
};

// Exit codes of gedconv.
inline constexpr int kRescueAllWell = 0;
inline constexpr int kRescueNotAllWell = 1;  // an input failed, was skipped or has problems
inline constexpr int kRescueBadUsage = 2;

// kRescueAllWell when there are rows and every one was rescued with no
// problems, else kRescueNotAllWell.
int rescueExitCode(const std::vector<RescueRow>& rows);

// The table: a line per input with its format, persons, families, number
// of problems and outputs, then each input's problems and each failure or
// skip with its reason, and a line of totals. Each line ends with LF.
std::string rescueTable(const std::vector<RescueRow>& rows);

// The rows as one JSON object {"inputs": [...], "exit_code": N}, each row an
// object with the keys input, format, status ("rescued", "failed" or
// "skipped"), persons, families (numbers or null), problems, outputs
// (arrays of text) and message (text or null), texts as json_text.h writes
// them. Ends with LF.
std::string rescueJson(const std::vector<RescueRow>& rows);

}  // namespace gedconv
