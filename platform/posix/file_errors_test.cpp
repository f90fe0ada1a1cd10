/*
 * Checks the three errno mappings through the message text that a user would see, so a change in
 * either the mapping or the wording fails here. Each test walks its own table, because one code
 * can mean different things when opening, writing or renaming. A code added to a mapping needs a
 * row in the matching table.
 */
#include "platform/posix/file_errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace gedconv {
namespace {

struct Case {
  const char* label;
  int error;
  const char* message;
};

TEST(FileErrors, FindingOpeningAndCreating) {
  // EIO and EBUSY have no branch of their own in openErrorFailure, so these rows pin its fallback.
  const Case cases[] = {
      {"ENOENT", ENOENT, "File not found"},
      {"ENOTDIR", ENOTDIR, "Path not found"},
      {"ELOOP", ELOOP, "Path not found"},
      {"EACCES", EACCES, "Path/File access error"},
      {"EPERM", EPERM, "Path/File access error"},
      {"EISDIR", EISDIR, "Path/File access error"},
      {"EROFS", EROFS, "Path/File access error"},
      {"ENAMETOOLONG", ENAMETOOLONG, "Bad file name"},
      {"EINVAL", EINVAL, "Bad file name"},
      {"EILSEQ", EILSEQ, "Bad file name"},
      {"EMFILE", EMFILE, "Too many files"},
      {"ENFILE", ENFILE, "Too many files"},
      {"ENOSPC", ENOSPC, "Disk full"},
      {"EDQUOT", EDQUOT, "Disk full"},
      {"ENOMEM", ENOMEM, "Out of memory"},
      {"EIO", EIO, "Device I/O error"},
      {"EBUSY", EBUSY, "Device I/O error"},
  };
  for (const Case& c : cases) {
    // Names the errno in a failure report, since several rows expect the same message.
    SCOPED_TRACE(c.label);
    EXPECT_EQ(failureText(openErrorFailure(c.error)), c.message);
  }
}

TEST(FileErrors, WritingFlushingClosing) {
  // EACCES stands for the fallback here, although opening reports it as an access error.
  const Case cases[] = {
      {"ENOSPC", ENOSPC, "Disk full"},     {"EDQUOT", EDQUOT, "Disk full"},
      {"ENOMEM", ENOMEM, "Out of memory"}, {"EIO", EIO, "Device I/O error"},
      {"EFBIG", EFBIG, "Disk full"},       {"EACCES", EACCES, "Device I/O error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(failureText(writeErrorFailure(c.error)), c.message);
  }
}

TEST(FileErrors, RenamingOntoTheTarget) {
  // ENOENT is "File not found" when opening but falls through to the device error when renaming.
  const Case cases[] = {
      {"EACCES", EACCES, "Path/File access error"},
      {"EPERM", EPERM, "Path/File access error"},
      {"EISDIR", EISDIR, "Path/File access error"},
      {"EROFS", EROFS, "Path/File access error"},
      {"ENOSPC", ENOSPC, "Disk full"},
      {"EDQUOT", EDQUOT, "Disk full"},
      {"ENOMEM", ENOMEM, "Out of memory"},
      {"EIO", EIO, "Device I/O error"},
      {"ENOENT", ENOENT, "Device I/O error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(failureText(renameErrorFailure(c.error)), c.message);
  }
}

}  // namespace
}  // namespace gedconv
