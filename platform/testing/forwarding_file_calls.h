// File calls that pass every call on to another table (the host's, by
// default), for a test that changes a few of them: it overrides those and
// calls the forwarding ones for the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_calls.h"

namespace gedconv::test {

// Each override hands its arguments to the target as they are and returns the target's answer as
// it is, errors included; no checks or state are added here. An override in a derived class
// changes only the calls made through this object: when the target's own code calls another of its
// methods, the target's version runs, not the derived one.
class ForwardingFileCalls : public FileCalls {
 public:
  // The target is kept by reference, so it must outlive this object.
  explicit ForwardingFileCalls(FileCalls& target = systemFileCalls()) : target_(target) {}

  PathName splitName(std::string_view dosName, bool forOutput) override {
    return target_.splitName(dosName, forOutput);
  }
  bool lookupIgnoresCase() const override { return target_.lookupIgnoresCase(); }
  std::string join(const std::string& folder, const std::string& name) const override {
    return target_.join(folder, name);
  }
  int storedName(const std::string& path, std::string* name) override {
    return target_.storedName(path, name);
  }

  // Error numbers come from the target's calls, so the target also reads them. A derived class
  // that returns a number of its own either picks one the target understands or overrides these
  // too; NamedFileCalls returns EOPNOTSUPP and leaves the reading of it to the target.
  bool isMissing(int error) const override { return target_.isMissing(error); }
  bool isTaken(int error) const override { return target_.isTaken(error); }
  bool isUnsupported(int error) const override { return target_.isUnsupported(error); }
  Failure openFailure(int error) const override { return target_.openFailure(error); }
  Failure writeFailure(int error) const override { return target_.writeFailure(error); }
  Failure renameFailure(int error) const override { return target_.renameFailure(error); }

  // The handles given by openRead, createNew and createUnnamed are the target's own. A test that
  // makes up a handle has to override each later call that handle can reach, or the target gets
  // one it never gave out.
  int openRead(const std::string& path, FileHandle* file) override {
    return target_.openRead(path, file);
  }
  int createNew(const std::string& path, FileHandle* file) override {
    return target_.createNew(path, file);
  }
  int createUnnamed(const std::string& folder, FileHandle* file) override {
    return target_.createUnnamed(folder, file);
  }
  int linkUnnamed(FileHandle file, const std::string& path) override {
    return target_.linkUnnamed(file, path);
  }
  int deleteOnClose(FileHandle file, bool deleted) override {
    return target_.deleteOnClose(file, deleted);
  }
  int readAt(FileHandle file, int64_t offset, uint8_t* data, size_t size, size_t* got) override {
    return target_.readAt(file, offset, data, size, got);
  }
  int write(FileHandle file, const uint8_t* data, size_t size, size_t* written) override {
    return target_.write(file, data, size, written);
  }
  // Returns nothing, so unlike write and flush it has no error for a test to inject.
  void startWriting(FileHandle file, int64_t offset, int64_t size) override {
    target_.startWriting(file, offset, size);
  }
  int flush(FileHandle file) override { return target_.flush(file); }
  int close(FileHandle file) override { return target_.close(file); }
  int inspect(const std::string& path, EntryInfo* info) override {
    return target_.inspect(path, info);
  }
  int inspectOpen(FileHandle file, EntryInfo* info) override {
    return target_.inspectOpen(file, info);
  }
  int checkWritable(const std::string& path) override { return target_.checkWritable(path); }
  int listFolder(const std::string& path, std::vector<std::string>* names) override {
    return target_.listFolder(path, names);
  }
  int rename(const std::string& from, const std::string& to) override {
    return target_.rename(from, to);
  }
  int remove(const std::string& path) override { return target_.remove(path); }
  long processId() override { return target_.processId(); }
  bool processExists(long pid) override { return target_.processExists(pid); }

  // The interrupt calls act on the target as well, so what they set there is shared with other
  // users of the same target.
  void installInterruptCleanup() override { target_.installInterruptCleanup(); }
  void holdInterrupts() override { target_.holdInterrupts(); }
  void releaseInterrupts() override { target_.releaseInterrupts(); }
  size_t interruptPathCapacity() const override { return target_.interruptPathCapacity(); }
  void setInterruptFile(const std::string& path) override { target_.setInterruptFile(path); }
  void clearInterruptFile() override { target_.clearInterruptFile(); }

 private:
  FileCalls& target_;
};

}  // namespace gedconv::test
