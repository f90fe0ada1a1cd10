// The host's own file calls: the FileCalls table of the host the program is
// built for, declared once here and defined by that host's source file
// (posix/posix_file_calls.cpp, windows/windows_file_calls.cpp); the web
// edition's calls under Node take its place for the calls on files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_calls.h"

namespace gedconv {

class HostFileCalls : public FileCalls {
 public:
  // A host that converts typed names into its own takes them as text in
  // `namesCodePage` (Windows: typedNamesCodePage() for the programs'
  // answers, the ANSI code page for their arguments); a host whose names
  // are bytes takes them as they are.
  explicit HostFileCalls(unsigned namesCodePage = 0) : namesCodePage_(namesCodePage) {}

  PathName splitName(std::string_view dosName, bool forOutput) override;
  bool lookupIgnoresCase() const override;
  std::string join(const std::string& folder, const std::string& name) const override;
  int storedName(const std::string& path, std::string* name) override;

  bool isMissing(int error) const override;
  bool isTaken(int error) const override;
  bool isUnsupported(int error) const override;
  Failure openFailure(int error) const override;
  Failure writeFailure(int error) const override;
  Failure renameFailure(int error) const override;

  int openRead(const std::string& path, FileHandle* file) override;
  int createNew(const std::string& path, FileHandle* file) override;
  int createUnnamed(const std::string& folder, FileHandle* file) override;
  int linkUnnamed(FileHandle file, const std::string& path) override;
  int deleteOnClose(FileHandle file, bool deleted) override;
  int readAt(FileHandle file, int64_t offset, uint8_t* data, size_t size, size_t* got) override;
  int write(FileHandle file, const uint8_t* data, size_t size, size_t* written) override;
  void startWriting(FileHandle file, int64_t offset, int64_t size) override;
  int flush(FileHandle file) override;
  int close(FileHandle file) override;
  int inspect(const std::string& path, EntryInfo* info) override;
  int inspectOpen(FileHandle file, EntryInfo* info) override;
  int checkWritable(const std::string& path) override;
  int listFolder(const std::string& path, std::vector<std::string>* names) override;
  int rename(const std::string& from, const std::string& to) override;
  int remove(const std::string& path) override;
  long processId() override;
  bool processExists(long pid) override;

  void installInterruptCleanup() override;
  void holdInterrupts() override;
  void releaseInterrupts() override;
  size_t interruptPathCapacity() const override;
  void setInterruptFile(const std::string& path) override;
  void clearInterruptFile() override;

 private:
  // Only a host that converts names reads it.
  [[maybe_unused]] unsigned namesCodePage_;
};

}  // namespace gedconv
