/*
 * Runs whole conversions on a file system in memory and checks the exit code, the screen, the
 * GEDCOM text and the files left behind. The Smith family is the common starting point: tests use
 * it whole, store it differently, or replace, remove or cut one of its files. A good run must give
 * kSmithGedcom, and its screen is the banner, the reading part and the writing part joined in that
 * order. Failed runs must end with their report, leave no new GEDCOM file and keep no output open.
 */
#include "arbged/run_arbged.h"

#include <gtest/gtest.h>

#include <string>

#include "arbged/testing/arbged_run.h"
#include "arbged/testing/arbolix_encoder.h"
#include "platform/testing/memory_file_system.h"

namespace gedconv {
namespace {

// A family of four: John Smith and Mary Ann Jones, married 1875 in Boston,
// with two children whom John's pairs in PCINDEX list as Anne, then Peter.
ArbolixSet smithFamily() {
  ArbolixSet set;
  // Each person's number equals the position of the record. The writer takes the INDI number from
  // the record but looks up the family links by position, so the two must agree for the expected
  // links to come out. The events vary on purpose: complete, without a county, with a place but no
  // date, with a date but no place, and empty.
  set.persons = {
      {1,
       "Smith",
       "John",
       "M",
       {"12 jan 1850", "Boston", "Suffolk", "Massachusetts"},
       {"03 MAR 1920", "Salem", "", ""},
       {"", "", "", "Ireland"}},
      {2, "Jones", "Mary Ann", "F", {"", "Cork", "", "Ireland"}, {}, {}},
      {3, "Smith", "Peter", "M", {"01 FEB 1878", "", "", ""}, {}, {}},
      {4, "Smith", "Anne", "F", {}, {}, {}},
  };
  set.marriages = {{1, 1, 2, {"03 Jun 1875", "Boston", "Suffolk", "Massachusetts"}}};
  // Pairs of person and marriage: both spouses point to marriage 1, which gives each of them a
  // FAMS line.
  set.marriageIndex = {{1, 1}, {2, 1}};
  // Pairs of parent and child. Mary's pairs name Peter first and John's name Anne first, so the
  // CHIL order shows whose pairs were followed.
  set.parentChildIndex = {{1, 4}, {1, 3}, {2, 3}, {2, 4}};
  return set;
}

// An event with neither date nor place is left out altogether, as Anne's birth is. A place with
// some part filled keeps its commas, so a burial with just a country gives ",,Ireland".
const std::string kSmithGedcom =
    "0 HEAD\r\n"
    "0 @I1@ INDI\r\n"
    "1 NAME John  /Smith/\r\n"
    "1 SEX M\r\n"
    "1 BIRT\r\n"
    "2 DATE 12 JAN 1850\r\n"
    "2 PLAC Boston,Suffolk,Massachusetts\r\n"
    "1 DEAT\r\n"
    "2 DATE 03 MAR 1920\r\n"
    "2 PLAC Salem,,\r\n"
    "1 BURI\r\n"
    "2 PLAC ,,Ireland\r\n"
    "1 FAMS @F1@\r\n"
    "0 @I2@ INDI\r\n"
    "1 NAME Mary Ann /Jones/\r\n"
    "1 SEX F\r\n"
    "1 BIRT\r\n"
    "2 PLAC Cork,,Ireland\r\n"
    "1 FAMS @F1@\r\n"
    "0 @I3@ INDI\r\n"
    "1 NAME Peter  /Smith/\r\n"
    "1 SEX M\r\n"
    "1 BIRT\r\n"
    "2 DATE 01 FEB 1878\r\n"
    "1 FAMC @F1@\r\n"
    "0 @I4@ INDI\r\n"
    "1 NAME Anne  /Smith/\r\n"
    "1 SEX F\r\n"
    "1 FAMC @F1@\r\n"
    "0 @F1@ FAM\r\n"
    "1 HUSB @I1@\r\n"
    "1 WIFE @I2@\r\n"
    "1 CHIL @I4@\r\n"
    "1 CHIL @I3@\r\n"
    "1 MARR\r\n"
    "2 DATE 03 JUN 1875\r\n"
    "2 PLAC Boston,Suffolk,Massachusetts\r\n"
    "0 TRLR\r\n";

// What the screen shows from the drive answer on, for a drive prefix
// `drive`, up to and including the echoed GEDCOM name.
std::string readingTranscript(const std::string& drive) {
  // The prefix is used as it stands and must bring its own backslash: "C:\\DATA\\" gives the path
  // of MARRFILE in that folder, and an empty prefix gives the bare name.
  return "Opening " + drive +
         "MARRFILE\n"
         "Reading marriage file\n"
         "\r 1   HUS= 1   WIF= 2 \n"
         "Opening " +
         drive +
         "MINDEX\n"
         "Reading marriage index file\n"
         "Index contains  2  pairs\n"
         "\n"
         "Opening " +
         drive +
         "PCINDEX\n"
         "Reading parent/child index file\n"
         "Index contains  4  pairs\n"
         "\n"
         "Opening " +
         drive +
         "PERSFILE\n"
         "\n"
         "What name for the Gedcom file?   Include drive and end name with .GED   \n"
         "                         Example:  B:SMITH.GED  OUT.GED\n";
}

// Each number starts with a carriage return and has no line end of its own. The line end after the
// last number closes the counter line, and the next one makes the empty line.
const std::string kWritingTranscript =
    "Reading person number \n"
    "\n"
    "\r 1 \r 2 \r 3 \r 4 \n"
    "\n"
    "Reading marriage file\n"
    "\n"
    "\r 1 \n"
    "\n"
    "FINISHED\n";

TEST(RunArbged, ConvertsACompleteFileSet) {
  MemoryFileSystem fileSystem;
  addArbolixFiles(fileSystem, encodeArbolixSet(smithFamily()));
  ConversionResult run = runConversion(fileSystem, kAnswers);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.screen, bannerTranscript("") + readingTranscript("") + kWritingTranscript);
  EXPECT_EQ(run.pauses, (std::vector<int>{3, 3, 2}));
  EXPECT_EQ(run.gedcom, kSmithGedcom);
  // The input files are read, never replaced, and nothing else is left.
  EXPECT_EQ(run.files,
            (std::vector<std::string>{"MARRFILE", "MINDEX", "OUT.GED", "PCINDEX", "PERSFILE"}));
  EXPECT_EQ(fileSystem.file("PERSFILE"), encodeArbolixSet(smithFamily()).persfile);
  // A successful run must have closed its output too, not just a failed one.
  EXPECT_EQ(fileSystem.openOutputs(), 0);
}

TEST(RunArbged, ReadsIndexFilesWithLineFeedEnds) {
  ArbolixSet set = smithFamily();
  // Changes the line ends of the index files; the values stay the same, so the GEDCOM text must
  // not differ.
  set.lineEnd = LineEnd::kLf;
  MemoryFileSystem fileSystem;
  addArbolixFiles(fileSystem, encodeArbolixSet(set));
  ConversionResult run = runConversion(fileSystem, kAnswers);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.gedcom, kSmithGedcom);
}

