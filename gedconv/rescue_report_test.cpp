/*
 * Pins the exact text of the rescue's table and JSON, and the exit code, on one shared set of four
 * rows: a rescue without problems, a rescue with one, a failure and a skip. Both texts are made
 * from the same rows, so they can be compared field by field. The exit code test picks rows out of
 * the set by index, so the order in which sampleRows returns them matters.
 */
#include "gedconv/rescue_report.h"

#include <gtest/gtest.h>

namespace gedconv {
namespace {

std::vector<RescueRow> sampleRows() {
  RescueRow rescued;
  rescued.input = "old/MUELLER.CRD";
  rescued.format = SourceFormat::kStirpex;
  rescued.status = RescueRow::Status::kRescued;
  rescued.persons = 16;
  rescued.families = 8;
  rescued.outputs = {"rescued/MUELLER.GED", "rescued/MUELLER-utf8.ged"};
  // A copy, so persons 16 and families 8 carry over: the totals line of the table then adds up to
  // 32 persons.
  RescueRow troubled = rescued;
  troubled.input = "old/ARB";
  troubled.format = SourceFormat::kArbolix;
  troubled.problems = {"records with the id 0: 20, the first in line 7"};
  troubled.outputs = {"rescued/ARB.GED", "rescued/ARB-utf8.ged"};
  RescueRow failed;
  failed.input = "old/BAD.CRD";
  failed.format = SourceFormat::kCognata;
  failed.status = RescueRow::Status::kFailed;
  // A failed input can still have a count of persons. The table shows the 3 in its row but leaves
  // it out of the total, which stays 16 + 16 = 32.
  failed.persons = 3;
  failed.message = "STOP in reading the cards";
  // Format, status and both counts keep their defaults here, which must come out as unknown,
  // skipped and no numbers.
  RescueRow skipped;
  skipped.input = "old/notes.txt";
  skipped.message = "it is none of the formats the converters read";
  return {rescued, troubled, failed, skipped};
}

TEST(RescueReport, TableHasARowPerInputThenProblemsFailuresAndTotals) {
  // A column is as wide as its longest cell and two blanks: old/MUELLER.CRD has 15 characters, so
  // the format begins after 17.
  EXPECT_EQ(rescueTable(sampleRows()),
            "input            format   persons  families  problems  outputs\n"
            "old/MUELLER.CRD  stirpex  16       8         0         rescued/MUELLER.GED "
            "rescued/MUELLER-utf8.ged\n"
            "old/ARB          arbolix  16       8         1         rescued/ARB.GED "
            "rescued/ARB-utf8.ged\n"
            "old/BAD.CRD      cognata  3        -         -         failed\n"
            "old/notes.txt    unknown  -        -         -         skipped\n"
            "\n"
            "Problems in old/ARB:\n"
            "  records with the id 0: 20, the first in line 7\n"
            "\n"
            "Not rescued:\n"
            "  old/BAD.CRD: STOP in reading the cards\n"
            "  old/notes.txt: it is none of the formats the converters read\n"
            "\n"
            "2 rescued (32 persons), 1 failed, 1 skipped\n");
}

TEST(RescueReport, JsonHasTheSameRows) {
  EXPECT_EQ(rescueJson(sampleRows()),
            "{\"inputs\": [\n"
            "  {\"input\": \"old/MUELLER.CRD\", \"format\": \"stirpex\", \"status\": \"rescued\", "
            "\"persons\": 16, \"families\": 8, \"problems\": [], \"outputs\": "
            "[\"rescued/MUELLER.GED\", \"rescued/MUELLER-utf8.ged\"], \"message\": null},\n"
            "  {\"input\": \"old/ARB\", \"format\": \"arbolix\", \"status\": \"rescued\", "
            "\"persons\": 16, \"families\": 8, \"problems\": [\"records with the id 0: 20, the "
            "first in line 7\"], \"outputs\": [\"rescued/ARB.GED\", \"rescued/ARB-utf8.ged\"], "
            "\"message\": null},\n"
            "  {\"input\": \"old/BAD.CRD\", \"format\": \"cognata\", \"status\": \"failed\", "
            "\"persons\": 3, \"families\": null, \"problems\": [], \"outputs\": [], \"message\": "
            "\"STOP in reading the cards\"},\n"
            "  {\"input\": \"old/notes.txt\", \"format\": \"unknown\", \"status\": \"skipped\", "
            "\"persons\": null, \"families\": null, \"problems\": [], \"outputs\": [], "
            "\"message\": \"it is none of the formats the converters read\"}\n"
            "], \"exit_code\": 1}\n");
  // Without rows the array closes on the same line, and the exit code is 1, because a run that
  // found nothing is not a success.
  EXPECT_EQ(rescueJson({}), "{\"inputs\": [], \"exit_code\": 1}\n");
}

TEST(RescueReport, ExitCodeIsZeroOnlyWhenAllWereRescuedWithoutProblems) {
  std::vector<RescueRow> rows = sampleRows();
  EXPECT_EQ(rescueExitCode({}), kRescueNotAllWell);
  EXPECT_EQ(rescueExitCode({rows[0]}), kRescueAllWell);
  EXPECT_EQ(rescueExitCode({rows[0], rows[0]}), kRescueAllWell);
  // rows[1] was rescued too; its one problem is enough to change the code.
  EXPECT_EQ(rescueExitCode({rows[0], rows[1]}), kRescueNotAllWell);
  EXPECT_EQ(rescueExitCode({rows[0], rows[2]}), kRescueNotAllWell);
  EXPECT_EQ(rescueExitCode({rows[0], rows[3]}), kRescueNotAllWell);
}

}  // namespace
}  // namespace gedconv
