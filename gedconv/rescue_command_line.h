// The command line of gedconv rescue: rescue PATH... [--out DIR]
// [--from CODEPAGE] [--as FORMAT] [--jobs N] [--report FILE].
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gedconv/identification.h"

namespace gedconv {

// A command line that cannot be run; the message says why, in one line.
class RescueUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct RescueCommandLine {
  std::vector<std::string> paths;
  std::string out = "rescued";
  std::string codePage;  // empty: gedmodern's default
  std::optional<SourceFormat> as;
  int jobs = 0;        // 0: one per core
  std::string report;  // empty: none
};

// Reads the arguments after "rescue". An option's value follows it or is
// joined to it by "=" ("--jobs 4", "--jobs=4"); "--" ends the options.
// Throws RescueUsageError for an unknown option, a missing or bad value
// (--as other than stirpex, cognata or arbolix; --jobs not a whole number
// from 1 to 256; a code page that gedmodern does not know), or no PATH.
RescueCommandLine parseRescueCommandLine(const std::vector<std::string>& args);

// The most jobs at once.
inline constexpr int kMostJobs = 256;

}  // namespace gedconv
