// STXGED and COGGED run end to end on a small card file with DOS umlauts,
// then gedmodern on their output.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cardconv/testing/card_encoder.h"
#include "common/testing/gedcom_text.h"
#include "gedmodern/testing/dos_bytes.h"
#include "gedmodern/testing/round_trip.h"
#include "platform/testing/process.h"
#include "platform/testing/program_command.h"
#include "platform/testing/scratch_folder.h"

namespace gedconv {
namespace {

using test::dosBytes;
using test::ProcessResult;
using test::ScratchFolder;

// The Müller family in code page `codePage`: Jürgen and Käthe, married in
// Köln, and their son Jörg, whose note holds an "@".
CardFileBuilder muellerFamily(CardFileBuilder builder, int codePage) {
  auto dos = [codePage](const char* text) { return dosBytes(text, codePage); };
  PersonCard father;
  father.flag = 1;
  father.name = dos("MÜLLER,Jürgen##");
  father.occupation = dos("Bäcker");
  father.birth = {{5, 1, 1890}, dos("Düsseldorf")};
  father.spouses = {{11, {12, 5, 1919}, dos("Köln")}};
  father.children = {12};
  PersonCard mother;
  mother.flag = 2;
  mother.name = dos("SCHRÖDER,Käthe##");
  mother.spouses = {{10, {12, 5, 1919}, dos("Köln")}};
  mother.children = {12};
  PersonCard son;
  son.flag = 1;
  son.name = dos("MÜLLER,Jörg##");
  son.death = {{1, 3, 1990}, dos("Straße 5, Würzburg")};
  son.notes = dos("Grüße an alle\nPost: joerg@mueller");
  son.parents = {{10}, {11}};
  builder.person(10, father).person(11, mother).person(12, son);
  return builder;
}

struct Converter {
  const char* label;
  const char* program;
  std::string answers;
  CardFileBuilder builder;
  // Lines not copied byte for byte: the DOS letters, the notes, and in
  // COGGED the NUL name and the sex not given (U) of each of the 9 empty
  // cards before card 10.
  int differing;
};

TEST(CardRoundTripTest, StructureStaysAndTheTextDecodesBack) {
  const Converter converters[] = {
      {"STXGED", "stxged", "Y\nMUELLER.CRD\n\n\nMUELLER.GED\n", CardFileBuilder::stirpex(), 9},
      {"COGGED", "cogged", "Y\nMUELLER.CRD\nMUELLER.GED\n", CardFileBuilder::cognata(), 27},
  };
  for (const Converter& c : converters) {
    for (int codePage : {437, 850}) {
      SCOPED_TRACE(std::string(c.label) + " in code page " + std::to_string(codePage));
      ScratchFolder folder;
      folder.write("MUELLER.CRD", muellerFamily(c.builder, codePage).bytes());
      ProcessResult converted =
          test::runProcess(test::programCommand(c.program), folder.path(), c.answers);
      ASSERT_EQ(converted.exitCode, 0) << converted.out;
      std::string raw = folder.read("MUELLER.GED");

      ProcessResult modernized = test::runProcess(
          test::programCommand("gedmodern", {"--from", std::to_string(codePage), "MUELLER.GED"}),
          folder.path());
      ASSERT_EQ(modernized.exitCode, 0) << modernized.err;
      std::string modern = folder.read("MUELLER-utf8.ged");

      EXPECT_EQ(test::expectRoundTrip(raw, modern, codePage), c.differing);
      std::vector<std::string> lines = test::crlfLines(modern);
      for (const char* line :
           {"1 NAME Jürgen /MÜLLER/", "1 OCCU Bäcker", "2 PLAC Düsseldorf",
            "1 NAME Käthe /SCHRÖDER/", "1 NAME Jörg /MÜLLER/", "2 PLAC Straße 5, Würzburg",
            "1 NOTE Grüße an alle", "2 CONT Post: joerg@mueller", "2 PLAC Köln"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
      }
    }
  }
}

}  // namespace
}  // namespace gedconv
