// One measured run of a program for the benchmarks: its time, peak
// resident memory and exit code as peak_run reports them, and the median
// of a set of times.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace gedconv {

struct MeasuredRun {
  double seconds = 0;
  long peakKiB = 0;
  int exitCode = -1;  // -1 also when the run could not be measured
};

// Runs `argv` in `folder` through peak_run, standard input from `input`,
// standard output thrown away.
MeasuredRun measuredRun(const std::filesystem::path& folder, const std::vector<std::string>& argv,
                        const std::filesystem::path& input = "/dev/null");

double median(std::vector<double> values);

}  // namespace gedconv
