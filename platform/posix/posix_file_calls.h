// The file calls of a POSIX host (and of the web edition's Emscripten):
// descriptors, errno values as file_errors.h reads them, DOS names looked up
// ignoring case, and the signal handler of signal_cleanup.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_calls.h"

namespace gedconv {

class PosixFileCalls : public FileCalls {
 public:
  bool isMissing(int error) const override;
  bool isTaken(int error) const override;
  bool isUnsupported(int error) const override;
  Failure failureOf(FileStep step, int error) const override;

  int openRead(const std::string& path, FileHandle* file) override;
  int createNew(const std::string& path, FileHandle* file) override;
  int createUnnamed(const std::string& folder, FileHandle* file) override;
  int linkUnnamed(FileHandle file, const std::string& path) override;
  // Not on this host: an unnamed file does that until it is named.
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
};

}  // namespace gedconv