TEST(RunArbged, OpensTheFilesUnderTheNamedFolderIgnoringCase) {
  MemoryFileSystem fileSystem;
  ArbolixFiles files = encodeArbolixSet(smithFamily());
  // The stored names differ in case from the ones the program asks for, and "Mindex" is mixed.
  fileSystem.addFile("data/marrfile", files.marrfile);
  fileSystem.addFile("data/Mindex", files.mindex);
  fileSystem.addFile("data/pcindex", files.pcindex);
  fileSystem.addFile("data/persfile", files.persfile);
  ConversionResult run = runConversion(fileSystem, "Y\nC:\\DATA\nOUT.GED\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.screen,
            bannerTranscript("C:\\DATA") + readingTranscript("C:\\DATA\\") + kWritingTranscript);
  EXPECT_EQ(run.gedcom, kSmithGedcom);
  // MARRFILE is read in two passes but opened once. The map is keyed by the names as stored, not
  // as typed.
  EXPECT_EQ(
      fileSystem.inputOpens(),
      (std::map<std::string, int>{
          {"data/Mindex", 1}, {"data/marrfile", 1}, {"data/pcindex", 1}, {"data/persfile", 1}}));
}

TEST(RunArbged, AnswerNoEndsBeforeAnyFileIsOpened) {
  MemoryFileSystem fileSystem;
  addArbolixFiles(fileSystem, encodeArbolixSet(smithFamily()));
  // A small "n" is accepted as the answer too.
  ConversionResult run = runConversion(fileSystem, "n\n");
  EXPECT_EQ(run.exitCode, 0);
  std::string banner = bannerTranscript("");
  // "Y or N " is 7 characters long, so the cut falls right behind the question, where the echoed
  // answer follows.
  EXPECT_EQ(run.screen, banner.substr(0, banner.find("Y or N ") + 7) + "n\n");
  EXPECT_TRUE(fileSystem.inputOpens().empty());
  EXPECT_FALSE(run.gedcom.has_value());
}

