// Whole runs of ARBGED against in-memory files, for its tests: the file set
// put in place, the run, and the screen up to the drive question.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "arbged/testing/arbolix_encoder.h"
#include "platform/testing/memory_file_system.h"

namespace gedconv {

// Puts the four files of `files` under `folder` ("" for the current one)
// into `fileSystem`, with these names.
void addArbolixFiles(MemoryFileSystem& fileSystem, const ArbolixFiles& files,
                     const std::string& folder = "");

// The result of one in-process run of ARBGED.
struct RunResult {
  int exitCode = -1;
  std::string transcript;
  std::vector<int> pauses;
  std::optional<std::string> gedcom;  // the file OUT.GED, if the run left one
  std::vector<std::string> paths;     // every file afterwards
};

// Runs ARBGED with `answers` on its input, the files of `fileSystem`, and
// output file name OUT.GED when the answers name it.
RunResult runInProcess(MemoryFileSystem& fileSystem, const std::string& answers);

// The answers of a complete run from the current folder to OUT.GED.
inline const std::string kAnswers = "Y\n\nOUT.GED\n";

// The exact banner and first questions of ARBGED up to the drive prompt
// with the echoed answer `driveAnswer`.
std::string bannerTranscript(const std::string& driveAnswer);

}  // namespace gedconv
