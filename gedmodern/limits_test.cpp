// The real gedmodern program under the limits of its process: memory, file
// descriptors, file size. Each run ends with its cause told, exit code 1,
// and no new file.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/testing/gedcom_text.h"
#include "platform/testing/process.h"
#include "platform/testing/program_command.h"
#include "platform/testing/sanitizer.h"
#include "platform/testing/scratch_folder.h"

namespace gedconv {
namespace {

using test::ProcessResult;
using test::ScratchFolder;

// Runs gedmodern with `args` under the shell's `limit` ("ulimit -v 4096"),
// with no file descriptor open but standard input, output and error.
ProcessResult limited(const ScratchFolder& folder, const std::string& limit,
                      const std::vector<std::string>& args) {
  std::vector<std::string> program = test::programCommand("gedmodern", args);
  std::vector<std::string> command = {
      "/bin/sh", "-c", "exec 3<&- 4<&- 5<&- 6<&- 7<&- 8<&- 9<&- && " + limit + " && exec \"$@\"",
      "sh"};
  command.insert(command.end(), program.begin(), program.end());
  return test::runProcess(command, folder.path());
}

// Records whose identifiers are not of the converters' form, so that each
// takes memory of its own.
std::string manyIdentifiers(int count) {
  std::string file = "0 HEAD\r\n";
  for (int i = 0; i < count; ++i) file += "0 @P" + std::to_string(1000000 + i) + "@ INDI\r\n";
  return file + "0 TRLR\r\n";
}

// True when gedmodern runs under a launcher (Node, Wine), whose own needs
// the limits would meet first.
bool underALauncher() { return test::programCommand("gedmodern").size() != 1; }

TEST(LimitsTest, MemoryThatRunsOutIsToldAtEveryLimit) {
  if (underALauncher()) GTEST_SKIP() << "the program runs under a launcher";
  // AddressSanitizer reserves more address space than any such limit.
  if (test::underAddressSanitizer())
    GTEST_SKIP() << "the sanitizer's shadow memory takes any limit";
  const std::string input = manyIdentifiers(100000);
  int told = 0;
  bool finished = false;
  // From a limit under which the program cannot even start to one under
  // which it finishes.
  for (int kilobytes = 1024; kilobytes <= 64 * 1024 && !finished; kilobytes += 1024) {
    SCOPED_TRACE(std::to_string(kilobytes) + " KB");
    ScratchFolder folder;
    folder.write("IN.GED", input);
    ProcessResult run =
        limited(folder, "ulimit -v " + std::to_string(kilobytes), {"IN.GED", "OUT.GED"});
    if (run.out.empty() && run.err.empty() && run.exitCode != 0 && run.exitCode != 1) continue;
    if (run.exitCode == 0) {
      finished = true;
      EXPECT_TRUE(folder.read("OUT.GED").ends_with("\r\n0 TRLR\r\n"));
      continue;
    }
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "gedmodern: out of memory while converting 'IN.GED'; no new file is written\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(folder.names(), std::set<std::string>{"IN.GED"});
    ++told;
  }
  EXPECT_GT(told, 0);
  EXPECT_TRUE(finished);
}

TEST(LimitsTest, TooFewFileDescriptorsAreNamed) {
  if (underALauncher()) GTEST_SKIP() << "the program runs under a launcher";
  // The sanitizers' runtimes need descriptors of their own.
  if (test::underAddressSanitizer()) GTEST_SKIP() << "the sanitizer's runtime takes descriptors";
  const std::string input = test::crlf({"0 HEAD", "0 @I1@ INDI", "1 NAME A /B/", "0 TRLR"});
  const std::string cannotRead = "gedmodern: cannot read 'IN.GED': Too many files\n";
  const std::string cannotWrite = "gedmodern: cannot write 'OUT.GED': Too many files\n";
  // From three descriptors (standard input, output and error) up: a program
  // that loads shared libraries may not even start under the first limits;
  // then the input cannot be opened, then the output, then the run
  // finishes.
  std::vector<std::string> ends;
  for (int descriptors = 3; descriptors <= 32; ++descriptors) {
    SCOPED_TRACE(descriptors);
    ScratchFolder folder;
    folder.write("IN.GED", input);
    ProcessResult run =
        limited(folder, "ulimit -n " + std::to_string(descriptors), {"IN.GED", "OUT.GED"});
    std::set<std::string> names = {"IN.GED"};
    if (run.exitCode == 0) {
      ends.push_back("finished");
      names.insert("OUT.GED");
    } else if (run.err == cannotRead || run.err == cannotWrite) {
      EXPECT_EQ(run.exitCode, 1);
      ends.push_back(run.err == cannotRead ? "cannot read" : "cannot write");
    } else {
      // Not started: no word of gedmodern's own.
      EXPECT_FALSE(run.err.starts_with("gedmodern: ")) << run.err;
      EXPECT_TRUE(ends.empty()) << "a run that did not start after one that did";
    }
    EXPECT_EQ(folder.names(), names);
    if (run.exitCode == 0) break;
  }
  // A program that loads shared libraries has the descriptor that the
  // loader used free again for the input: only its output can fail then.
  const std::vector<std::string> statically = {"cannot read", "cannot write", "finished"};
  const std::vector<std::string> withLibraries = {"cannot write", "finished"};
  EXPECT_TRUE(ends == statically || ends == withLibraries) << ::testing::PrintToString(ends);
}

TEST(LimitsTest, AFileSizeLimitIsAFullDisk) {
  if (underALauncher()) GTEST_SKIP() << "the program runs under a launcher";
  std::vector<std::string> lines = {"0 HEAD"};
  for (int i = 1; i <= 2000; ++i) {
    lines.push_back("0 @I" + std::to_string(i) + "@ INDI");
    lines.push_back("1 NAME Anna Maria /Weber/");
  }
  lines.push_back("0 TRLR");
  ScratchFolder folder;
  folder.write("IN.GED", test::crlf(lines));
  folder.write("OUT.GED", "earlier output");
  // 16 KiB: the new file of about 70 KB cannot grow so far.
  ProcessResult run = limited(folder, "ulimit -f 16", {"IN.GED", "OUT.GED"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "gedmodern: cannot write 'OUT.GED': Disk full\n");
  EXPECT_EQ(folder.read("OUT.GED"), "earlier output");
  EXPECT_EQ(folder.names(), (std::set<std::string>{"IN.GED", "OUT.GED"}));
}

}  // namespace
}  // namespace gedconv