TEST(RunArbged, MissingRecordFilesCountAsEmptyAndAreNotCreated) {
  MemoryFileSystem fileSystem;
  // The indexes have to exist even for an empty set, since a missing one ends the run; a count of
  // 0 is the smallest content that reads well.
  fileSystem.addFile("MINDEX", "0\r\n");
  fileSystem.addFile("PCINDEX", "0\r\n");
  ConversionResult run = runConversion(fileSystem, kAnswers);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.gedcom, "0 HEAD\r\n0 TRLR\r\n");
  EXPECT_EQ(run.files, (std::vector<std::string>{"MINDEX", "OUT.GED", "PCINDEX"}));
  // "End the counter line" gives a line end even when nothing was counted.
  EXPECT_NE(run.screen.find("Reading marriage file\n\nOpening MINDEX\n"), std::string::npos);
  // Of the four line ends after "Reading person number ", the last two are those that follow the
  // person counter, here with no number in front of them.
  EXPECT_NE(run.screen.find("Reading person number \n\n\n\nReading marriage file\n\n\n\n"
                            "FINISHED\n"),
            std::string::npos);
}

// The Smith family with one file replaced (or removed, for nullopt), which
// ends with the fatal report `report`, exit code 1 and no GEDCOM file.
struct BrokenSet {
  const char* label;
  const char* file;
  std::optional<std::string> bytes;
  const char* report;
};

TEST(RunArbged, BrokenFileSetsEndWithTheirReportAndNoGedcomFile) {
  ArbolixFiles good = encodeArbolixSet(smithFamily());
  std::string persons4001;
  // The persons carry no data, because the count alone is enough: the tables end at 4000, and
  // placing the children already fails on 4001 records.
  for (int r = 1; r <= 4001; ++r) persons4001 += encodePersonRecord({});
  // 1500 records of zero bytes are 1500 absent marriages, so the encoded one is record 1501, the
  // first beyond the table.
  std::string farMarriage = std::string(1500 * 128, '\0') + encodeMarriageRecord({1, 1, 2, {}});
  // The good file holds one record and 1500 empty ones follow, which makes the absent marriage
  // record 1502.
  std::string farAbsentMarriage =
      good.marrfile + std::string(1500 * 128, '\0') + encodeMarriageRecord({0, 1, 2, {}});
  // The phase in a report shows where a bad value is first used. A PCINDEX child of 4001 fails
  // while reading, as it selects the row for its parents at once, but a parent of 4001 is just
  // stored there and fails when the children are placed. A number beyond 16 bits is a bad index
  // value in an index file and an overflow in a record. The last case fails after the GEDCOM file
  // was created, so it also checks that the begun output is dropped.
  const BrokenSet cases[] = {
      {"MINDEX missing", "MINDEX", std::nullopt, "File not found in opening MINDEX"},
      {"PCINDEX missing", "PCINDEX", std::nullopt, "File not found in opening PCINDEX"},
      {"MINDEX ends before its pairs", "MINDEX", "3\r\n1,1\r\n2,1\r\n",
       "Input past end of file in reading MINDEX"},
      {"MINDEX empty", "MINDEX", "", "Input past end of file in reading MINDEX"},
      {"PCINDEX count far beyond its pairs", "PCINDEX", "32767\r\n1,4\r\n",
       "Input past end of file in reading PCINDEX"},
      {"PCINDEX of blanks only", "PCINDEX", "   \n  ", "Input past end of file in reading PCINDEX"},
      {"MINDEX value with a letter", "MINDEX", "2\r\n1,1\r\n2,x\r\n",
       "Bad index value in reading MINDEX"},
      {"PCINDEX value beyond 16 bits", "PCINDEX", "1\r\n1,40000\r\n",
       "Bad index value in reading PCINDEX"},
      {"MINDEX person beyond 4000", "MINDEX", "1\r\n4001,1\r\n",
       "Subscript out of range in reading MINDEX"},
      {"MINDEX negative person", "MINDEX", "1\r\n-1,1\r\n",
       "Subscript out of range in reading MINDEX"},
      {"PCINDEX child beyond 4000", "PCINDEX", "1\r\n1,4001\r\n",
       "Subscript out of range in reading PCINDEX"},
      {"PCINDEX parent beyond 4000", "PCINDEX", "1\r\n4001,3\r\n",
       "Subscript out of range in placing the children"},
      {"MINDEX marriage beyond 1500 of a parent", "MINDEX", "1\r\n1,1501\r\n",
       "Subscript out of range in placing the children"},
      {"PERSFILE of 4001 records", "PERSFILE", persons4001,
       "Subscript out of range in placing the children"},
      {"present marriage beyond 1500", "MARRFILE", farMarriage,
       "Subscript out of range in reading MARRFILE"},
      {"husband beyond 16 bits", "MARRFILE", encodeMarriageRecord({1, 40000, 2, {}}),
       "Overflow in reading MARRFILE"},
      {"person number beyond 16 bits", "PERSFILE",
       encodePersonRecord({1e6, "X", "Y", "M", {}, {}, {}}),
       "Overflow in writing the individual records"},
  };
  for (const BrokenSet& c : cases) {
    SCOPED_TRACE(c.label);
    MemoryFileSystem fileSystem;
    const std::pair<const char*, const std::string*> files[] = {{"MARRFILE", &good.marrfile},
                                                                {"MINDEX", &good.mindex},
                                                                {"PCINDEX", &good.pcindex},
                                                                {"PERSFILE", &good.persfile}};
    for (const auto& [name, bytes] : files) {
      // The names are character pointers, so one side is made a string to compare the text and not
      // the addresses.
      if (std::string(name) != c.file) {
        fileSystem.addFile(name, *bytes);
      } else if (c.bytes) {
        // A case without bytes adds nothing here, which leaves the file missing.
        fileSystem.addFile(name, *c.bytes);
      }
    }
    ConversionResult run = runConversion(fileSystem, kAnswers);
    EXPECT_EQ(run.exitCode, 1);
    std::string ending = "\n" + std::string(c.report) + "\nHit any key to return to system\n";
    // Has to stop the test on a short screen: the subtraction below would wrap around and substr
    // would throw.
    ASSERT_GE(run.screen.size(), ending.size());
    // Just the end is compared, since the text before it depends on how far the run came.
    EXPECT_EQ(run.screen.substr(run.screen.size() - ending.size()), ending);
    EXPECT_FALSE(run.gedcom.has_value());
    EXPECT_EQ(fileSystem.openOutputs(), 0);
  }
  // An absent record beyond 1500 is no failure.
  MemoryFileSystem fileSystem;
  addArbolixFiles(fileSystem, good);
  // Takes the place of the MARRFILE that was added with the good set.
  fileSystem.addFile("MARRFILE", farAbsentMarriage);
  ConversionResult run = runConversion(fileSystem, kAnswers);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.gedcom, kSmithGedcom);
}

