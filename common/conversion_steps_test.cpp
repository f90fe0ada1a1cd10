// The steps every conversion shares: what they show and write, and the
// phase that a failure in each of them is reported in.
#include "common/conversion_steps.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/run_program.h"
#include "platform/testing/memory_file_system.h"
#include "platform/testing/scripted_console.h"

namespace gedconv {
namespace {

const std::string kHitAnyKey = "Hit any key to return to system\n";

// Opens OUT.GED, writes one record and completes the file, in one run.
int openWriteAndComplete(MemoryFileSystem& fileSystem, ScriptedConsole& console) {
  Dialogue dialogue(console, Program::kStxged);
  GedcomWriter writer;
  return runProgram(dialogue, [&] {
    openGedcomFile(writer, dialogue, fileSystem, "OUT.GED");
    writer.recordLine(GedcomWriter::individualId(1), "INDI");
    return completeGedcomFile(writer, dialogue);
  });
}

TEST(ConversionSteps, TheGedcomFileGetsItsHeadAndTrailerAndOnlyThenItsName) {
  MemoryFileSystem fileSystem;
  ScriptedConsole console("");
  Dialogue dialogue(console, Program::kArbged);
  GedcomWriter writer;
  openGedcomFile(writer, dialogue, fileSystem, "OUT.GED");
  EXPECT_EQ(console.transcript(), "Reading person number \n\n");
  EXPECT_EQ(fileSystem.file("OUT.GED"), std::nullopt);

  writer.recordLine(GedcomWriter::individualId(1), "INDI");
  EXPECT_EQ(completeGedcomFile(writer, dialogue), 0);
  EXPECT_EQ(fileSystem.file("OUT.GED"), "0 HEAD\r\n0 @I1@ INDI\r\n0 TRLR\r\n");
  EXPECT_EQ(console.transcript(), "Reading person number \n\n\n\nFINISHED\n");
  EXPECT_EQ(fileSystem.openOutputs(), 0);
}

TEST(ConversionSteps, AFailingFileOperationIsReportedInItsStep) {
  struct Case {
    MemoryFileSystem::Operation operation;
    int skip;
    Failure failure;
    const char* report;
  };
  using Op = MemoryFileSystem::Operation;
  const Case cases[] = {
      {Op::kCreate, 0, Failure::kPathNotFound, "Path not found in creating the Gedcom file"},
      {Op::kWrite, 0, Failure::kDiskFull, "Disk full in creating the Gedcom file"},
      {Op::kWrite, 2, Failure::kDiskFull, "Disk full in completing the Gedcom file"},
      {Op::kCommit, 0, Failure::kDeviceIoError, "Device I/O error in completing the Gedcom file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    MemoryFileSystem fileSystem;
    fileSystem.addFile("OUT.GED", "old\r\n");
    fileSystem.failNext(c.operation, c.failure, c.skip);
    ScriptedConsole console("");
    EXPECT_EQ(openWriteAndComplete(fileSystem, console), 1);
    const std::string ending = "\n" + std::string(c.report) + "\n" + kHitAnyKey;
    ASSERT_GE(console.transcript().size(), ending.size());
    EXPECT_EQ(console.transcript().substr(console.transcript().size() - ending.size()), ending);
    EXPECT_EQ(console.transcript().find("FINISHED"), std::string::npos);
    EXPECT_EQ(fileSystem.file("OUT.GED"), "old\r\n");
    EXPECT_EQ(fileSystem.openOutputs(), 0);
  }
}

TEST(ConversionSteps, TheContinueQuestionEndsTheRunOnNAndOnTheEndOfInput) {
  struct Case {
    const char* answers;
    int exitCode;
    const char* ending;
  };
  const Case cases[] = {
      {"Y\n", 0, "Y or N Y\n\n"},
      {"n\n", 0, "Y or N n\n"},
      {"", 1, "Y or N \nInput past end of file in asking whether to continue\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    ScriptedConsole console(c.answers);
    Dialogue dialogue(console, Program::kCogged);
    EXPECT_EQ(runProgram(dialogue, [&] {
                askToContinue(dialogue);
                return 0;
              }),
              c.exitCode);
    std::string ending = c.ending;
    if (c.exitCode != 0) ending += kHitAnyKey;
    ASSERT_GE(console.transcript().size(), ending.size());
    EXPECT_EQ(console.transcript().substr(console.transcript().size() - ending.size()), ending);
    // The banner comes first, before the question.
    EXPECT_EQ(console.transcript().rfind("This program will convert Cognata files", 0), 0u);
  }
}

}  // namespace
}  // namespace gedconv
