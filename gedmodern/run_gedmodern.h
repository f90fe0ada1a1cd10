// One run of gedmodern: the command line in, messages out, an exit code.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace gedconv {

// Exit codes of gedmodern.
inline constexpr int kExitDone = 0;
inline constexpr int kExitBadInput = 1;  // also a file that cannot be read or written
inline constexpr int kExitBadUsage = 2;

// Runs gedmodern with `args` (the arguments after the program name). Reads
// the input through `fileSystem`, converts it, and writes the output as
// `fileSystem`'s safe output file, so that a run that fails leaves no output
// and any earlier file of that name as it was; an output that would replace
// the input, under any name, is refused. Names are resolved as the
// converters resolve them (platform/dos_name.h). Messages go to `err`, each naming the file and,
// for bad input, the line; the summary of a converted file (summary.h), the help and the version go
// to `out`. Returns kExitDone, kExitBadInput or kExitBadUsage.
int runGedmodern(const std::vector<std::string>& args, FileSystem& fileSystem, std::ostream& out,
                 std::ostream& err);

// Writes `bytes` as the file `name` of `fileSystem` and commits it. A RunEnd
// from the file system passes through; the output file then removes itself.
void writeOutputFile(FileSystem& fileSystem, std::string_view name, std::string_view bytes);

}  // namespace gedconv
