// The host's file calls with chosen operations made to fail: a call goes to
// the host until a fault waiting for its operation (and the kind of file it
// is on) has let `skip` such calls through; then it fails `times` times with
// the fault's error. Calls on a descriptor are told apart by whether it
// belongs to an input file or to an output file. Counts every call, and can
// move fewer bytes per read or write than asked, as a device may.
#pragma once

#include <cstddef>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/testing/forwarding_file_calls.h"

namespace gedconv::test {

// The operations of the host's file calls, one per method of FileCalls.
enum class FileOperation {
  kOpen,           // openRead
  kCreate,         // createNew
  kCreateUnnamed,  // createUnnamed
  kLink,           // linkUnnamed, which names an unnamed file
  kRead,           // readAt
  kWrite,
  kFlush,
  kClose,
  kInspect,  // inspect, by path
  kLength,   // inspectOpen, of an open file
  kCheckWritable,
  kListFolder,
  kRename,
  kRemove,
};

// Which files a fault is meant for. Opening is on inputs; creating,
// linking, renaming and removing on outputs; the calls on a descriptor on the kind
// of file it was opened as; inspecting, checking and listing by path on no
// kind, so that only a fault for any file meets them.
enum class FileRole { kAny, kInput, kOutput };

struct Fault {
  FileOperation operation;
  int error;  // an errno value
  FileRole role = FileRole::kAny;
  int skip = 0;   // calls that go through first
  int times = 1;  // calls that fail then
};

class FailingCalls : public ForwardingFileCalls {
 public:
  // Adds a fault; several may wait at once, met in the order added.
  void fail(const Fault& fault) { faults_.push_back(fault); }
  // How many calls failed by a fault.
  int faultsMet() const { return met_; }
  // How often `operation` was called on files of `role` (kAny: on all).
  int calls(FileOperation operation, FileRole role = FileRole::kAny) const;
  // Descriptors opened through these calls and not yet closed.
  size_t openDescriptors() const { return inputs_.size() + outputs_.size(); }

  // False: the host makes no unnamed files (createUnnamed gives EOPNOTSUPP
  // without counting), so the output is created under its temporary name.
  bool unnamedFiles = true;

  // At most this many bytes move per read or write call (0 for writes: the
  // device takes nothing and reports no error).
  size_t readChunk = std::numeric_limits<size_t>::max();
  size_t writeChunk = std::numeric_limits<size_t>::max();
  // The size asked for by each write call that reached the host.
  std::vector<size_t> writeSizes;
  // The (offset, size) of each startWriting call, which cannot fail.
  std::vector<std::pair<int64_t, int64_t>> writingStarted;

  int openRead(const std::string& path, FileHandle* fd) override;
  int createNew(const std::string& path, FileHandle* fd) override;
  int createUnnamed(const std::string& folder, FileHandle* fd) override;
  int linkUnnamed(FileHandle fd, const std::string& path) override;
  int readAt(FileHandle fd, int64_t offset, uint8_t* data, size_t size, size_t* got) override;
  int write(FileHandle fd, const uint8_t* data, size_t size, size_t* written) override;
  void startWriting(FileHandle fd, int64_t offset, int64_t size) override;
  int flush(FileHandle fd) override;
  int close(FileHandle fd) override;
  int inspect(const std::string& path, EntryInfo* info) override;
  int inspectOpen(FileHandle fd, EntryInfo* info) override;
  int checkWritable(const std::string& path) override;
  int listFolder(const std::string& path, std::vector<std::string>* names) override;
  int rename(const std::string& from, const std::string& to) override;
  int remove(const std::string& path) override;

 private:
  FileRole roleOf(FileHandle fd) const;
  // Counts the call; the injected error for it, or 0.
  int injected(FileOperation operation, FileRole role);

  std::vector<Fault> faults_;
  int met_ = 0;
  std::set<FileHandle> inputs_;
  std::set<FileHandle> outputs_;
  std::map<std::pair<FileOperation, FileRole>, int> counts_;
};

}  // namespace gedconv::test
