/*
 * Makes a uniquely named folder under the system's temporary folder and resolves every relative
 * name against it. The constructor either sets path_ or throws, so the other methods can rely on
 * it, and the destructor clears the tree without letting an error out.
 */
#include "platform/testing/scratch_folder.h"

#include <stdlib.h>
#ifdef _WIN32
#include <process.h>
#endif

#include <fstream>
#include <stdexcept>
#include <system_error>

#include "platform/testing/file_bytes.h"

namespace gedconv::test {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
#ifdef _WIN32
  // Windows has no mkdtemp: names are tried in turn until one is new.
  static unsigned serial = 0;
  for (int attempt = 0; attempt < 1000 && path_.empty(); ++attempt) {
    // The process id keeps programs running at once apart, the serial number the folders of one
    // process. create_directory returns false for a name already there, and the next number is
    // tried.
    fs::path candidate = fs::temp_directory_path() /
                         ("gedconv-" + std::to_string(_getpid()) + "-" + std::to_string(++serial));
    if (fs::create_directory(candidate)) path_ = candidate;
  }
  if (path_.empty()) throw std::runtime_error("no scratch folder");
#else
  std::string pattern = (fs::temp_directory_path() / "gedconv-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in `pattern` itself, which then holds the real
  // path.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch folder");
  path_ = pattern;
#endif
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // Folders made read-only by a test must be writable again to be removed.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  for (auto it = fs::recursive_directory_iterator(path_, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    // Done before the iterator moves on, because it enters this folder only in the next step and
    // must be able to read it by then.
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(path_, ignored);
}

std::string ScratchFolder::operator/(const std::string& relative) const {
  return (path_ / relative).string();
}

fs::path ScratchFolder::write(const std::string& relative, std::string_view bytes) const {
  fs::path file = path_ / relative;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file;
}

void ScratchFolder::makeFolder(const std::string& relative) const {
  fs::create_directories(path_ / relative);
}

std::string ScratchFolder::read(const std::string& relative) const {
  return fileBytes(path_ / relative).value_or("(none)");
}

std::set<std::string> ScratchFolder::names(const std::string& relative) const {
  std::set<std::string> found;
  // Throws when the folder does not exist.
  for (const fs::directory_entry& entry : fs::directory_iterator(path_ / relative)) {
    found.insert(entry.path().filename().string());
  }
  return found;
}

}  // namespace gedconv::test
