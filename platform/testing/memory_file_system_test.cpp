// The in-memory file system behaves like the host: the tests of every
// converter rely on it.
#include "platform/testing/memory_file_system.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/run_end.h"
#include "platform/testing/end_of.h"
#include "platform/testing/scripted_console.h"

namespace gedconv {
namespace {

using test::endOf;

// The files are stored without a leading slash, so a name with a drive or a root must still end up
// in the current folder.
TEST(MemoryFileSystem, ResolvesDosNamesLikeTheHost) {
  MemoryFileSystem fs;
  fs.addFile("SMITH.CRD", "abc");
  // Folder and file differ in case from the name opened below, so both steps of the look-up have
  // to ignore it.
  fs.addFile("ARB/marrfile", "m");
  struct Case {
    const char* name;
    const char* dosName;
  } cases[] = {
      {"drive letter", "B:SMITH.CRD"},
      {"lower case", "smith.crd"},
      {"root of the drive", "\\SMITH.CRD"},
      {"drive and root", "C:/SMITH.CRD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto file = fs.openInput(c.dosName);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->length(), 3);
  }
  auto file = fs.openInput("C:\\arb\\MARRFILE");
  EXPECT_EQ(file->length(), 1);
}

TEST(MemoryFileSystem, ReadsTheFileAndZerosOutsideIt) {
  MemoryFileSystem fs;
  fs.addFile("F.DAT", "abcdef");
  auto file = fs.openInput("F.DAT");
  struct Case {
    int64_t offset;
    size_t size;
    std::string bytes;
  };
  // A string of one zero byte, made by count: a "\0" literal converted to a string would end at
  // the zero and come out empty.
  const std::string z(1, '\0');
  const Case cases[] = {
      {0, 6, "abcdef"},
      {2, 3, "cde"},
      {4, 4, "ef" + z + z},
      {-2, 4, z + z + "ab"},
      {-3, 10, z + z + z + "abcdef" + z},
      {6, 2, z + z},
      {-5, 3, z + z + z},
      {100, 1, z},
      {3, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.offset << " +" << c.size);
    // Filled with 0xAA, so the zeros expected below must have been written by readAt and cannot be
    // left over from the buffer.
    std::vector<uint8_t> out(c.size, 0xAA);
    file->readAt(c.offset, out);
    EXPECT_EQ(std::string(out.begin(), out.end()), c.bytes);
  }
}

TEST(MemoryFileSystem, ReportsMissingFilesAndFolders) {
  MemoryFileSystem fs;
  fs.addFile("DATA/PERSFILE", "");
  EXPECT_EQ(endOf([&] { fs.openInput("NONE.CRD"); }), failureText(Failure::kFileNotFound));
  EXPECT_EQ(endOf([&] { fs.openInput("NOPE\\X.CRD"); }), failureText(Failure::kPathNotFound));
  // PERSFILE exists, but as a file; using it as a folder is reported as a missing path, not a
  // missing file.
  EXPECT_EQ(endOf([&] { fs.openInput("DATA\\PERSFILE\\X"); }), failureText(Failure::kPathNotFound));
  // Nothing is left as a file name once the drive is taken off.
  EXPECT_EQ(endOf([&] { fs.openInput("B:"); }), failureText(Failure::kBadFileName));
  EXPECT_EQ(endOf([&] { fs.openInput("DATA"); }), failureText(Failure::kAccessError));
  // Here the folder exists and only the file is missing, the one case that gives nullptr in place
  // of a failure.
  EXPECT_EQ(fs.openInputIfPresent("DATA\\MARRFILE"), nullptr);
  // The failed look-ups above must not have created anything.
  EXPECT_EQ(fs.paths(), std::vector<std::string>{"DATA/PERSFILE"});
}

TEST(MemoryFileSystem, OutputReplacesTheTargetOnlyOnCommit) {
  MemoryFileSystem fs;
  fs.addFile("OUT.GED", "old content that is longer");
  {
    auto out = fs.createOutput("out.ged");
    out->write("0 HEAD\r\n");
    EXPECT_EQ(fs.openOutputs(), 1);
  }
  // The block ended without a commit, so the destructor dropped the output and the old content
  // stayed.
  EXPECT_EQ(fs.openOutputs(), 0);
  EXPECT_EQ(fs.file("OUT.GED"), "old content that is longer");
  auto out = fs.createOutput("out.ged");
  out->write("0 TRLR\r\n");
  out->commit();
  EXPECT_EQ(fs.file("OUT.GED"), "0 TRLR\r\n");
  // The lower-case name given to createOutput has not made a second entry; the stored spelling
  // stays.
  EXPECT_EQ(fs.paths(), std::vector<std::string>{"OUT.GED"});
}

TEST(MemoryFileSystem, InjectedFaultsEndTheRunWithTheirMessage) {
  MemoryFileSystem fs;
  fs.addFile("A", "x");
  fs.failNext(MemoryFileSystem::Operation::kWrite, Failure::kDiskFull, 1);
  auto out = fs.createOutput("B.GED");
  // Uses up the skip of 1, so the fault is due on the second write.
  out->write("first");
  EXPECT_EQ(endOf([&] { out->write("second"); }), failureText(Failure::kDiskFull));
  out->write("third");  // the fault fires once
  fs.failNext(MemoryFileSystem::Operation::kRead, Failure::kDeviceIoError);
  auto in = fs.openInput("A");
  std::array<uint8_t, 1> byte{};
  EXPECT_EQ(endOf([&] { in->readAt(0, byte); }), failureText(Failure::kDeviceIoError));
  // The same read now succeeds, which shows that the failed one used up the fault and left the
  // input usable.
  in->readAt(0, byte);
  EXPECT_EQ(byte[0], 'x');
}

TEST(MemoryFileSystem, ReadOnlyTargetsAndFoldersRefuseOutput) {
  MemoryFileSystem fs;
  fs.addFile("RO.GED", "keep");
  fs.makeReadOnly("RO.GED");
  fs.addFolder("LOCKED");
  fs.makeReadOnly("LOCKED");
  EXPECT_EQ(endOf([&] { fs.createOutput("RO.GED"); }), failureText(Failure::kAccessError));
  // X.GED does not exist, so the refusal can come only from its folder.
  EXPECT_EQ(endOf([&] { fs.createOutput("LOCKED\\X.GED"); }), failureText(Failure::kAccessError));
  EXPECT_EQ(endOf([&] { fs.createOutput("MISSING\\X.GED"); }), failureText(Failure::kPathNotFound));
}

TEST(MemoryFileSystem, AnInputIsNeverReplaced) {
  MemoryFileSystem fs;
  fs.addFile("DATA/IN.GED", "input");
  fs.addFile("DATA/OTHER.GED", "other");
  EXPECT_FALSE(fs.isInput("DATA\\IN.GED"));
  // The returned input is destroyed at once, yet the file must still count as an input afterwards.
  fs.openInput("data\\in.ged");
  EXPECT_TRUE(fs.isInput("DATA\\IN.GED"));
  EXPECT_TRUE(fs.isInput("b:\\Data\\In.Ged"));
  EXPECT_FALSE(fs.isInput("DATA\\OTHER.GED"));
  // A file that does not exist yet is simply no input; only a missing folder, as tested below,
  // makes the question itself fail.
  EXPECT_FALSE(fs.isInput("DATA\\NEW.GED"));
  EXPECT_EQ(endOf([&] { fs.createOutput("DATA\\IN.GED"); }), failureText(Failure::kAccessError));
  EXPECT_EQ(endOf([&] { fs.isInput("MISSING\\X.GED"); }), failureText(Failure::kPathNotFound));
  EXPECT_EQ(fs.file("DATA/IN.GED"), "input");
}

}  // namespace
}  // namespace gedconv
