// Where the new file goes on the host, and the guard that keeps it from
// replacing its own input.
#pragma once

#include <filesystem>

namespace gedconv {

// True when creating `output` would write over the file `input`. The output
// is looked up as the suite's file system creates files: each folder
// exactly, else ignoring the case of a-z; the file counts as the input when
// any entry of its folder that matches its name, exactly or ignoring case,
// is the same file as the input (a hard link, a symbolic link or another
// spelling of the same path included).
bool wouldReplaceInput(const std::filesystem::path& output, const std::filesystem::path& input);

}  // namespace gedconv
