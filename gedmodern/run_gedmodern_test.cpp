#include "gedmodern/run_gedmodern.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "gedmodern/output_target.h"
#include "platform/testing/process.h"
#include "platform/run_end.h"
#include "platform/testing/memory_file_system.h"

namespace gedconv {
namespace {

namespace fs = std::filesystem;

TEST(WriteOutputFileTest, CommitsTheBytes) {
  MemoryFileSystem files;
  files.addFile("OLD.GED", "old bytes");
  writeOutputFile(files, "OLD.GED", "new bytes");
  EXPECT_EQ(files.file("OLD.GED"), "new bytes");
  EXPECT_EQ(files.openOutputs(), 0);
}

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
      ADD_FAILURE() << "written";
    } catch (const RunEnd& end) {
      EXPECT_EQ(end.failure(), c.failure);
    }
    EXPECT_EQ(files.file("OLD.GED"), "old bytes");
    EXPECT_EQ(files.paths(), std::vector<std::string>{"OLD.GED"});
    EXPECT_EQ(files.openOutputs(), 0);
  }
}

TEST(WouldReplaceInputTest, SeesTheInputUnderEverySpelling) {
  testing::TempFolder folder;
  fs::path input = folder.write("IN.GED", "0 HEAD\r\n");
  folder.write("OTHER.GED", "x");
  fs::create_directory(folder.path() / "Sub");
  fs::create_hard_link(input, folder.path() / "Sub" / "LINK.GED");
  fs::create_symlink(input, folder.path() / "sym.ged");
  const fs::path& f = folder.path();

  struct Case {
    const char* label;
    fs::path output;
    bool replaces;
  };
  const Case cases[] = {
      {"the same name", f / "IN.GED", true},
      {"through dot and dot-dot", f / "Sub" / ".." / "." / "IN.GED", true},
      {"another case, which the file system would take", f / "in.ged", true},
      {"a hard link in a folder named in another case", f / "sub" / "link.ged", true},
      {"a symbolic link", f / "sym.ged", true},
      {"another file", f / "OTHER.GED", false},
      {"a new name", f / "IN-utf8.ged", false},
      {"a missing folder", f / "nowhere" / "IN.GED", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(wouldReplaceInput(c.output, input), c.replaces);
  }
}

TEST(WouldReplaceInputTest, ARelativeOutputIsTakenFromTheCurrentFolder) {
  testing::TempFolder folder;
  fs::path input = folder.write("IN.GED", "0 HEAD\r\n");
  fs::path before = fs::current_path();
  fs::current_path(folder.path());
  bool same = wouldReplaceInput("in.GED", "IN.GED");
  bool other = wouldReplaceInput("new.ged", "IN.GED");
  fs::current_path(before);
  EXPECT_TRUE(same);
  EXPECT_FALSE(other);
}

}  // namespace
}  // namespace gedconv
