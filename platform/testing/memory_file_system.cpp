/*
 * Keeps files as strings in a map keyed by host path, with the folders in a set beside it. A DOS
 * name is first resolved against both to a stored path. An input then reads from its own copy of
 * the bytes, while an output gathers its bytes in itself and reaches the map only on commit. Both
 * objects call back into the file system for injected faults, and outputs for the count of open
 * ones, so it must outlive them.
 */
#include "platform/testing/memory_file_system.h"

#include <algorithm>
#include <cstring>

#include "platform/dos_name.h"

namespace gedconv {

namespace {

// The key prefix of a folder's entries: "" for the current folder, "/" for
// the root of absolute names.
std::string prefixOf(const std::string& folder) {
  // "/" already ends in its slash; adding another would give keys such as "//NAME" that match no
  // stored path.
  if (folder.empty() || folder == "/") return folder;
  return folder + "/";
}

std::string join(const std::string& folder, const std::string& name) {
  return prefixOf(folder) + name;
}

class MemoryInputFile : public InputFile {
 public:
  MemoryInputFile(MemoryFileSystem& fs, std::string bytes) : fs_(fs), bytes_(std::move(bytes)) {}

  int64_t length() override {
    fs_.check(MemoryFileSystem::Operation::kLength);
    return static_cast<int64_t>(bytes_.size());
  }

  void readAt(int64_t offset, std::span<uint8_t> out) override {
    fs_.check(MemoryFileSystem::Operation::kRead);
    // The part of the file inside the range, zeros around it.
    std::fill(out.begin(), out.end(), uint8_t{0});
    const int64_t size = static_cast<int64_t>(bytes_.size());
    const int64_t from = std::max<int64_t>(offset, 0);
    const int64_t to = std::min<int64_t>(offset + static_cast<int64_t>(out.size()), size);
    if (from < to) {
      // At offset -2 with 4 bytes wanted from a file of 6, from is 0 and to is 2, so two bytes
      // land at out + 2 behind two zeros. A range wholly outside the file has from >= to and
      // copies nothing.
      std::memcpy(out.data() + (from - offset), bytes_.data() + from,
                  static_cast<size_t>(to - from));
    }
  }

 private:
  MemoryFileSystem& fs_;
  std::string bytes_;  // a copy: the file as it was when opened
};

class MemoryOutputFile : public OutputFile {
 public:
  MemoryOutputFile(MemoryFileSystem& fs, std::string path)
      : fs_(fs), path_(std::move(path)), chunk_(fs.chunkSize()) {}
  ~MemoryOutputFile() override {
    if (!done_) fs_.dropOutput();
  }

  void write(std::string_view bytes) override {
    fs_.check(MemoryFileSystem::Operation::kWrite);
    bytes_.append(bytes);
  }
  size_t chunkSize() const override { return chunk_; }

  void commit() override {
    if (done_) return;
    // A fault here leaves done_ false, so the output still counts as open until a later commit or
    // the destructor.
    fs_.check(MemoryFileSystem::Operation::kCommit);
    // Set before the bytes are handed over, since commitOutput lowers the open count and the
    // destructor must not lower it again.
    done_ = true;
    fs_.commitOutput(path_, std::move(bytes_));
  }

