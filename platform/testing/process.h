// Runs a real program as a child process for end-to-end tests: answers on
// standard input, screen and standard error captured.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gedconv::test {

struct ProcessResult {
  int exitCode = -1;  // -1 when the child did not exit normally
  std::string out;    // standard output
  std::string err;    // standard error
};

// Runs `command` (programCommand, then arguments; a program by its path or
// found on PATH) in `folder` with `input` on its standard input; waits for
// it to end. Throws std::runtime_error when the child cannot be started.
ProcessResult runProcess(const std::vector<std::string>& command,
                         const std::filesystem::path& folder, std::string_view input = {});

}  // namespace gedconv::test
