// ARBGED runs end to end on a small Arbolix file set with DOS umlauts, then
// gedmodern on its output.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "arbged/testing/arbolix_encoder.h"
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

// Jürgen Müller and Käthe Schröder, married in Köln, and their son Jörg.
ArbolixSet muellerFamily(int codePage) {
  // Umlauts are put in as bytes of the code page, as a DOS program would have stored them.
  auto dos = [codePage](const char* text) { return dosBytes(text, codePage); };
  ArbolixSet set;
  set.persons = {
      {1,
       dos("Müller"),
       dos("Jürgen"),
       "M",
       {"05 jan 1890", dos("Düsseldorf"), "", dos("Preußen")},
       {},
       {}},
      {2, dos("Schröder"), dos("Käthe"), "F", {}, {"01 MAR 1960", dos("Köln"), "", ""}, {}},
      {3, dos("Müller"), dos("Jörg"), "M", {"02 FEB 1921", dos("Köln"), "", ""}, {}, {}},
  };
  // Marriage 1 joins persons 1 and 2. The two indexes must agree with it: both persons point to
  // marriage 1, and both are parents of person 3.
  set.marriages = {{1, 1, 2, {"12 May 1919", dos("Köln"), "", dos("Rheinland")}}};
  set.marriageIndex = {{1, 1}, {2, 1}};
  set.parentChildIndex = {{1, 3}, {2, 3}};
  return set;
}

TEST(ArbgedRoundTripTest, StructureStaysAndTheTextDecodesBack) {
  // The letters used here have the same bytes in both code pages (ü is 81 hex, ß is E1), so one
  // list of expected lines serves both.
  for (int codePage : {437, 850}) {
    SCOPED_TRACE("code page " + std::to_string(codePage));
    ScratchFolder folder;
    ArbolixFiles files = encodeArbolixSet(muellerFamily(codePage));
    folder.write("PERSFILE", files.persfile);
    folder.write("MARRFILE", files.marrfile);
    folder.write("MINDEX", files.mindex);
    folder.write("PCINDEX", files.pcindex);
    // The converter asks its questions on standard input: these lines answer them, the last with
    // the output name that is read back below.
    ProcessResult converted =
        test::runProcess(test::programCommand("arbged"), folder.path(), "Y\n\nMUELLER.GED\n");
    ASSERT_EQ(converted.exitCode, 0) << converted.out;
    std::string raw = folder.read("MUELLER.GED");

    ProcessResult modernized = test::runProcess(
        test::programCommand("gedmodern",
                             {"-f", std::to_string(codePage), "MUELLER.GED", "modern.ged"}),
        folder.path());
    ASSERT_EQ(modernized.exitCode, 0) << modernized.err;
    std::string modern = folder.read("modern.ged");

    // Three names and four places of the family hold letters beyond ASCII, seven in all; a change
    // to the family may change this number.
    EXPECT_EQ(test::expectRoundTrip(raw, modern, codePage), 7);
    std::vector<std::string> lines = test::crlfLines(modern);
    for (const char* line :
         {"1 NAME Jürgen  /Müller/", "2 PLAC Düsseldorf, Preußen", "1 NAME Käthe  /Schröder/",
          "2 PLAC Köln", "1 NAME Jörg  /Müller/", "2 PLAC Köln, Rheinland"}) {
      // Found anywhere in the file, in no set order. An empty middle part of a place leaves no
      // gap: "Köln", "" and "Rheinland" give "Köln, Rheinland".
      EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
  }
}

}  // namespace
}  // namespace gedconv
