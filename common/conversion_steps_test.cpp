// The steps every conversion shares: what they show and write, and the
// phase that a failure in each of them is reported in.
#include "common/conversion_steps.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/run_program.h"
#include "common/testing/sample_program.h"
#include "platform/testing/memory_file_system.h"
#include "platform/testing/scripted_console.h"

namespace gedconv {
namespace {

// The last line on the screen of a run that an error ended, right after the report. A run ended by
// the answer "N" does not show it.
const std::string kHitAnyKey = "Hit any key to return to system\n";

// Opens OUT.GED, writes one record and completes the file, in one run.
int openWriteAndComplete(MemoryFileSystem& fileSystem, ScriptedConsole& console) {
  Dialogue dialogue(console, test::sampleProgram());
  // Destroyed when this function returns, so a caller that then counts the open outputs also sees
  // what the writer's destruction left behind.
  GedcomWriter writer;
  // A failure in one of the steps ends the run inside runProgram, which shows the report and
  // returns 1. Without a failure the result is the 0 from completeGedcomFile.
  return runProgram(dialogue, [&] {
    openGedcomFile(writer, dialogue, fileSystem, "OUT.GED");
    writer.recordLine(GedcomWriter::individualId(1), "INDI");
    return completeGedcomFile(writer, dialogue);
  });
}

TEST(ConversionSteps, TheGedcomFileGetsItsHeadAndTrailerAndOnlyThenItsName) {
  MemoryFileSystem fileSystem;
  ScriptedConsole console("");
  Dialogue dialogue(console, test::sampleProgram());
  GedcomWriter writer;
  openGedcomFile(writer, dialogue, fileSystem, "OUT.GED");
  EXPECT_EQ(console.transcript(), "Reading person number \n\n");
  // The head is already written, yet nothing stands under the name until the file is completed. A
  // run that breaks off in between therefore leaves no partial file there.
  EXPECT_EQ(fileSystem.file("OUT.GED"), std::nullopt);

  writer.recordLine(GedcomWriter::individualId(1), "INDI");
  EXPECT_EQ(completeGedcomFile(writer, dialogue), 0);
  // The lines of the GEDCOM file end in CR LF, while the screen text has LF alone.
  EXPECT_EQ(fileSystem.file("OUT.GED"), "0 HEAD\r\n0 @I1@ INDI\r\n0 TRLR\r\n");
  // Completion adds two empty lines before "FINISHED".
  EXPECT_EQ(console.transcript(), "Reading person number \n\n\n\nFINISHED\n");
  EXPECT_EQ(fileSystem.openOutputs(), 0);
}

TEST(ConversionSteps, AFailingFileOperationIsReportedInItsStep) {
  struct Case {
    MemoryFileSystem::Operation operation;
    // How many operations of this kind succeed before one fails. For kWrite, 0 fails the "0 HEAD"
    // line while the file is being created; 2 lets the head and the INDI record through and fails
    // the trailer, which belongs to the completing phase.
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
    // An older file already has the name, so that the check below can show that a failed run
    // leaves its contents alone.
    fileSystem.addFile("OUT.GED", "old\r\n");
    fileSystem.failNext(c.operation, c.failure, c.skip);
    ScriptedConsole console("");
    EXPECT_EQ(openWriteAndComplete(fileSystem, console), 1);
    EXPECT_TRUE(console.transcript().ends_with("\n" + std::string(c.report) + "\n" + kHitAnyKey))
        << console.transcript();
    EXPECT_EQ(console.transcript().find("FINISHED"), std::string::npos);
    EXPECT_EQ(fileSystem.file("OUT.GED"), "old\r\n");
    // The unfinished output must not stay open after a failure either.
    EXPECT_EQ(fileSystem.openOutputs(), 0);
  }
}

TEST(ConversionSteps, TheContinueQuestionEndsTheRunOnNAndOnTheEndOfInput) {
  struct Case {
    const char* answers;
    bool goesOn;
    int exitCode;
    std::string ending;
  };
  // A lower-case "n" counts as "N", and the screen shows the answer as it was typed. Declining is
  // a normal end with exit code 0, while running out of input is an error with a report and exit
  // code 1.
  const Case cases[] = {
      {"Y\n", true, 0, "Y or N Y\n\n"},
      {"n\n", false, 0, "Y or N n\n"},
      {"", false, 1,
       "Y or N \nInput past end of file in asking whether to continue\n" + kHitAnyKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    ScriptedConsole console(c.answers);
    Dialogue dialogue(console, test::sampleProgram());
    // Becomes true only if askToContinue returns. When the run ends inside that call, the lines
    // after it are skipped and this stays false.
    bool wentOn = false;
    EXPECT_EQ(runProgram(dialogue,
                         [&] {
                           askToContinue(dialogue);
                           wentOn = true;
                           return 0;
                         }),
              c.exitCode);
    EXPECT_EQ(wentOn, c.goesOn);
    EXPECT_TRUE(console.transcript().ends_with(c.ending)) << console.transcript();
    // The screen is cleared and the program's banner comes first, before the
    // question.
    EXPECT_EQ(console.screenClears(), 1);
    // Checked for all three answers, since the banner and the question come before any answer is
    // read.
    EXPECT_TRUE(console.transcript().starts_with(
        "This program converts sample files.\n\nIt can handle 7 samples \nDo you want"))
        << console.transcript();
    // The pauses are the same in each case, so they do not depend on the answer.
    EXPECT_EQ(console.pauses(), (std::vector<int>{2, 1}));
  }
}

}  // namespace
}  // namespace gedconv
