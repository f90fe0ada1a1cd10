// A fresh empty folder on the real file system for one test, removed with
// everything in it when the object goes.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace gedconv::test {

class ScratchFolder {
 public:
  // Throws std::runtime_error when no folder can be made.
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path of `relative` inside the folder, as text.
  std::string operator/(const std::string& relative) const;

  // Writes `bytes` as the file `relative` (its folders come into being with
  // it) and returns its path; throws std::runtime_error when it cannot.
  std::filesystem::path write(const std::string& relative, std::string_view bytes) const;
  void makeFolder(const std::string& relative) const;
  // The bytes of a file; "(none)" when there is no such file.
  std::string read(const std::string& relative) const;
  // Every name in a folder of the scratch folder, hidden ones included.
  std::set<std::string> names(const std::string& relative = ".") const;

 private:
  std::filesystem::path path_;
};

}  // namespace gedconv::test
