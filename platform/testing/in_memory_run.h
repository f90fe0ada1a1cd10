// Runs a whole conversion in one process, against an in-memory file system
// and a scripted console, and hands back what it left behind. For tests and
// fuzzers of every engine; no test framework here.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/testing/memory_file_system.h"

namespace gedconv {

struct ConversionResult {
  int exitCode = -1;
  std::string screen;                 // every byte sent to the console
  std::optional<std::string> gedcom;  // the GEDCOM file, when one was completed
  std::vector<std::string> files;     // every file left in the file system
  std::vector<int> pauses;            // seconds, in order
  int keyWaits = 0;
  int openOutputs = 0;  // output files neither completed nor removed
};

// A conversion: the engine's run over a console and a file system, its
// exit code returned.
using Conversion = std::function<int(Console&, FileSystem&)>;

// Runs `convert` over `files` with `answers` on the console; the GEDCOM file
// is looked for under `gedcomPath`.
ConversionResult runInMemory(const Conversion& convert, MemoryFileSystem& files,
                             const std::string& answers, const std::string& gedcomPath);

}  // namespace gedconv
