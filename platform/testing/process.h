// Runs a real program as a child process for end-to-end tests (answers on
// standard input, screen and standard error captured), and the scratch
// folders such runs work in.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gedconv::testing {

struct ProcessResult {
  int exitCode = -1;  // -1 when the child did not exit normally
  std::string out;    // standard output
  std::string err;    // standard error
};

// Runs `argv` (argv[0] the program's path) in `folder` with `input` on its
// standard input; waits for it to end. Throws std::runtime_error when the
// child cannot be started.
ProcessResult runProcess(const std::vector<std::string>& argv, const std::filesystem::path& folder,
                         std::string_view input = {});

// A fresh empty folder under the system's temporary folder, removed with
// everything in it at destruction.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes `bytes` as the file `name` in the folder; returns its path.
  std::filesystem::path write(const std::string& name, std::string_view bytes) const;
  // The bytes of the file `name` in the folder; throws when it cannot be read.
  std::string read(const std::string& name) const;
  // The names of the folder's entries, sorted.
  std::vector<std::string> entries() const;

 private:
  std::filesystem::path path_;
};

}  // namespace gedconv::testing
