// The real STXGED and COGGED programs, run in a fresh folder with their
// answers on standard input; the whole transcript, the GEDCOM file and the
// exit code are compared.
#include <gtest/gtest.h>

#include <set>

#include "cardconv/testing/card_encoder.h"
#include "cardconv/testing/card_screens.h"
#include "common/testing/gedcom_text.h"
#include "platform/testing/process.h"
#include "platform/testing/program_command.h"
#include "platform/testing/scratch_folder.h"

namespace gedconv {
namespace {

using test::crlf;

using test::kCoggedBanner;
using test::kStxgedBanner;
// These are std::string objects so that the expected transcripts can be joined with + to plain
// string literals.
const std::string kContinue = test::kContinueQuestion;
const std::string kCardQuestion = test::kCardQuestion;
const std::string kGedcomQuestion = test::kCardGedcomQuestion;

// What one run leaves behind for a test to compare. The exit code starts at -1, which differs from
// the 0 and 1 expected by the tests, so a result that was not filled in cannot match.
struct ProgramRun {
  int exitCode = -1;
  std::string transcript;
  std::set<std::string> files;  // names in the folder afterwards
};

// Runs `program` ("stxged") in `folder` with `answers` on standard input
// and its standard output in a file (the plain rendering). The converters
// never write to standard error.
ProgramRun runIn(const test::ScratchFolder& folder, const char* program,
                 const std::string& answers) {
  test::ProcessResult process =
      test::runProcess(test::programCommand(program), folder.path(), answers);
  EXPECT_EQ(process.err, "");
  ProgramRun result;
  result.exitCode = process.exitCode;
  result.transcript = process.out;
  // The names are taken after the process has ended and include the card file put there
  // beforehand, so expected sets must name the input as well as the output.
  result.files = folder.names();
  return result;
}

// Three people: a couple married in Boston and their son.
CardFileBuilder& smithFamily(CardFileBuilder& builder) {
  // The first argument of personCard is the card flag, 1 for a man and 2 for a woman; the person
  // number comes from builder.person below. The stored form SURNAME,GIVEN## comes out as JOHN
  // HENRY /SMITH/.
  PersonCard father = personCard(1, "SMITH,JOHN HENRY##");
  father.occupation = "BLACKSMITH";
  father.birth = {{3, 4, 1851}, "CONCORD, MASS."};
  father.death = {{17, 11, 1920}, ""};
  // The marriage stands on both cards with the same date and place, yet the expected file has a
  // single family: the pair (1, 2) gets one marriage number, not two.
  father.spouses = {{2, {12, 6, 1880}, "BOSTON"}};
  father.children = {3};
  father.notes = "CAME FROM ENGLAND\nSEE THE FAMILY BIBLE";
  PersonCard mother = personCard(2, "JONES,MARY##");
  mother.spouses = {{1, {12, 6, 1880}, "BOSTON"}};
  mother.children = {3};
  PersonCard son = personCard(1, "SMITH,WILLIAM##");
  son.parents = {{1}, {2}};
  // A place without a date must still give a BURI line, followed by PLAC alone. The father's death
  // covers the reverse, a date without a place.
  son.burial = {{}, "SALEM"};
  return builder.person(1, father).person(2, mother).person(3, son);
}

// The same text is expected from both programs, since their conversions differ in nothing that
// this family brings up. "1 MARR " ends in a blank because it is written as a value line with an
// empty value, while BIRT, DEAT and BURI are written as bare tags.
const std::string kSmithGedcom = crlf({"0 HEAD",
                                       "0 @I1@ INDI",
                                       "1 NAME JOHN HENRY /SMITH/",
                                       "1 SEX M",
                                       "1 OCCU BLACKSMITH",
                                       "1 BIRT",
                                       "2 DATE 03 APR 1851",
                                       "2 PLAC CONCORD, MASS.",
                                       "1 DEAT",
                                       "2 DATE 17 NOV 1920",
                                       "1 NOTE CAME FROM ENGLAND",
                                       "1 NOTE SEE THE FAMILY BIBLE",
                                       "1 FAMS @F1@",  //
                                       "0 @I2@ INDI",
                                       "1 NAME MARY /JONES/",
                                       "1 SEX F",
                                       "1 FAMS @F1@",  //
                                       "0 @I3@ INDI",
                                       "1 NAME WILLIAM /SMITH/",
                                       "1 SEX M",
                                       "1 BURI",
                                       "2 PLAC SALEM",
                                       "1 FAMC @F1@",  //
                                       "0 @F1@ FAM",
                                       "1 HUSB @I1@",
                                       "1 WIFE @I2@",
                                       "1 MARR ",
                                       "2 DATE 12 JUN 1880",
                                       "2 PLAC BOSTON",
                                       "1 CHIL @I3@",
                                       "0 TRLR"});

TEST(EndToEndTest, StirpexConversionOfALowerCaseFile) {
  test::ScratchFolder folder;
  CardFileBuilder builder = CardFileBuilder::stirpex(512, 1024);
  // The counts 3 and 1 give the 4 that the transcript shows as NUM OF EVENTS.
  builder.eventCounts({3, 1, 0, 0, 0, 0});
  folder.write("smith.crd", smithFamily(builder).bytes());
  // The answers are the Y to go on, the card file name, an empty line each for "push enter" and
  // "press enter", and the GEDCOM name. The file on disk is smith.crd, so B:SMITH.CRD must be
  // found despite its drive letter and the different letter case.
  ProgramRun result = runIn(folder, "stxged", "Y\nB:SMITH.CRD\n\n\nSMITH.GED\n");
  EXPECT_EQ(result.exitCode, 0);
  // The typed answers are part of the expected text, each right after its question. In the family
  // phase there is one marriage, so 1 is the family and 2 is the end mark.
  EXPECT_EQ(result.transcript,
            kStxgedBanner + kContinue + "Y\n\n" + kCardQuestion + "B:SMITH.CRD\n" +
                "Opening B:SMITH.CRD\n"
                "RECORD SIZE   512 \nSTARTS AT     1024 \nNUM OF EVENTS 4 \nNUM OF PEOPLE 3 \n\n"
                "push enter \n"
                "Reading file - determining structure\n\r 1 \r 2 \r 3 \r 4 \n"
                "offset of  0 is ok.\n\npress enter \n\nReading file - \n"
                " 1 \nMALE\n 2 \nFEMALE\n 3 \nMALE\nFATHER\nMOTHER \n 4 \n\n\n" +
                kGedcomQuestion + "SMITH.GED\n" +
                "Reading person number \n\n\r 1 \n\r 2 \n\r 3 \nPARENT= 1 \nPARENT= 2 \n"
                "\nWRITING MARRIAGE INFORMATION\n\n 1 \n 2 \n\n\nFINISHED\n");
  EXPECT_EQ(folder.read("SMITH.GED"), kSmithGedcom);
  // The set must match exactly: the card file keeps its lower-case name, the output has the name
  // as typed, and no further file may be left behind.
  EXPECT_EQ(result.files, (std::set<std::string>{"SMITH.GED", "smith.crd"}));
}

TEST(EndToEndTest, CognataConversionAfterRefusedGedcomNames) {
  test::ScratchFolder folder;
  CardFileBuilder builder = CardFileBuilder::cognata();
  folder.write("SMITH.CRD", smithFamily(builder).bytes());
  // "YES" is not taken as an answer, so the question comes again and "y" settles it. For the
  // output, "SMITH" brings a beep and a hint, the empty line brings a beep alone, and "out.ged"
  // shows that the ending may be in lower case.
  ProgramRun result = runIn(folder, "cogged", "YES\ny\nSMITH.CRD\nSMITH\n\nout.ged\n");
  EXPECT_EQ(result.exitCode, 0);
  // The type byte of both parent links is 0 and is written to the screen as it is. It needs a
  // string of its own, because a zero byte inside a literal would end the text when the literal is
  // joined with +.
  const std::string nul(1, '\0');
  EXPECT_EQ(result.transcript,
            kCoggedBanner + kContinue + "YES\n" + kContinue + "y\n\n" + kCardQuestion +
                "SMITH.CRD\n" +
                "Opening SMITH.CRD\nReading file - PASS 1\n"
                " 1 \nMALE\n 2 \nFEMALE\n 3 \nMALE\nFATHER\nMOTHER \n 4 \n\n\n" +
                kGedcomQuestion + "SMITH\n\aPlease end the name with .GED\n" + kGedcomQuestion +
                "\n\a" + kGedcomQuestion + "out.ged\n" +
                "Reading person number \n\n\r 1 \n\r 2 \n\r 3 \nPARENT= 1 TYPE OF PARENT=" + nul +
                "\nPARENT= 2 TYPE OF PARENT=" + nul +
                "\n\nWRITING MARRIAGE INFORMATION\n\n 1 \n 2 \n\n\nFINISHED\n");
  EXPECT_EQ(folder.read("out.ged"), kSmithGedcom);
  EXPECT_EQ(result.files, (std::set<std::string>{"SMITH.CRD", "out.ged"}));
}

TEST(EndToEndTest, NamesKeepTheirBytes) {
  // Bytes above 127 that are no UTF-8 text (a DOS name in code page 437)
  // reach the file system as typed, for the card file and the GEDCOM file.
  test::ScratchFolder folder;
  CardFileBuilder builder = CardFileBuilder::cognata();
  // The GEDCOM name below is split into two literals because B and E are hexadecimal digits and
  // would be read as part of the escape \x81. The L that follows it here is no such digit, so this
  // name can stay whole.
  const std::string cards = "M\x81LLER.CRD";
  const std::string gedcom =
      "\x81"
      "BER.GED";
  folder.write(cards, smithFamily(builder).bytes());
  ProgramRun result = runIn(folder, "cogged", "Y\n" + cards + "\n" + gedcom + "\n");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.transcript.ends_with("FINISHED\n")) << result.transcript;
  EXPECT_EQ(folder.read(gedcom), kSmithGedcom);
  EXPECT_EQ(result.files, (std::set<std::string>{cards, gedcom}));
}

TEST(EndToEndTest, DialogueEndsBeforeAnyFileIsOpened) {
  test::ScratchFolder folder;
  // With its ending the name has 304 bytes, above the 255 that common file systems allow for one
  // name.
  const std::string kLongName = std::string(300, 'A') + ".CRD";
  struct Case {
    const char* label;
    const char* program;
    std::string answers;
    int exitCode;
    std::string afterBanner;
  };
  // A run that the user declines ends with code 0, a run that fails ends with code 1. A blank
  // answer repeats the first question, and blanks around the n do not matter, though the echo
  // keeps them. In the drive case the single letter A is opened as "A:".
  const Case cases[] = {
      {"STXGED, N", "stxged", "N\n", 0, kContinue + "N\n"},
      {"COGGED, blank, then n", "cogged", "\n n \n", 0, kContinue + "\n" + kContinue + " n \n"},
      {"STXGED, input ends", "stxged", "Y\n", 1,
       kContinue + "Y\n\n" + kCardQuestion +
           "\nInput past end of file in asking for the card file\n"
           "Hit any key to return to system\n"},
      {"COGGED, missing card file", "cogged", "Y\nNOSUCH.CRD\n", 1,
       kContinue + "Y\n\n" + kCardQuestion +
           "NOSUCH.CRD\nOpening NOSUCH.CRD\n\nFile not found in opening the card file\n"
           "Hit any key to return to system\n"},
      {"COGGED, one letter is a drive", "cogged", "Y\nA\n", 1,
       kContinue + "Y\n\n" + kCardQuestion +
           "A\nOpening A:\n\nBad file name in opening the card file\n"
           "Hit any key to return to system\n"},
      {"STXGED, a card file name longer than a file system takes", "stxged",
       "Y\n" + kLongName + "\n", 1,
       kContinue + "Y\n\n" + kCardQuestion + kLongName + "\nOpening " + kLongName +
           "\n\nBad file name in opening the card file\n"
           "Hit any key to return to system\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ProgramRun result = runIn(folder, c.program, c.answers);
    EXPECT_EQ(result.exitCode, c.exitCode);
    // The name is turned into a std::string first, since == between two char pointers would
    // compare addresses and not letters.
    const std::string& banner = std::string(c.program) == "stxged" ? kStxgedBanner : kCoggedBanner;
    EXPECT_EQ(result.transcript, banner + c.afterBanner);
    // All cases share one folder, which works because each must leave it empty; a file left by one
    // case would also fail the cases after it.
    EXPECT_TRUE(result.files.empty());
  }
}

TEST(EndToEndTest, FailuresLeaveNoGedcomFile) {
  test::ScratchFolder folder;
  // A Stirpex header that states no card size: the structure is not found.
  CardFileBuilder sizeless = CardFileBuilder::stirpex(0, 1024);
  folder.write("EMPTY.CRD", sizeless.bytes());
  // A single empty line is enough here: it answers "push enter", and the run ends before "press
  // enter" would be asked.
  ProgramRun detection = runIn(folder, "stxged", "Y\nEMPTY.CRD\n\n");
  EXPECT_EQ(detection.exitCode, 1);
  EXPECT_EQ(detection.transcript,
            kStxgedBanner + kContinue + "Y\n\n" + kCardQuestion +
                "EMPTY.CRD\nOpening EMPTY.CRD\n"
                "RECORD SIZE   0 \nSTARTS AT     1024 \nNUM OF EVENTS 0 \nNUM OF PEOPLE 0 \n\n"
                "push enter \nReading file - determining structure\n\n\n"
                "unable to determine file structure - send a diskette with the CRD file to\n"
                "the author of this program, together with a description of the problem.\n");
  EXPECT_EQ(detection.files, std::set<std::string>{"EMPTY.CRD"});

  // A Cognata child whose parent card is deleted stops the reading pass.
  CardFileBuilder orphan = CardFileBuilder::cognata();
  PersonCard child = personCard(2, "DOE,KIM##");
  child.parents = {{2}};
  orphan.person(1, child).deleted(2);
  folder.write("KIM.CRD", orphan.bytes());
  // The reading pass stops before the GEDCOM question is put, so the answer KIM.GED is not used
  // and no file of that name appears.
  ProgramRun stop = runIn(folder, "cogged", "Y\nKIM.CRD\nKIM.GED\n");
  EXPECT_EQ(stop.exitCode, 1);
  EXPECT_EQ(stop.transcript, kCoggedBanner + kContinue + "Y\n\n" + kCardQuestion +
                                 "KIM.CRD\nOpening KIM.CRD\nReading file - PASS 1\n 1 \nFEMALE\n"
                                 "PARENT CARD IS DELETED\n\nSTOP in reading the cards\n"
                                 "Hit any key to return to system\n");
  // EMPTY.CRD is still there from the first half of the test, which uses the same folder.
  EXPECT_EQ(stop.files, (std::set<std::string>{"EMPTY.CRD", "KIM.CRD"}));
}

}  // namespace
}  // namespace gedconv
