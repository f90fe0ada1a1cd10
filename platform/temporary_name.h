// The temporary names of output files: hidden, beside the target, named
// after it and telling which process made them, as
// ".<target>.<process>-<serial>.tmp".
#pragma once

#include <string>
#include <string_view>

namespace gedconv {

// The path of the temporary name of the target `targetName` (its first 200
// bytes, so that the name stays within the host's limit for one name) in
// the folder whose paths begin with `folderPrefix` ("" for the current
// folder; "OUT/" or "B:" as the host spells it). It takes one allocation
// whatever the lengths, so that a run's allocations are the same from the
// first run of a process to its thousandth.
std::string temporaryPath(std::string_view folderPrefix, std::string_view targetName, long process,
                          unsigned long serial);

// The process that the temporary name `name` belongs to, or 0 when `name`
// is no temporary name.
long processOfTemporaryName(std::string_view name);

// True when `name` is a temporary name of the target `targetName`, whatever
// its process and serial; the target's part ignoring the case of a-z, as
// DOS names do (so that a target typed as "out.ged" and the file OUT.GED
// it replaces have the same temporary names).
bool isTemporaryNameOf(std::string_view name, std::string_view targetName);

}  // namespace gedconv
