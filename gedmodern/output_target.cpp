#include "gedmodern/output_target.h"

#include <string>
#include <system_error>
#include <vector>

#include "platform/dos_name.h"

namespace gedconv {

namespace {

namespace fs = std::filesystem;

std::vector<std::string> entriesOf(const fs::path& folder) {
  std::vector<std::string> entries;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    entries.push_back(it->path().filename().string());
  }
  return entries;
}

bool sameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error) && !error;
}

}  // namespace

bool wouldReplaceInput(const fs::path& output, const fs::path& input) {
  std::error_code error;
  fs::path absolute = fs::absolute(output, error);
  if (error) return false;
  fs::path folder = absolute.root_path();
  fs::path parent = absolute.parent_path();
  for (const fs::path& part : parent.relative_path()) {
    std::string name = part.string();
    if (name == "." || name == "..") {
      folder /= part;
      continue;
    }
    std::optional<std::string> match = matchEntry(name, entriesOf(folder));
    // A folder that is not there cannot hold the input; creating the file
    // fails later with its own message.
    if (!match) return false;
    folder /= *match;
  }
  std::string file = absolute.filename().string();
  for (const std::string& entry : entriesOf(folder)) {
    if (matchEntry(file, {entry}) && sameFile(folder / entry, input)) return true;
  }
  // The exact name may also reach the input through a link in a folder
  // that was matched ignoring case.
  return sameFile(absolute, input);
}

}  // namespace gedconv