 private:
  MemoryFileSystem& fs_;
  std::string path_;
  std::string bytes_;
  size_t chunk_;
  bool done_ = false;
};

}  // namespace

void MemoryFileSystem::addFolder(const std::string& path) {
  std::string folder = (!path.empty() && path[0] == '/') ? "/" : "";
  size_t start = 0;
  // Adds each folder on the way down: "DATA/SUB" enters "DATA", then "DATA/SUB". Empty parts, as
  // from a trailing slash, are skipped.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty()) {
      folder = join(folder, part);
      folders_.insert(folder);
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
}

void MemoryFileSystem::addFile(const std::string& path, std::string bytes) {
  size_t slash = path.rfind('/');
  if (slash != std::string::npos) addFolder(path.substr(0, slash));
  files_[path] = std::move(bytes);
}

void MemoryFileSystem::makeReadOnly(const std::string& path) { readOnly_.insert(path); }

void MemoryFileSystem::failNext(Operation operation, Failure failure, int skip) {
  faults_.push_back({operation, failure, skip});
}

std::optional<std::string> MemoryFileSystem::file(const std::string& path) const {
  auto it = files_.find(path);
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> MemoryFileSystem::paths() const {
  std::vector<std::string> result;
  for (const auto& [path, bytes] : files_) result.push_back(path);
  return result;
}

void MemoryFileSystem::check(Operation operation) {
  // The first fault queued for the operation decides alone. With skip 1, one call lowers it to 0
  // and passes, and the next one fails; a later fault for the same operation does not count down
  // until the first is gone.
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    if (it->operation != operation) continue;
    if (it->skip > 0) {
      --it->skip;
      return;
    }
    Failure failure = it->failure;
    // Erased before failing, so that it fires once.
    faults_.erase(it);
    fail(failure);
  }
}

std::vector<std::string> MemoryFileSystem::entriesOf(const std::string& folder) const {
  std::vector<std::string> entries;
  const std::string prefix = prefixOf(folder);
  auto childOf = [&](const std::string& path) -> std::optional<std::string> {
    if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0)
      return std::nullopt;
    std::string rest = path.substr(prefix.size());
    // Only direct children count: for "DATA", "DATA/SUB/X" is passed over, and SUB comes from
    // folders_ instead. With the empty prefix this also keeps absolute paths out of the current
    // folder.
    if (rest.find('/') != std::string::npos) return std::nullopt;
    return rest;
  };
  for (const auto& [path, bytes] : files_)
    if (auto child = childOf(path)) entries.push_back(*child);
  for (const std::string& path : folders_)
    if (auto child = childOf(path)) entries.push_back(*child);
  return entries;
}

std::string MemoryFileSystem::resolve(std::string_view dosName, bool* fileExists) {
  HostName name = parseDosName(dosName);
  std::string folder = name.absolute ? "/" : "";
  for (const std::string& part : name.folders) {
    auto entry = matchEntry(part, entriesOf(folder));
    std::string path = entry ? join(folder, *entry) : std::string();
    // A part that names a file is no folder either, and fails the same way as a missing one.
    if (!entry || !folders_.count(path)) fail(Failure::kPathNotFound);
    folder = path;
  }
  auto entry = matchEntry(name.file, entriesOf(folder));
  if (entry && folders_.count(join(folder, *entry))) fail(Failure::kAccessError);
  *fileExists = entry.has_value();
  // An existing file keeps its stored spelling, so writing to "out.ged" replaces "OUT.GED" rather
  // than adding a second file.
  return join(folder, entry ? *entry : name.file);
}

std::unique_ptr<InputFile> MemoryFileSystem::openInput(std::string_view dosName) {
  auto file = openInputIfPresent(dosName);
  if (!file) fail(Failure::kFileNotFound);
  return file;
}

std::unique_ptr<InputFile> MemoryFileSystem::openInputIfPresent(std::string_view dosName) {
  check(Operation::kOpen);
  bool exists = false;
  std::string path = resolve(dosName, &exists);
  if (!exists) return nullptr;
  // Counted under the resolved path, so every spelling of a name meets the same entry. Closing the
  // input does not take it out.
  ++inputOpens_[path];
  return std::make_unique<MemoryInputFile>(*this, files_.at(path));
}

std::unique_ptr<OutputFile> MemoryFileSystem::createOutput(std::string_view dosName) {
  check(Operation::kCreate);
  bool exists = false;
  std::string path = resolve(dosName, &exists);
  size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
  // The file itself or the folder directly holding it can refuse the output; folders further up
  // are not looked at.
  if (readOnly_.count(path) || (!folder.empty() && readOnly_.count(folder)))
    fail(Failure::kAccessError);
  if (exists && inputOpens_.count(path)) fail(Failure::kAccessError);
  // Raised only after every check has passed, so a refused output is not counted as open.
  ++openOutputs_;
  return std::make_unique<MemoryOutputFile>(*this, path);
}

bool MemoryFileSystem::isInput(std::string_view dosName) {
  bool exists = false;
  std::string path = resolve(dosName, &exists);
  return exists && inputOpens_.count(path) > 0;
}

void MemoryFileSystem::commitOutput(const std::string& path, std::string bytes) {
  --openOutputs_;
  files_[path] = std::move(bytes);
}

}  // namespace gedconv
