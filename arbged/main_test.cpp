// Runs the arbged program itself in a fresh folder, answers on its standard
// input and its screen captured from a pipe, and compares every byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "arbged/testing/arbged_run.h"
#include "arbged/testing/arbolix_encoder.h"
#include "platform/testing/process.h"
#include "platform/testing/program_command.h"
#include "platform/testing/scratch_folder.h"

namespace gedconv {
namespace {

namespace fs = std::filesystem;

// Every file below `folder`, as relative paths.
std::set<std::string> filesBelow(const test::ScratchFolder& folder) {
  // A set sorts the names, so a comparison does not depend on the order in which the file system
  // lists its entries.
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
    // Folders are walked into but not listed: with "data/mindex" below it, "data" itself gives no
    // name of its own.
    if (entry.is_regular_file()) names.insert(fs::relative(entry.path(), folder.path()).string());
  }
  return names;
}

// Runs arbged in `folder` with `answers` on standard input; returns the exit
// code and puts the screen bytes into `transcript`. The program never writes
// to standard error.
int runArbgedIn(const test::ScratchFolder& folder, const std::string& answers,
                std::string& transcript) {
  test::ProcessResult process =
      test::runProcess(test::programCommand("arbged"), folder.path(), answers);
  // A check that does not stop the test: the transcript and the exit code still reach the caller,
  // whose own checks then show more of what went wrong.
  EXPECT_EQ(process.err, "");
  transcript = process.out;
  return process.exitCode;
}

TEST(ArbgedProgram, AnswerNoEndsAtOnceAndTouchesNothing) {
  test::ScratchFolder folder;
  std::string transcript;
  EXPECT_EQ(runArbgedIn(folder, "N\n", transcript), 0);
  // The argument is the answer shown after the question for the Arbolix files. That question is
  // not reached here, so it may be empty.
  std::string banner = bannerTranscript("");
  // "Y or N " is 7 characters long, so the cut falls just behind the question's last blank. The
  // answer follows because the screen shows each answer read from standard input, with its line
  // end.
  EXPECT_EQ(transcript, banner.substr(0, banner.find("Y or N ") + 7) + "N\n");
  EXPECT_TRUE(filesBelow(folder).empty());
}

TEST(ArbgedProgram, EndOfInputIsInputPastEndOfFile) {
  const std::string banner = bannerTranscript("");
  struct Case {
    const char* answers;
    std::string shownBefore;  // the screen up to the question left unanswered
    const char* where;
  };
  // Each case runs out of answers one question later than the one before. In the second, the
  // banner was built with an empty answer, so its last character is that answer's line end; taking
  // it off leaves the screen waiting behind the question.
  const Case cases[] = {
      {"", banner.substr(0, banner.find("Y or N ") + 7), "asking whether to continue"},
      {"Y\n", banner.substr(0, banner.size() - 1), "asking for the Arbolix files"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    test::ScratchFolder folder;
    std::string transcript;
    EXPECT_EQ(runArbgedIn(folder, c.answers, transcript), 1);
    // The line end in front of the message closes the line of the unanswered question. An ended
    // run gives exit code 1, where the answer N above gives 0.
    EXPECT_EQ(transcript, c.shownBefore + "\nInput past end of file in " + c.where +
                              "\nHit any key to return to system\n");
    EXPECT_TRUE(filesBelow(folder).empty());
  }
}

TEST(ArbgedProgram, MissingMarriageIndexIsFileNotFound) {
  test::ScratchFolder folder;
  // One present marriage, mark 1 with husband 1 and wife 2, so that the run gets through MARRFILE
  // and fails only at the next file.
  folder.write("MARRFILE", encodeMarriageRecord({1, 1, 2, {}}));
  std::string transcript;
  // Drive B: stands for the test's folder, so B:MARRFILE is found at its top. The third answer
  // goes unread, as the run ends before the question for the GEDCOM file.
  EXPECT_EQ(runArbgedIn(folder, "Y\nB\nB:OUT.GED\n", transcript), 1);
  EXPECT_EQ(transcript, bannerTranscript("B") +
                            "Opening B:MARRFILE\n"
                            "Reading marriage file\n"
                            "\r 1   HUS= 1   WIF= 2 \n"
                            "Opening B:MINDEX\n"
                            "\n"
                            "File not found in opening MINDEX\n"
                            "Hit any key to return to system\n");
  // The GEDCOM file must not have been created by a run that fails while reading its input.
  EXPECT_EQ(filesBelow(folder), std::set<std::string>{"MARRFILE"});
}

// Three generations: John Smith with two wives, a daughter who marries, a
// deleted marriage record and a deleted person record.
ArbolixSet smithGenerations() {
  const ArbolixEvent boston{"", "Boston", "Suffolk", "Massachusetts"};
  // Takes the place by value, so setting the date changes a copy and the same town can serve
  // several events.
  auto at = [](const char* date, ArbolixEvent place) {
    place.date = date;
    return place;
  };
  const ArbolixEvent salem{"", "Salem", "Essex", "Massachusetts"};
  ArbolixSet set;
  // Record n holds person n; the ninth, with number 0, is the deleted one. The others vary what
  // the output depends on: one, two or three given names, events with only a date or only a place,
  // and a month in small letters.
  set.persons = {
      {1,
       "Smith",
       "John William",
       "M",
       at("12 Jan 1850", boston),
       at("03 Mar 1920", salem),
       {"06 MAR 1920", "Salem", "", ""}},
      {2, "Jones", "Mary Ann", "F", {"", "Cork", "", "Ireland"}, {"15 Aug 1890", "", "", ""}, {}},
      {3, "Smith", "Peter", "M", at("01 Feb 1878", boston), {}, {}},
      {4, "Smith", "Anne Louise", "F", at("22 Nov 1880", boston), {}, {}},
      {5, "Brown", "Sarah", "F", {"09 Sep 1855", "", "", ""}, {}, {}},
      {6, "Smith", "Thomas", "M", at("30 Apr 1893", salem), {}, {}},
      {7, "Miller", "Edward James Lee", "M", {}, {}, {}},
      {8, "Miller", "Rose", "F", {"14 feb 1905", "Boston", "", ""}, {}, {}},
      {0, "", "", "", {}, {}, {}},
  };
  // Families keep their record numbers: the absent second record leaves a gap, so the GEDCOM file
  // has F1, F3 and F4.
  set.marriages = {
      {1, 1, 2, at("03 Jun 1875", boston)},
      {0, 0, 0, {}},
      {1, 1, 5, at("20 Oct 1891", salem)},
      {1, 7, 4, {"11 May 1903", "Boston", "", ""}},
  };
  // Pairs of person and marriage, which must agree with the spouses above: person 1 is the husband
  // in marriages 1 and 3 and so gets two FAMS lines.
  set.marriageIndex = {{1, 1}, {1, 3}, {2, 1}, {4, 4}, {5, 3}, {7, 4}};
  // Pairs of parent and child. A family's children are those listed for both spouses, in the
  // husband's order: person 1 has 4, 3, 6 and person 2 has 3, 4, so F1 lists 4 before 3, and 6
  // goes to F3, the marriage with person 5.
  set.parentChildIndex = {{1, 4}, {1, 3}, {1, 6}, {2, 3}, {2, 4}, {4, 8}, {5, 6}, {7, 8}};
  return set;
}

TEST(ArbgedProgram, ConvertsAFileSetInASubfolderWithLowerCaseNames) {
  test::ScratchFolder folder;
  const ArbolixFiles files = encodeArbolixSet(smithGenerations());
  // Written in small letters while the program asks for C:\DATA\MARRFILE and the like, so the
  // files are found only if case is ignored, the drive is dropped and the backslash separates
  // folders.
  folder.write("data/marrfile", files.marrfile);
  folder.write("data/mindex", files.mindex);
  folder.write("data/pcindex", files.pcindex);
  folder.write("data/persfile", files.persfile);
  std::string transcript;
  // "smith" is refused for its missing ending and the question comes again; the ending .ged in
  // small letters is accepted.
  EXPECT_EQ(runArbgedIn(folder, "Y\nC:\\DATA\nsmith\nC:\\DATA\\Smith.ged\n", transcript), 0);

  const std::string gedcomQuestion =
      "What name for the Gedcom file?   Include drive and end name with .GED   \n"
      "                         Example:  B:SMITH.GED  ";
  // The counters run over every record, the deleted ones too: person 9 and marriage 2 are counted
  // though neither reaches the GEDCOM file. MARRFILE is gone through twice, first for the spouses
  // and at the end for the families.
  EXPECT_EQ(transcript, bannerTranscript("C:\\DATA") +
                            "Opening C:\\DATA\\MARRFILE\n"
                            "Reading marriage file\n"
                            "\r 1   HUS= 1   WIF= 2 \r 2 \r 3   HUS= 1   WIF= 5 "
                            "\r 4   HUS= 7   WIF= 4 \n"
                            "Opening C:\\DATA\\MINDEX\n"
                            "Reading marriage index file\n"
                            "Index contains  6  pairs\n"
                            "\n"
                            "Opening C:\\DATA\\PCINDEX\n"
                            "Reading parent/child index file\n"
                            "Index contains  8  pairs\n"
                            "\n"
                            "Opening C:\\DATA\\PERSFILE\n"
                            "\n" +
                            gedcomQuestion + "smith\n\aPlease end the name with .GED\n" +
                            gedcomQuestion + "C:\\DATA\\Smith.ged\n" +
                            "Reading person number \n"
                            "\n"
                            "\r 1 \r 2 \r 3 \r 4 \r 5 \r 6 \r 7 \r 8 \r 9 \n"
                            "\n"
                            "Reading marriage file\n"
                            "\n"
                            "\r 1 \r 2 \r 3 \r 4 \n"
                            "\n"
                            "FINISHED\n");

  // One given name is followed by two blanks before the surname, two by one and three by none. A
  // place keeps its commas when parts are empty, as in "Salem,,", but a place or date that is
  // wholly empty gives no line, and an event with neither is left out.
  EXPECT_EQ(folder.read("data/Smith.ged"),
            "0 HEAD\r\n"
            "0 @I1@ INDI\r\n"
            "1 NAME John William /Smith/\r\n"
            "1 SEX M\r\n"
            "1 BIRT\r\n"
            "2 DATE 12 JAN 1850\r\n"
            "2 PLAC Boston,Suffolk,Massachusetts\r\n"
            "1 DEAT\r\n"
            "2 DATE 03 MAR 1920\r\n"
            "2 PLAC Salem,Essex,Massachusetts\r\n"
            "1 BURI\r\n"
            "2 DATE 06 MAR 1920\r\n"
            "2 PLAC Salem,,\r\n"
            "1 FAMS @F1@\r\n"
            "1 FAMS @F3@\r\n"
            "0 @I2@ INDI\r\n"
            "1 NAME Mary Ann /Jones/\r\n"
            "1 SEX F\r\n"
            "1 BIRT\r\n"
            "2 PLAC Cork,,Ireland\r\n"
            "1 DEAT\r\n"
            "2 DATE 15 AUG 1890\r\n"
            "1 FAMS @F1@\r\n"
            "0 @I3@ INDI\r\n"
            "1 NAME Peter  /Smith/\r\n"
            "1 SEX M\r\n"
            "1 BIRT\r\n"
            "2 DATE 01 FEB 1878\r\n"
            "2 PLAC Boston,Suffolk,Massachusetts\r\n"
            "1 FAMC @F1@\r\n"
            "0 @I4@ INDI\r\n"
            "1 NAME Anne Louise /Smith/\r\n"
            "1 SEX F\r\n"
            "1 BIRT\r\n"
            "2 DATE 22 NOV 1880\r\n"
            "2 PLAC Boston,Suffolk,Massachusetts\r\n"
            "1 FAMS @F4@\r\n"
            "1 FAMC @F1@\r\n"
            "0 @I5@ INDI\r\n"
            "1 NAME Sarah  /Brown/\r\n"
            "1 SEX F\r\n"
            "1 BIRT\r\n"
            "2 DATE 09 SEP 1855\r\n"
            "1 FAMS @F3@\r\n"
            "0 @I6@ INDI\r\n"
            "1 NAME Thomas  /Smith/\r\n"
            "1 SEX M\r\n"
            "1 BIRT\r\n"
            "2 DATE 30 APR 1893\r\n"
            "2 PLAC Salem,Essex,Massachusetts\r\n"
            "1 FAMC @F3@\r\n"
            "0 @I7@ INDI\r\n"
            "1 NAME Edward James Lee/Miller/\r\n"
            "1 SEX M\r\n"
            "1 FAMS @F4@\r\n"
            "0 @I8@ INDI\r\n"
            "1 NAME Rose  /Miller/\r\n"
            "1 SEX F\r\n"
            "1 BIRT\r\n"
            "2 DATE 14 FEB 1905\r\n"
            "2 PLAC Boston,,\r\n"
            "1 FAMC @F4@\r\n"
            "0 @F1@ FAM\r\n"
            "1 HUSB @I1@\r\n"
            "1 WIFE @I2@\r\n"
            "1 CHIL @I4@\r\n"
            "1 CHIL @I3@\r\n"
            "1 MARR\r\n"
            "2 DATE 03 JUN 1875\r\n"
            "2 PLAC Boston,Suffolk,Massachusetts\r\n"
            "0 @F3@ FAM\r\n"
            "1 HUSB @I1@\r\n"
            "1 WIFE @I5@\r\n"
            "1 CHIL @I6@\r\n"
            "1 MARR\r\n"
            "2 DATE 20 OCT 1891\r\n"
            "2 PLAC Salem,Essex,Massachusetts\r\n"
            "0 @F4@ FAM\r\n"
            "1 HUSB @I7@\r\n"
            "1 WIFE @I4@\r\n"
            "1 CHIL @I8@\r\n"
            "1 MARR\r\n"
            "2 DATE 11 MAY 1903\r\n"
            "2 PLAC Boston,,\r\n"
            "0 TRLR\r\n");
  // The input files are as they were, and the GEDCOM file is the only new one.
  EXPECT_EQ(folder.read("data/persfile"), files.persfile);
  EXPECT_EQ(folder.read("data/pcindex"), files.pcindex);
  // The new file keeps the case typed for its own name, yet lands in the existing folder "data"
  // although the answer said DATA.
  EXPECT_EQ(filesBelow(folder),
            (std::set<std::string>{"data/Smith.ged", "data/marrfile", "data/mindex", "data/pcindex",
                                   "data/persfile"}));
}

}  // namespace
}  // namespace gedconv
