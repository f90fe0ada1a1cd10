/*
 * Runs gedmodern, and its helper that writes one file, on a MemoryFileSystem that can be told to
 * fail at a chosen operation. Each test puts its files in place, makes the call and then looks at
 * the exit code or exception, the messages and the files left behind. An output counts as finished
 * only after its commit, so the failure tests also check that no output is left open or listed.
 */
#include "gedmodern/run_gedmodern.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/run_end.h"
#include "platform/testing/memory_file_system.h"

namespace gedconv {
namespace {

TEST(WriteOutputFileTest, CommitsTheBytes) {
  MemoryFileSystem files;
  files.addFile("OLD.GED", "old bytes");
  writeOutputFile(files, "OLD.GED", "new bytes");
  EXPECT_EQ(files.file("OLD.GED"), "new bytes");
  EXPECT_EQ(files.openOutputs(), 0);
}

// Fails each of the three steps of writeOutputFile in turn. The RunEnd must reach the caller with
// its failure unchanged, and the earlier file must keep its bytes, since only a commit may replace
// it.
TEST(WriteOutputFileTest, AFailureLeavesNoOutputAndTheOldFileAsItWas) {
  struct Case {
    const char* label;
    MemoryFileSystem::Operation operation;
    Failure failure;
  };
  const Case cases[] = {
      {"create", MemoryFileSystem::Operation::kCreate, Failure::kAccessError},
      {"write", MemoryFileSystem::Operation::kWrite, Failure::kDiskFull},
      {"commit", MemoryFileSystem::Operation::kCommit, Failure::kDeviceIoError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MemoryFileSystem files;
    files.addFile("OLD.GED", "old bytes");
    files.failNext(c.operation, c.failure);
    try {
      writeOutputFile(files, "OLD.GED", "new bytes");
      // Without this a call that throws nothing would skip the catch block, and its check of the
      // failure.
      ADD_FAILURE() << "written";
    } catch (const RunEnd& end) {
      EXPECT_EQ(end.failure(), c.failure);
    }
    EXPECT_EQ(files.file("OLD.GED"), "old bytes");
    EXPECT_EQ(files.paths(), std::vector<std::string>{"OLD.GED"});
    EXPECT_EQ(files.openOutputs(), 0);
  }
}

// The whole run on the suite's file system, names resolved as the
// converters resolve them.
TEST(RunGedmodernTest, ReadsAndWritesThroughTheFileSystem) {
  MemoryFileSystem files;
  // The byte 0x81 is "ü" in DOS code page 437, so the output must hold the two UTF-8 bytes of that
  // letter. The arguments differ from the stored path in drive, slashes and case.
  files.addFile("DATA/smith.ged", "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME J\x81rgen\r\n0 TRLR\r\n");
  std::ostringstream out, err;
  EXPECT_EQ(runGedmodern({"B:\\DATA\\SMITH.GED", "data/NEW.GED"}, files, out, err), kExitDone);
  EXPECT_EQ(err.str(), "");
  std::optional<std::string> written = files.file("DATA/NEW.GED");
  ASSERT_TRUE(written.has_value());
  EXPECT_NE(written->find("1 NAME Jürgen\r\n"), std::string::npos);
  EXPECT_EQ(files.inputOpens().at("DATA/smith.ged"), 1);
}

// The phase in which a run ends picks the wording: a failure while writing gives "cannot write"
// and the output's name, any other phase "cannot read" and the input's name.
TEST(RunGedmodernTest, EachFailureIsNamedInOneStyle) {
  struct Case {
    const char* label;
    std::vector<std::string> args;
    MemoryFileSystem::Operation operation;
    Failure failure;
    int exitCode;
    const char* message;
  };
  const Case cases[] = {
      {"opening the input",
       {"IN.GED", "OUT.GED"},
       MemoryFileSystem::Operation::kOpen,
       Failure::kTooManyFiles,
       kExitBadInput,
       "gedmodern: cannot read 'IN.GED': Too many files\n"},
      {"reading the input",
       {"IN.GED", "OUT.GED"},
       MemoryFileSystem::Operation::kRead,
       Failure::kDeviceIoError,
       kExitBadInput,
       "gedmodern: cannot read 'IN.GED': Device I/O error\n"},
      {"writing the output",
       {"IN.GED", "OUT.GED"},
       MemoryFileSystem::Operation::kWrite,
       Failure::kDiskFull,
       kExitBadInput,
       "gedmodern: cannot write 'OUT.GED': Disk full\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MemoryFileSystem files;
    files.addFile("IN.GED", "0 HEAD\r\n0 TRLR\r\n");
    files.failNext(c.operation, c.failure);
    std::ostringstream out, err;
    EXPECT_EQ(runGedmodern(c.args, files, out, err), c.exitCode);
    EXPECT_EQ(err.str(), c.message);
    // The summary is printed only after the commit, so a failed run says nothing here.
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(files.paths(), std::vector<std::string>{"IN.GED"});
  }
}

TEST(RunGedmodernTest, RefusesAnOutputThatIsTheInputUnderAnotherName) {
  MemoryFileSystem files;
  files.addFile("OLD/SMITH.GED", "0 HEAD\r\n0 TRLR\r\n");
  std::ostringstream out, err;
  // The input is open by the time the output name is compared with it, and the refusal comes
  // before createOutput. The message quotes both names as they were typed.
  EXPECT_EQ(runGedmodern({"old/smith.ged", "C:\\OLD\\Smith.Ged"}, files, out, err), kExitBadUsage);
  EXPECT_EQ(err.str(),
            "gedmodern: the output 'C:\\OLD\\Smith.Ged' is the input file 'old/smith.ged'; give "
            "another output name\n");
  EXPECT_EQ(files.file("OLD/SMITH.GED"), "0 HEAD\r\n0 TRLR\r\n");
  EXPECT_EQ(files.openOutputs(), 0);
}

}  // namespace
}  // namespace gedconv
