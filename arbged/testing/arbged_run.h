// Whole runs of ARBGED against in-memory files, for its tests: the file set
// put in place, the run, and the screen up to the drive question.
#pragma once

#include <string>

#include "arbged/testing/arbolix_encoder.h"
#include "platform/testing/in_memory_run.h"
#include "platform/testing/memory_file_system.h"

namespace gedconv {

// Puts the four files of `files` under `folder` ("" for the current one)
// into `fileSystem`, with these names.
void addArbolixFiles(MemoryFileSystem& fileSystem, const ArbolixFiles& files,
                     const std::string& folder = "");

// Runs ARBGED with `answers` on its input over the files of `fileSystem`;
// the GEDCOM file is looked for as OUT.GED.
ConversionResult runConversion(MemoryFileSystem& fileSystem, const std::string& answers);

// The answers of a complete run from the current folder to OUT.GED.
inline const std::string kAnswers = "Y\n\nOUT.GED\n";

// The exact banner and first questions of ARBGED up to the drive prompt
// with the echoed answer `driveAnswer`.
std::string bannerTranscript(const std::string& driveAnswer);

}  // namespace gedconv
