/*
 * Builds a MARRFILE in memory, runs readMarriageFile over it with a scripted console, and compares
 * both results: the screen text and the spouse table. Each record is chosen for its mark or for
 * how its spouse numbers are rounded, and its place in the list is its marriage number.
 */
#include "arbged/marriage_file.h"

#include <gtest/gtest.h>

#include <string>

#include "arbged/arbged_program.h"
#include "arbged/arbolix_tables.h"
#include "arbged/marriage_index.h"
#include "arbged/testing/arbolix_encoder.h"
#include "common/dialogue.h"
#include "platform/testing/memory_file_system.h"
#include "platform/testing/scripted_console.h"

namespace gedconv {
namespace {

std::string marrfileOf(const std::vector<ArbolixMarriage>& marriages) {
  std::string bytes;
  for (const ArbolixMarriage& m : marriages) bytes += encodeMarriageRecord(m, '\x55');
  return bytes;
}

TEST(ReadMarriageFile, StoresPresentMarriagesAndRewritesTheCounterLine) {
  MemoryFileSystem fileSystem;
  // The 128 zero bytes make one whole record, so six are counted, not five.
  fileSystem.addFile("MARRFILE", marrfileOf({
                                     {1, 1234, 2, {}},
                                     {0, 7, 8, {}},             // mark 0: absent
                                     {-1, 9, 10, {}},           // negative mark: absent
                                     {0.5, 0, 3, {}},           // 0.5 is present
                                     {1, 5.5, -6, {}},          // spouses rounded
                                 }) + std::string(128, '\0'));  // zero padding: absent
  RecordFile marrfile = openRecordFile(fileSystem, "MARRFILE", 128);
  ArbolixTables tables;
  ScriptedConsole console("");
  Dialogue dialogue(console, arbgedProgram());
  GedcomWriter writer;
  ArbolixRun run{dialogue, tables, writer};
  readMarriageFile(run, marrfile);
  EXPECT_EQ(console.transcript(),
            "Reading marriage file\n"
            "\r 1   HUS= 1234   WIF= 2 "
            "\r 2 \r 3 "
            "\r 4   HUS= 0   WIF= 3 "
            "\r 5   HUS= 6   WIF=-6 "
            "\r 6 ");
  // Records 2 and 3 hold spouses 7, 8 and 9, 10, but an absent marriage is skipped before anything
  // is stored, so their slots keep the 0 they began with.
  const int16_t expected[][2] = {{1234, 2}, {0, 0}, {0, 0}, {0, 3}, {6, -6}, {0, 0}};
  for (int m = 1; m <= 6; ++m) {
    SCOPED_TRACE(m);
    EXPECT_EQ(tables.marriageSpouses.at(m, kHusbandSlot), expected[m - 1][0]);
    EXPECT_EQ(tables.marriageSpouses.at(m, kWifeSlot), expected[m - 1][1]);
  }
}

}  // namespace
}  // namespace gedconv
