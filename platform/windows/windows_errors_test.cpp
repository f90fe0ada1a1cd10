/*
 * Checks the three error mappings by their message text: each table row holds a code, and
 * failureText of the mapped Failure must equal the row's message. Every operation has its own
 * table because one code can end differently: ERROR_ACCESS_DENIED is "Path/File access error" when
 * opening or replacing, but "Device I/O error" when writing. The codes are passed in as plain
 * numbers, so no file is touched.
 */
#include "platform/windows/windows_errors.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>

namespace gedconv {
namespace {

struct Case {
  const char* label;
  uint32_t error;
  const char* message;
};

// The last two rows, ERROR_IO_DEVICE and ERROR_CRC, are named nowhere in the mapping and so test
// its fallback.
TEST(WindowsErrors, FindingOpeningAndCreating) {
  const Case cases[] = {
      {"file not found", ERROR_FILE_NOT_FOUND, "File not found"},
      {"path not found", ERROR_PATH_NOT_FOUND, "Path not found"},
      {"no such drive", ERROR_INVALID_DRIVE, "Path not found"},
      {"drive not ready", ERROR_NOT_READY, "Path not found"},
      {"no such server", ERROR_BAD_NETPATH, "Path not found"},
      {"no such share", ERROR_BAD_NET_NAME, "Path not found"},
      {"a file where a folder should be", ERROR_DIRECTORY, "Path not found"},
      {"access denied", ERROR_ACCESS_DENIED, "Path/File access error"},
      {"in use", ERROR_SHARING_VIOLATION, "Path/File access error"},
      {"locked", ERROR_LOCK_VIOLATION, "Path/File access error"},
      {"write-protected disk", ERROR_WRITE_PROTECT, "Path/File access error"},
      {"invalid name", ERROR_INVALID_NAME, "Bad file name"},
      {"bad path name", ERROR_BAD_PATHNAME, "Bad file name"},
      {"name too long", ERROR_FILENAME_EXCED_RANGE, "Bad file name"},
      {"no characters for the name", ERROR_NO_UNICODE_TRANSLATION, "Bad file name"},
      {"too many open files", ERROR_TOO_MANY_OPEN_FILES, "Too many files"},
      {"disk full", ERROR_DISK_FULL, "Disk full"},
      {"handle disk full", ERROR_HANDLE_DISK_FULL, "Disk full"},
      {"no memory", ERROR_NOT_ENOUGH_MEMORY, "Out of memory"},
      {"out of memory", ERROR_OUTOFMEMORY, "Out of memory"},
      {"device failure", ERROR_IO_DEVICE, "Device I/O error"},
      {"crc error", ERROR_CRC, "Device I/O error"},
  };
  for (const Case& c : cases) {
    // EXPECT_EQ carries on after a mismatch, so one run shows every wrong row; the label tells
    // which row it was, as all of them fail at the same line.
    SCOPED_TRACE(c.label);
    EXPECT_EQ(failureText(windowsOpenErrorFailure(c.error)), c.message);
  }
}

TEST(WindowsErrors, WritingFlushingClosing) {
  const Case cases[] = {
      {"disk full", ERROR_DISK_FULL, "Disk full"},
      {"handle disk full", ERROR_HANDLE_DISK_FULL, "Disk full"},
      {"no memory", ERROR_NOT_ENOUGH_MEMORY, "Out of memory"},
      {"device failure", ERROR_IO_DEVICE, "Device I/O error"},
      {"pipe closed", ERROR_NO_DATA, "Device I/O error"},
      {"access denied", ERROR_ACCESS_DENIED, "Device I/O error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(failureText(windowsWriteErrorFailure(c.error)), c.message);
  }
}

// ERROR_NOT_SAME_DEVICE is what a move to another volume reports when copying is not allowed, as
// in WindowsFileCalls::replace; it has no case of its own and takes the fallback.
TEST(WindowsErrors, ReplacingTheTarget) {
  const Case cases[] = {
      {"access denied", ERROR_ACCESS_DENIED, "Path/File access error"},
      {"target in use", ERROR_SHARING_VIOLATION, "Path/File access error"},
      {"write-protected disk", ERROR_WRITE_PROTECT, "Path/File access error"},
      {"disk full", ERROR_DISK_FULL, "Disk full"},
      {"no memory", ERROR_OUTOFMEMORY, "Out of memory"},
      {"device failure", ERROR_IO_DEVICE, "Device I/O error"},
      {"other disk", ERROR_NOT_SAME_DEVICE, "Device I/O error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(failureText(windowsReplaceErrorFailure(c.error)), c.message);
  }
}

}  // namespace
}  // namespace gedconv
