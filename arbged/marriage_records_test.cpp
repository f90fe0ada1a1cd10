/*
 * Checks the text that writeMarriageRecords gives for marriages encoded in memory. Each check
 * starts from new tables, files children and pairs into them where it needs any, and then runs one
 * pass over the encoded records. The tables must be filled before the pass, as the CHIL lines come
 * from them and not from the records. A record's position is its family number, so absent
 * marriages are put in front to move the tested one to a later number.
 */
#include "arbged/marriage_records.h"

#include <gtest/gtest.h>

#include <string>

#include "arbged/arbolix_tables.h"
#include "arbged/child_placement.h"
#include "arbged/event_block.h"
#include "arbged/person_records.h"
#include "arbged/testing/arbolix_encoder.h"
#include "arbged/testing/record_pass.h"

namespace gedconv {
namespace {

// The lines writeMarriageRecords writes for `marriages`, with the tables given.
std::string familyLines(const std::vector<ArbolixMarriage>& marriages, ArbolixTables& tables,
                        std::string* screen = nullptr) {
  std::string bytes;
  for (const ArbolixMarriage& marriage : marriages) bytes += encodeMarriageRecord(marriage, '\x55');
  return test::linesOfPass(writeMarriageRecords, "MARRFILE", bytes, 128, tables, screen);
}

// Tables with the children of `filed` under marriage m and the pairs of
// `pairs` in order.
void fileChildren(ArbolixTables& tables, int m, const std::vector<int16_t>& filed,
                  const std::vector<IndexPair>& pairs) {
  for (size_t j = 0; j < filed.size(); ++j) {
    // Slots count from 1: with {20, 21}, child 20 goes into slot 1 and 21 into slot 2 of row m.
    tables.familyChildren.at(m, static_cast<int64_t>(j + 1)) = filed[j];
  }
  tables.pairCount = static_cast<int16_t>(pairs.size());
  // The pair table is made anew to match pairCount, so a second call on the same tables drops the
  // pairs of the first.
  tables.pcPairs = Table(tables.pairCount, 2);
  for (size_t i = 0; i < pairs.size(); ++i) {
    tables.pcPairs.at(static_cast<int64_t>(i + 1), kPairParent) =
        static_cast<int16_t>(pairs[i].first);
    tables.pcPairs.at(static_cast<int64_t>(i + 1), kPairChild) =
        static_cast<int16_t>(pairs[i].second);
  }
}

TEST(WriteMarriageRecords, WritesTheFamilyWithChildrenInIndexOrder) {
  ArbolixTables tables;
  // Husband 10 is paired with 21 first and with 20 two pairs later, so 21 is written first
  // although 20 is filed first. The pairs of wife 11 would give the opposite order.
  fileChildren(tables, 4, {20, 21}, {{10, 21}, {11, 20}, {10, 20}, {11, 21}});
  std::vector<ArbolixMarriage> marriages(3, ArbolixMarriage{0, 0, 0, {}});
  marriages.push_back({1, 10, 11, {"03 Jun 1880", "Boston", "Suffolk", "Massachusetts"}});
  std::string screen;
  EXPECT_EQ(familyLines(marriages, tables, &screen),
            "0 @F4@ FAM\r\n"
            "1 HUSB @I10@\r\n"
            "1 WIFE @I11@\r\n"
            "1 CHIL @I21@\r\n"
            "1 CHIL @I20@\r\n"
            "1 MARR\r\n"
            "2 DATE 03 JUN 1880\r\n"
            "2 PLAC Boston,Suffolk,Massachusetts\r\n");
  // Absent records are counted on the screen too, which is why three numbers come before the only
  // family written.
  EXPECT_EQ(screen, "\r 1 \r 2 \r 3 \r 4 ");
}

TEST(WriteMarriageRecords, SpousesKeysAndGaps) {
  struct Case {
    const char* label;
    ArbolixMarriage marriage;
    std::string lines;
  };
  // The cases share one pair list, so the key alone decides: 11 gives 20 then 21, 0 gives just 21,
  // and -10 gives just 20. A filed child without a pair for the key gets no line. A mark of 0.5 is
  // enough to be present.
  const Case cases[] = {
      {"no husband: ordered by the wife's pairs",
       {1, 0, 11, {}},
       "0 @F3@ FAM\r\n1 WIFE @I11@\r\n1 CHIL @I20@\r\n1 CHIL @I21@\r\n"},
      {"no spouses: the pairs of parent 0",
       {1, 0, 0, {"1 JAN 1900", "", "", ""}},
       "0 @F3@ FAM\r\n1 CHIL @I21@\r\n1 MARR\r\n2 DATE 1 JAN 1900 \r\n"},
      {"negative husband is the key without a HUSB line",
       {1, -10, 11, {}},
       "0 @F3@ FAM\r\n1 WIFE @I11@\r\n1 CHIL @I20@\r\n"},
      {"date but no place",
       {0.5, 10, 11, {"03 Jun 1880", "", "", ""}},
       "0 @F3@ FAM\r\n1 HUSB @I10@\r\n1 WIFE @I11@\r\n1 CHIL @I21@\r\n1 CHIL @I20@\r\n"
       "1 MARR\r\n2 DATE 03 JUN 1880\r\n"},
      {"absent", {0, 10, 11, {"03 Jun 1880", "", "", ""}}, ""},
      {"negative mark is absent", {-1, 10, 11, {}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ArbolixTables tables;
    fileChildren(tables, 3, {20, 21}, {{10, 21}, {11, 20}, {10, 20}, {11, 21}, {0, 21}, {-10, 20}});
    std::vector<ArbolixMarriage> marriages(2, ArbolixMarriage{0, 0, 0, {}});
    marriages.push_back(c.marriage);
    EXPECT_EQ(familyLines(marriages, tables), c.lines);
  }
  ArbolixTables tables;
  // Without filed children there are no CHIL lines, and the absent second record leaves a gap: the
  // third stays F3.
  EXPECT_EQ(familyLines({{1, 1, 2, {}}, {0, 3, 4, {}}, {1, 5, 6, {}}}, tables),
            "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n"
            "0 @F3@ FAM\r\n1 HUSB @I5@\r\n1 WIFE @I6@\r\n");
}

}  // namespace
}  // namespace gedconv