TEST(RunArbged, WriteFailuresLeaveNoGedcomFileAndKeepAnOldOne) {
  struct Case {
    const char* label;
    MemoryFileSystem::Operation operation;
    // How many operations of this kind succeed before the one that fails.
    int skip;
    Failure failure;
    const char* report;
  };
  // The expected text has 38 lines, each costing one write. Skipping 1 lets the header through and
  // fails on the first INDI line. Skipping 30 passes the header, the 28 person lines and the FAM
  // line, and fails on HUSB. Skipping 37 leaves just the trailer to fail. In the commit case every
  // line is written and the failure comes when the file is put in place.
  const Case cases[] = {
      {"creating", MemoryFileSystem::Operation::kCreate, 0, Failure::kAccessError,
       "Path/File access error in creating the Gedcom file"},
      {"first person line", MemoryFileSystem::Operation::kWrite, 1, Failure::kDiskFull,
       "Disk full in writing the individual records"},
      {"family lines", MemoryFileSystem::Operation::kWrite, 30, Failure::kDeviceIoError,
       "Device I/O error in writing the family records"},
      {"trailer", MemoryFileSystem::Operation::kWrite, 37, Failure::kDiskFull,
       "Disk full in completing the Gedcom file"},
      {"commit", MemoryFileSystem::Operation::kCommit, 0, Failure::kDiskFull,
       "Disk full in completing the Gedcom file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MemoryFileSystem fileSystem;
    addArbolixFiles(fileSystem, encodeArbolixSet(smithFamily()));
    // An older file under the same name shows whether a failed run touches it.
    fileSystem.addFile("OUT.GED", "old file\r\n");
    fileSystem.failNext(c.operation, c.failure, c.skip);
    ConversionResult run = runConversion(fileSystem, kAnswers);
    EXPECT_EQ(run.exitCode, 1);
    std::string ending = "\n" + std::string(c.report) + "\nHit any key to return to system\n";
    ASSERT_GE(run.screen.size(), ending.size());
    EXPECT_EQ(run.screen.substr(run.screen.size() - ending.size()), ending);
    // The old text must survive unchanged, even when the failure comes as late as the commit.
    EXPECT_EQ(run.gedcom, "old file\r\n");
    EXPECT_EQ(fileSystem.openOutputs(), 0);
  }
  MemoryFileSystem fileSystem;
  addArbolixFiles(fileSystem, encodeArbolixSet(smithFamily()));
  // The old file is longer than the new text, so any of it left behind the trailer would show.
  fileSystem.addFile("OUT.GED", std::string(5000, 'x'));
  EXPECT_EQ(runConversion(fileSystem, kAnswers).gedcom, kSmithGedcom);
}

int countOf(const std::string& text, const std::string& part) {
  int count = 0;
  // The search goes on one character after each hit. The parts counted here start with their only
  // blank, so hits cannot overlap and none is counted twice.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// Every file of the set cut at every length: each run ends either with a
// complete GEDCOM file and "FINISHED", or with a report, exit code 1 and no
// GEDCOM file; never with more records than the whole set holds.
TEST(RunArbged, TruncatedFilesNeverCrashOrLeaveAPartialFile) {
  const ArbolixFiles whole = encodeArbolixSet(smithFamily());
  // Pairs each file name with the member that holds its bytes, so one loop can cut any of the
  // four.
  const std::pair<const char*, const std::string ArbolixFiles::*> files[] = {
      {"MARRFILE", &ArbolixFiles::marrfile},
      {"MINDEX", &ArbolixFiles::mindex},
      {"PCINDEX", &ArbolixFiles::pcindex},
      {"PERSFILE", &ArbolixFiles::persfile},
  };
  for (const auto& [name, member] : files) {
    const std::string& bytes = whole.*member;
    // Starts with an empty file and stops one byte short of the whole, which other tests cover.
    for (size_t length = 0; length < bytes.size(); ++length) {
      SCOPED_TRACE(std::string(name) + " cut to " + std::to_string(length));
      MemoryFileSystem fileSystem;
      addArbolixFiles(fileSystem, whole);
      fileSystem.addFile(name, bytes.substr(0, length));
      ConversionResult run = runConversion(fileSystem, kAnswers);
      EXPECT_EQ(fileSystem.openOutputs(), 0);
      bool isIndex = std::string(name) == "MINDEX" || std::string(name) == "PCINDEX";
      // The last two bytes of an index are its final line end, and losing them costs no value. One
      // byte more takes the last value, which is a single digit: without the 4 of "2,4" the pair
      // has no child.
      if (isIndex && length + 2 < bytes.size()) {
        // The last value of the last pair is lost: the index ends too early.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.screen.find("\nInput past end of file in reading " + std::string(name) +
                                  "\nHit any key to return to system\n"),
                  std::string::npos);
        EXPECT_FALSE(run.gedcom.has_value());
        continue;
      }
      // Record files cut short lose whole records; the rest of a record cut
      // inside reads as zero bytes.
      ASSERT_EQ(run.exitCode, 0);
      ASSERT_TRUE(run.gedcom.has_value());
      EXPECT_EQ(run.gedcom->substr(0, 8), "0 HEAD\r\n");
      EXPECT_EQ(run.gedcom->substr(run.gedcom->size() - 8), "0 TRLR\r\n");
      EXPECT_EQ(run.screen.substr(run.screen.size() - 10), "\nFINISHED\n");
      // Reached for an index just when its line end was cut, so the result must be that of the
      // whole set.
      if (isIndex) {
        EXPECT_EQ(run.gedcom, kSmithGedcom);
      }
      EXPECT_LE(countOf(*run.gedcom, " INDI\r\n"), 4);
      EXPECT_LE(countOf(*run.gedcom, " FAM\r\n"), 1);
      if (std::string(name) == "PERSFILE") {
        // A person remains when its record is counted and its number field is whole.
        int64_t records = (static_cast<int64_t>(length) + 128) / 256;
        // An exact half goes to the even neighbour, as in recordCount. 128 bytes give 1 above and
        // are taken back to 0, 384 bytes give 2 and stay, and 640 bytes give 3 and become 2.
        if ((static_cast<int64_t>(length) + 128) % 256 == 0 && records % 2 == 1) --records;
        int persons = 0;
        for (int64_t r = 1; r <= records; ++r) {
          if ((r - 1) * 256 + 4 <= static_cast<int64_t>(length)) ++persons;
        }
        EXPECT_EQ(countOf(*run.gedcom, " INDI\r\n"), persons);
      }
    }
  }
}

}  // namespace
}  // namespace gedconv
