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
  const std::vector<Identification> results = identifyPaths({folder / "."});
  ASSERT_EQ(results.size(), 3u);
  // The folders in name order: arbolix, cognata, stirpex.
  EXPECT_EQ(results[0].format, SourceFormat::kArbolix);
  EXPECT_EQ(results[0].path, folder / "./arbolix");
  EXPECT_EQ(results[0].persons, 15);
  EXPECT_EQ(results[0].families, 5);
  ASSERT_TRUE(results[0].set);
  EXPECT_EQ(results[0].set->persfile, folder / "./arbolix/PERSFILE");
  EXPECT_EQ(results[1].format, SourceFormat::kCognata);
  EXPECT_EQ(results[1].path, folder / "./cognata/MUELLER.CRD");
  EXPECT_EQ(results[2].format, SourceFormat::kStirpex);
  EXPECT_EQ(results[2].path, folder / "./stirpex/MUELLER.CRD");
  EXPECT_EQ(results[2].summary, "a Stirpex card file: 16 people, cards of 512 bytes");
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
  result.path = "A \"B\"\\C\n\x81.CRD";
  result.format = SourceFormat::kStirpex;
  result.persons = 16;
  result.reason = "why";
  EXPECT_EQ(identificationJson(result),
            "{\"path\":\"A \\\"B\\\"\\\\C\\u000a\xc2\x81.CRD\",\"format\":\"stirpex\","
            "\"persons\":16,\"reason\":\"why\"}\n");
  result.persons.reset();
  result.format = SourceFormat::kAmbiguous;
  EXPECT_EQ(identificationJson(result),
            "{\"path\":\"A \\\"B\\\"\\\\C\\u000a\xc2\x81.CRD\",\"format\":\"ambiguous\","
            "\"persons\":null,\"reason\":\"why\"}\n");
}

TEST(IdentificationLine, GivesPathSummaryAndEvidence) {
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
