// The Win32 file calls, as one table that the Windows file system makes
// every call through. The methods call the system (the wide-character
// forms); a test overrides one of them to make that operation fail with a
// chosen error. Each returns 0 on success or the system's error code (a
// GetLastError() value) and never throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/posix/file_calls.h"

namespace gedconv {

// A Win32 HANDLE, kept opaque so that callers need no <windows.h>.
using FileHandle = void*;

class WindowsFileCalls {
 public:
  virtual ~WindowsFileCalls() = default;

  // Opens an existing file for reading only; others may read it meanwhile,
  // nobody may change it.
  virtual uint32_t openRead(const std::wstring& path, FileHandle* file);
  // Creates a new file for writing; fails with ERROR_FILE_EXISTS when the
  // name is taken. The file may be deleted while open, so that an
  // interrupted run can remove it (it goes when its handle is closed).
  virtual uint32_t createNew(const std::wstring& path, FileHandle* file);
  // Whether the open file `file` (made by createNew) is deleted when its
  // last handle closes, however the process ends; `deleted` false keeps it.
  virtual uint32_t deleteOnClose(FileHandle file, bool deleted);
  // Reads up to `size` bytes at `offset`; `*got` is 0 at the end of the file.
  virtual uint32_t readAt(FileHandle file, int64_t offset, uint8_t* data, size_t size, size_t* got);
  // Writes up to `size` bytes; `*written` may be less than `size`.
  virtual uint32_t write(FileHandle file, const uint8_t* data, size_t size, size_t* written);
  // Makes the written bytes durable.
  virtual uint32_t flush(FileHandle file);
  virtual uint32_t close(FileHandle file);
  // What the open file is (a disk file, a folder, or kOther for a device or
  // pipe), with its length, identity (volume and file index) and time of
  // the last write.
  virtual uint32_t inspectOpen(FileHandle file, EntryInfo* info);
  // What the path names, as inspectOpen tells it, and whether it is
  // read-only.
  virtual uint32_t inspect(const std::wstring& path, EntryInfo* info, bool* readOnly);
  // The name as the folder stores it, for a path that names an entry.
  virtual uint32_t storedName(const std::wstring& path, std::wstring* name);
  // The full path the system makes of `path`; a device's is "\\.\NAME".
  virtual uint32_t fullPath(const std::wstring& path, std::wstring* full);
  // True when drive `letter` ("A".."Z") is there: a disk in it or not, it
  // has a root folder.
  virtual bool hasDrive(wchar_t letter);
  // Replaces `to` by `from` in one step, written through to the disk.
  virtual uint32_t replace(const std::wstring& from, const std::wstring& to);
  virtual uint32_t remove(const std::wstring& path);
};

// The calls of the system, for the programs.
WindowsFileCalls& systemWindowsFileCalls();

}  // namespace gedconv
