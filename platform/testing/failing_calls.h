// The host's file calls with chosen operations made to fail while a whole
// conversion runs: the calls go to the host until a chosen operation has
// been met `skip` times on the chosen kind of file, then it fails once with
// the chosen error. Calls on a descriptor are told apart by whether it belongs
// to an input file or to the output file.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/file_calls.h"

namespace gedconv::test {

// The operations of the host platform that a test can make fail.
// kCreate is the creating of the output file, with or without a name; kLink
// gives an unnamed one its temporary name.
enum class FileOperation {
  kOpen,
  kRead,
  kLength,
  kCreate,
  kLink,
  kWrite,
  kFlush,
  kClose,
  kRename,
  kRemove
};

// Which files the fault is meant for.
enum class FileRole { kInput, kOutput };

class FailingCalls : public FileCalls {
 public:
  // `unnamedFiles` false: the host makes no unnamed files, so the output is
  // created under its temporary name.
  explicit FailingCalls(bool unnamedFiles = true) : unnamedFiles_(unnamedFiles) {}
  // The operation on a file of `role` fails with `error` once it has gone
  // through `skip` times; then it goes through again. Several faults may
  // wait at once.
  void failOnce(FileOperation operation, FileRole role, int error, int skip = 0);
  // How many of the faults were met.
  int faultsMet() const { return met_; }
  // How often `operation` reached this table for files of `role`.
  int calls(FileOperation operation, FileRole role) const;

  int openRead(const std::string& path, int* fd) override;
  int createNew(const std::string& path, int* fd) override;
  int createUnnamed(const std::string& folder, int* fd) override;
  int linkUnnamed(int fd, const std::string& path) override;
  int readAt(int fd, int64_t offset, uint8_t* data, size_t size, size_t* got) override;
  int write(int fd, const uint8_t* data, size_t size, size_t* written) override;
  int flush(int fd) override;
  int close(int fd) override;
  int inspectOpen(int fd, EntryInfo* info) override;
  int rename(const std::string& from, const std::string& to) override;
  int remove(const std::string& path) override;

 private:
  FileRole roleOf(int fd) const;
  // The injected error for this call, or 0.
  int injected(FileOperation operation, FileRole role);

  struct Fault {
    FileOperation operation;
    FileRole role;
    int error;
    int skip;
  };
  bool unnamedFiles_;
  std::vector<Fault> faults_;
  int met_ = 0;
  std::set<int> outputs_;
  std::map<std::pair<FileOperation, FileRole>, int> counts_;
};

}  // namespace gedconv::test
