/*
 * Checks the identification from the search through folders down to the text shown. The
 * IdentifyPaths tests run identifyPaths on a path in a scratch folder and check the results that
 * come back. The output tests fill an Identification by hand, so they need no files and compare
 * the whole string. The last test hands an empty SparseFile straight to identifyCardFile.
 */
#include "gedconv/identification.h"

#include <gtest/gtest.h>

#include "gedconv/card_identification.h"
#include "gedconv/identification_output.h"
#include "gedconv/identify.h"
#include "gedconv/testing/sparse_file.h"
#include "platform/testing/scratch_folder.h"
#include "tools/samples/sample_files.h"

namespace gedconv {
namespace {

using test::ScratchFolder;
using test::SparseFile;

TEST(IdentifyPaths, TellsTheThreeSamplesApart) {
  ScratchFolder folder;
  samples::writeSamples(samples::sampleFamily(), folder.path());
  // The "." stays in the paths of the results, since each is built from the path as it was given.
  const std::vector<Identification> results = identifyPaths({folder / "."});
  ASSERT_EQ(results.size(), 3u);
  // The folders in name order: arbolix, cognata, stirpex.
  EXPECT_EQ(results[0].format, SourceFormat::kArbolix);
  EXPECT_EQ(results[0].path, folder / "./arbolix");
  EXPECT_EQ(results[0].persons, 15);
  EXPECT_EQ(results[0].families, 5);
  // Stops the test here when there is no set, since the next line dereferences it.
  ASSERT_TRUE(results[0].set);
  EXPECT_EQ(results[0].set->persfile, folder / "./arbolix/PERSFILE");
  EXPECT_EQ(results[1].format, SourceFormat::kCognata);
  // A set is reported under its folder, a card file under its own path.
  EXPECT_EQ(results[1].path, folder / "./cognata/MUELLER.CRD");
  EXPECT_EQ(results[2].format, SourceFormat::kStirpex);
  EXPECT_EQ(results[2].path, folder / "./stirpex/MUELLER.CRD");
  EXPECT_EQ(results[2].summary, "a Stirpex card file: 16 people, cards of 512 bytes");
}

TEST(IdentifyPaths, SearchesFoldersThroughAndFindsSetsInAnyCase) {
  ScratchFolder folder;
  // The four names of disk1 are in mixed case, and the set must still be found and report them as
  // they are spelled on disk.
  const ArbolixFiles set = samples::arbolixFiles(samples::sampleFamily());
  folder.write("old/disk1/persfile", set.persfile);
  folder.write("old/disk1/MarrFile", set.marrfile);
  folder.write("old/disk1/MINDEX", set.mindex);
  folder.write("old/disk1/pcindex", set.pcindex);
  folder.write("old/disk1/NOTES.TXT", "Copied from the second disk.\n");
  folder.write("old/disk2/MUELLER.CRD", samples::stirpexCardFile(samples::sampleFamily()));
  // Three of the four names are no set: each is a file of its own.
  folder.write("old/disk3/PERSFILE", set.persfile);
  folder.write("old/disk3/MINDEX", set.mindex);
  folder.write("old/disk3/PCINDEX", set.pcindex);

  const std::vector<Identification> results = identifyPaths({folder / "old"});
  std::vector<std::pair<std::string, std::string>> found;
  for (const Identification& result : results) {
    // Cuts off the scratch folder and the separator after it (the + 1), so that the expected paths
    // hold wherever the folder lies.
    found.emplace_back(result.path.substr(folder.path().string().size() + 1),
                       std::string(formatName(result.format)));
  }
  // The set of disk1 comes ahead of NOTES.TXT, and disk3 is in name order although PERSFILE was
  // written first.
  EXPECT_EQ(found, (std::vector<std::pair<std::string, std::string>>{
                       {"old/disk1", "arbolix"},
                       {"old/disk1/NOTES.TXT", "unknown"},
                       {"old/disk2/MUELLER.CRD", "stirpex"},
                       {"old/disk3/MINDEX", "unknown"},
                       {"old/disk3/PCINDEX", "unknown"},
                       {"old/disk3/PERSFILE", "unknown"},
                   }));
  ASSERT_TRUE(results[0].set);
  EXPECT_EQ(results[0].set->marrfile, folder / "old/disk1/MarrFile");
  EXPECT_EQ(results[0].set->pcindex, folder / "old/disk1/pcindex");
}

TEST(IdentifyPaths, AFolderOfPhotosIsUnknownThroughout) {
  ScratchFolder folder;
  // The length is given because the text holds zero bytes: without it the string would end at the
  // first one, after 4 bytes instead of 11.
  std::string jpeg("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11);
  std::string png("\x89PNG\r\n\x1A\n", 8);
  for (int i = 0; i < 2000; ++i) {
    // Fills the files with the same varied bytes on each run.
    jpeg += static_cast<char>((i * 7919) % 251);
    png += static_cast<char>((i * 104729) % 241);
  }
  folder.write("photos/IMG_0001.JPG", jpeg);
  folder.write("photos/IMG_0002.jpg", jpeg + jpeg);
  folder.write("photos/scan.png", png);
  const std::vector<Identification> results = identifyPaths({folder / "photos"});
  ASSERT_EQ(results.size(), 3u);
  for (const Identification& result : results) {
    SCOPED_TRACE(result.path);
    EXPECT_EQ(result.format, SourceFormat::kUnknown);
    EXPECT_EQ(result.persons, std::nullopt);
  }
}

TEST(IdentifyPaths, NamesWhatIsNotThere) {
  ScratchFolder folder;
  const std::vector<Identification> results = identifyPaths({folder / "none"});
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].format, SourceFormat::kUnknown);
  EXPECT_EQ(results[0].reason, "no such file or folder");
}

TEST(IdentificationJson, HasExactlyTheFourKeys) {
  Identification result;
  // One path with quotes, a backslash, a line end and the lone byte 0x81, which comes out as the
  // two bytes C2 81.
  result.path = "A \"B\"\\C\n\x81.CRD";
  result.format = SourceFormat::kStirpex;
  result.persons = 16;
  result.reason = "why";
  EXPECT_EQ(identificationJson(result),
            "{\"path\":\"A \\\"B\\\"\\\\C\\u000a\xc2\x81.CRD\",\"format\":\"stirpex\","
            "\"persons\":16,\"reason\":\"why\"}\n");
  // With no count the key stays and its value becomes null.
  result.persons.reset();
  result.format = SourceFormat::kAmbiguous;
  EXPECT_EQ(identificationJson(result),
            "{\"path\":\"A \\\"B\\\"\\\\C\\u000a\xc2\x81.CRD\",\"format\":\"ambiguous\","
            "\"persons\":null,\"reason\":\"why\"}\n");
}

TEST(IdentificationPageJson, AddsTheSummaryAndTheFamilies) {
  Identification result;
  result.path = "./arbolix";
  result.format = SourceFormat::kArbolix;
  result.persons = 15;
  result.families = 5;
  result.reason = "why";
  result.summary = "an Arbolix file set: 15 persons, 5 marriages";
  EXPECT_EQ(identificationPageJson(result),
            "{\"path\":\"./arbolix\",\"format\":\"arbolix\",\"persons\":15,\"reason\":\"why\","
            "\"summary\":\"an Arbolix file set: 15 persons, 5 marriages\",\"families\":5}\n");
}

TEST(IdentificationLine, GivesPathSummaryAndEvidence) {
  // The format stays unset, as the line is made of path, summary and reason alone.
  Identification result;
  result.path = "MUELLER.CRD";
  result.summary = "a Stirpex card file: 16 people, cards of 512 bytes";
  result.reason = "evidence";
  EXPECT_EQ(identificationLine(result),
            "MUELLER.CRD: a Stirpex card file: 16 people, cards of 512 bytes (evidence)\n");
}

TEST(IdentifyCardFile, AnEmptyFileIsUnknown) {
  SparseFile file;
  const Identification result = identifyCardFile(file, "EMPTY.CRD");
  EXPECT_EQ(result.format, SourceFormat::kUnknown);
  EXPECT_EQ(result.reason, "the file is empty");
}

}  // namespace
}  // namespace gedconv
