// The file calls of Windows: handles, the wide-character forms of the calls
// on paths that the file system spells in UTF-8, GetLastError() values as
// windows_errors.h reads them, the system's own names (windows_name.h), and
// the control handler of console_interrupt.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_calls.h"

namespace gedconv {

class WindowsFileCalls : public FileCalls {
 public:
  // Typed names are text in `codePage` (typedNamesCodePage() for the
  // programs' answers, the ANSI code page for their arguments).
  explicit WindowsFileCalls(unsigned codePage) : codePage_(codePage) {}

  // The system's names (parseWindowsName): the folder part whole, as the
  // start; a drive that is not there is kPathNotFound, and a device name
  // ("NUL", "PRN", "COM1") for an output is kAccessError.
  PathName splitName(std::string_view dosName, bool forOutput) override;
  bool lookupIgnoresCase() const override { return true; }
  // `folder` as the system's name splits it ("", "B:", "C:\ARB\") and then
  // `name`.
  std::string join(const std::string& folder, const std::string& name) const override;
  int storedName(const std::string& path, std::string* name) override;

  bool isMissing(int error) const override;
  bool isTaken(int error) const override;
  bool isUnsupported(int error) const override;
  Failure failureOf(FileStep step, int error) const override;

  // Others may read the file meanwhile, nobody may change it.
  int openRead(const std::string& path, FileHandle* file) override;
  // The file may be deleted while open, so that an interrupted run can
  // remove it (it goes when its handle is closed).
  int createNew(const std::string& path, FileHandle* file) override;
  // Not on this system: the temporary file is deleted on close instead.
  int createUnnamed(const std::string& folder, FileHandle* file) override;
  int linkUnnamed(FileHandle file, const std::string& path) override;
  int deleteOnClose(FileHandle file, bool deleted) override;
  int readAt(FileHandle file, int64_t offset, uint8_t* data, size_t size, size_t* got) override;
  int write(FileHandle file, const uint8_t* data, size_t size, size_t* written) override;
  // Nothing: the flush writes everything.
  void startWriting(FileHandle file, int64_t offset, int64_t size) override;
  int flush(FileHandle file) override;
  int close(FileHandle file) override;
  // A disk file, a folder, or kOther for a device or pipe, with its length,
  // identity (volume and file index) and time of the last write.
  int inspect(const std::string& path, EntryInfo* info) override;
  int inspectOpen(FileHandle file, EntryInfo* info) override;
  // A folder may always be tried (the creation tells); a file must be a
  // disk file that is not read-only.
  int checkWritable(const std::string& path) override;
  // Not on this system: its lookup ignores case, and a temporary file goes
  // with its handle, so no folder need be listed.
  int listFolder(const std::string& path, std::vector<std::string>* names) override;
  // Written through to the disk.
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

  // The full path the system makes of `path`; a device's is "\\.\NAME".
  virtual int fullPath(const std::wstring& path, std::wstring* full);
  // True when drive `letter` ("A".."Z") is there: a disk in it or not, it
  // has a root folder.
  virtual bool hasDrive(wchar_t letter);

 private:
  unsigned codePage_;
};

}  // namespace gedconv
