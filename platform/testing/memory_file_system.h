// An in-memory file system for tests and fuzzers: files by host path
// ("DATA/MARRFILE", relative to the current folder; "/abs/NAME" absolute), DOS names resolved as on
// the host (dos_name.h), and any operation made to fail on demand.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/run_end.h"
#include "platform/file_system.h"

namespace gedconv {

class MemoryFileSystem : public FileSystem {
 public:
  // The operations that can be made to fail.
  enum class Operation { kOpen, kLength, kRead, kCreate, kWrite, kCommit };

  // Adds or replaces a file; its folders come into being with it.
  void addFile(const std::string& path, std::string bytes);
  void addFolder(const std::string& path);
  // A folder that cannot be written, or a file that is read-only.
  void makeReadOnly(const std::string& path);
  // The next `operation` (after `skip` successful ones) fails with `failure`.
  void failNext(Operation operation, Failure failure, int skip = 0);
  // The chunk size of the output files created from now on (0 at first:
  // they take each write as it comes).
  void setChunkSize(size_t chunk) { chunk_ = chunk; }
  size_t chunkSize() const { return chunk_; }

  // The bytes of a file, nullopt when there is none.
  std::optional<std::string> file(const std::string& path) const;
  // Every file path, sorted; committed outputs included, unfinished ones not.
  std::vector<std::string> paths() const;
  // Output files started and not yet committed or dropped.
  int openOutputs() const { return openOutputs_; }
  // How many times each input file was opened, by host path.
  const std::map<std::string, int>& inputOpens() const { return inputOpens_; }

  std::unique_ptr<InputFile> openInput(std::string_view dosName) override;
  std::unique_ptr<InputFile> openInputIfPresent(std::string_view dosName) override;
  std::unique_ptr<OutputFile> createOutput(std::string_view dosName) override;
  bool isInput(std::string_view dosName) override;

  // Used by the file objects.
  void check(Operation operation);
  void commitOutput(const std::string& path, std::string bytes);
  void dropOutput() { --openOutputs_; }

 private:
  struct Fault {
    Operation operation;
    Failure failure;
    int skip;
  };
  // Resolves a DOS name to a host path as the host would: folders and file
  // exactly, else ignoring case. Fails with kPathNotFound for a missing
  // folder; `*fileExists` tells whether the file itself is there.
  std::string resolve(std::string_view dosName, bool* fileExists);
  std::vector<std::string> entriesOf(const std::string& folder) const;

  std::map<std::string, std::string> files_;
  std::set<std::string> folders_;
  std::set<std::string> readOnly_;
  std::vector<Fault> faults_;
  std::map<std::string, int> inputOpens_;  // every input opened so far
  int openOutputs_ = 0;
  size_t chunk_ = 0;
};

}  // namespace gedconv
