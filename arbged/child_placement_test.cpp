/*
 * Tests how the pairs of PCINDEX become families: reading them, filing children under a marriage,
 * and listing a family's children in output order. Placement runs this chain for a small case: it
 * fills the marriage tables by hand, reads an encoded index from an in-memory file system, then
 * places the children and leaves its tables open to the tests. The pass over every pair is the
 * reference for the lookup through PairsByParent, which must be built after the pairs are in the
 * tables.
 */
#include "arbged/child_placement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arbged/arbged_program.h"
#include "arbged/arbolix_tables.h"
#include "arbged/parent_child_index.h"
#include "arbged/testing/arbolix_encoder.h"
#include "common/dialogue.h"
#include "platform/testing/end_of.h"
#include "platform/testing/memory_file_system.h"
#include "platform/testing/scripted_console.h"

namespace gedconv {
namespace {

using test::endOf;

struct Marriage {
  int number;
  int husband;
  int wife;
};

// Tables as MARRFILE and MINDEX would leave them, then PCINDEX read and the
// children placed for persons 1..`persons`.
class Placement {
 public:
  // Only the placing runs under endOf, so numbers used as subscripts before it must be in range.
  // Numbers merely stored, such as marriage 1501 or parent 4001, are first met when the children
  // are placed.
  Placement(const std::vector<Marriage>& marriages, const std::vector<IndexPair>& mindex,
            const std::vector<IndexPair>& pcindex, int persons = 100)
      : console_(""), dialogue_(console_, arbgedProgram()) {
    for (const Marriage& m : marriages) {
      tables.marriageSpouses.at(m.number, kHusbandSlot) = static_cast<int16_t>(m.husband);
      tables.marriageSpouses.at(m.number, kWifeSlot) = static_cast<int16_t>(m.wife);
    }
    for (const IndexPair& pair : mindex) {
      for (int k = 1; k <= kMarriagesPerPerson; ++k) {
        // The first empty slot takes the marriage, which keeps the slots in the order of the pairs
        // and without gaps, as placeChildren stops at the first 0. A ninth marriage of one person
        // finds no slot and is left out.
        int16_t& slot = tables.personMarriages.at(pair.first, k);
        if (slot == 0) {
          slot = static_cast<int16_t>(pair.second);
          break;
        }
      }
    }
    MemoryFileSystem fileSystem;
    fileSystem.addFile("PCINDEX", encodeIndex(pcindex));
    std::unique_ptr<IndexFile> file = openIndexFile(fileSystem, "PCINDEX");
    GedcomWriter writer;
    ArbolixRun run{dialogue_, tables, writer};
    readParentChildIndex(run, *file);
    end = endOf([&] { placeChildren(run, persons); });
  }

  // The filed children in slot order, without the empty slots. Marriage 0 may be asked for and
  // gives none: row 0 exists and nothing is filed there.
  std::vector<int16_t> children(int m) const {
    std::vector<int16_t> filed;
    for (int j = 1; j <= kChildrenPerMarriage; ++j) {
      if (tables.familyChildren.at(m, j) != 0) filed.push_back(tables.familyChildren.at(m, j));
    }
    return filed;
  }
  const ScriptedConsole& console() const { return console_; }

  ArbolixTables tables;
  std::string end;

 private:
  // Must stay above dialogue_: members are built in the order they are declared, and the dialogue
  // is built on this console.
  ScriptedConsole console_;
  Dialogue dialogue_;
};

using Children = std::vector<int16_t>;

// The children of marriage m for `key` by the pass over every pair, after
// checking that the lookup by parent gives the very same.
Children ordered(const ArbolixTables& tables, int m, int16_t key) {
  Children scanned = childrenInOrder(m, key, tables);
  // EXPECT and not ASSERT, which GoogleTest allows only in functions that return void.
  EXPECT_EQ(childrenInOrder(m, key, tables, PairsByParent(tables)), scanned);
  Children kept = {77, 78, 79};  // what a vector kept over families held before
  // The result must replace 77, 78 and 79, not be added after them.
  childrenInOrder(m, key, tables, PairsByParent(tables), kept);
  EXPECT_EQ(kept, scanned);
  return scanned;
}

TEST(ReadParentChildIndex, FillsThePairsAndTheParentsOfEachChild) {
  // With 0 persons the placing does nothing, so the tables show what the reading alone leaves.
  // Child 9 has three pairs: 5 goes into its first slot, 6 into the second, and 7 then takes the
  // place of 6.
  Placement p({}, {}, {{5, 9}, {6, 9}, {7, 9}, {8, 3}, {0, 4}}, 0);
  EXPECT_EQ(p.console().transcript(),
            "Reading parent/child index file\nIndex contains  5  pairs\n");
  EXPECT_EQ(p.tables.pairCount, 5);
  EXPECT_EQ(p.tables.pcPairs.rows(), 5);
  EXPECT_EQ(p.tables.pcPairs.at(2, kPairParent), 6);
  EXPECT_EQ(p.tables.pcPairs.at(2, kPairChild), 9);
  EXPECT_EQ(p.tables.pcPairs.at(5, kPairParent), 0);
  EXPECT_EQ(p.tables.pcPairs.at(5, kPairChild), 4);
  // A third parent replaces the second.
  EXPECT_EQ(p.tables.personParents.at(9, 1), 5);
  EXPECT_EQ(p.tables.personParents.at(9, 2), 7);
  EXPECT_EQ(p.tables.personParents.at(3, 1), 8);
  EXPECT_EQ(p.tables.personParents.at(3, 2), 0);
  EXPECT_EQ(p.tables.personParents.at(4, 1), 0);
}

TEST(ReadParentChildIndex, NegativeCountReadsNoPairs) {
  ArbolixTables tables;
  MemoryFileSystem fileSystem;
  fileSystem.addFile("PCINDEX", "-2\r\n5,9\r\n");
  std::unique_ptr<IndexFile> file = openIndexFile(fileSystem, "PCINDEX");
  ScriptedConsole console("");
  Dialogue dialogue(console, arbgedProgram());
  GedcomWriter writer;
  ArbolixRun run{dialogue, tables, writer};
  readParentChildIndex(run, *file);
  EXPECT_EQ(console.transcript(), "Reading parent/child index file\nIndex contains -2  pairs\n");
  EXPECT_EQ(tables.pairCount, 0);
  EXPECT_EQ(tables.pcPairs.rows(), 0);
  EXPECT_EQ(tables.personParents.at(9, 1), 0);
}

TEST(ReadParentChildIndex, EndsTheRunOnAChildOutOfRange) {
  struct Case {
    const char* label;
    std::vector<IndexPair> pairs;
    const char* end;
  };
  // Children 0 and 4000 are the outer rows of the table of parents, so both pass; one step further
  // on either side ends the run.
  const Case cases[] = {
      {"child 4000 and child 0", {{5, 4000}, {6, 0}}, "completed"},
      {"child 4001", {{5, 9}, {6, 4001}}, "Subscript out of range"},
      {"child -1", {{5, 9}, {6, -1}}, "Subscript out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ArbolixTables tables;
    MemoryFileSystem fileSystem;
    fileSystem.addFile("PCINDEX", encodeIndex(c.pairs));
    std::unique_ptr<IndexFile> file = openIndexFile(fileSystem, "PCINDEX");
    ScriptedConsole console("");
    Dialogue dialogue(console, arbgedProgram());
    GedcomWriter writer;
    ArbolixRun run{dialogue, tables, writer};
    EXPECT_EQ(endOf([&] { readParentChildIndex(run, *file); }), c.end);
    // The pair before the failing one is filed.
    EXPECT_EQ(tables.pcPairs.at(1, kPairParent), 5);
    EXPECT_EQ(tables.personParents.at(c.pairs[0].second, 1), 5);
  }
}

TEST(PlaceChildren, FindsTheMarriageOfBothParents) {
  struct Case {
    const char* label;
    std::vector<Marriage> marriages;
    std::vector<IndexPair> mindex;
    std::vector<IndexPair> pcindex;
    int16_t family;  // parentFamily of person 9
    Children filed;  // familyChildren of that family
  };
  // Only the first parent's marriages are searched. For the second marriage case these are 1 and
  // 2: marriage 1 has spouses 5 and 7, not 6, so 2 is taken. With one parent known the second is
  // 0, which matches an empty spouse slot: that of a marriage with no wife, or marriage 4, never
  // filled and so 0 in both.
  const Case cases[] = {
      {"father first", {{3, 5, 6}}, {{5, 3}, {6, 3}}, {{5, 9}, {6, 9}}, 3, {9}},
      {"mother first, marriage in her list",
       {{3, 5, 6}},
       {{5, 3}, {6, 3}},
       {{6, 9}, {5, 9}},
       3,
       {9}},
      {"mother first, marriage not in her list", {{3, 5, 6}}, {{5, 3}}, {{6, 9}, {5, 9}}, 0, {}},
      {"second marriage chosen",
       {{1, 5, 7}, {2, 5, 6}},
       {{5, 1}, {5, 2}},
       {{5, 9}, {6, 9}},
       2,
       {9}},
      {"one parent married to someone", {{3, 5, 6}}, {{5, 3}}, {{5, 9}}, 0, {}},
      {"one parent, marriage with no wife",
       {{1, 5, 6}, {2, 5, 0}},
       {{5, 1}, {5, 2}},
       {{5, 9}},
       2,
       {9}},
      {"one parent, marriage absent from MARRFILE",
       {{1, 5, 6}},
       {{5, 1}, {5, 4}},
       {{5, 9}},
       4,
       {9}},
      {"parent with no marriages", {}, {}, {{5, 9}, {6, 9}}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Placement p(c.marriages, c.mindex, c.pcindex);
    EXPECT_EQ(p.end, "completed");
    EXPECT_EQ(p.tables.parentFamily.at(9), c.family);
    EXPECT_EQ(p.children(c.family), c.filed);
  }
}

TEST(PlaceChildren, FilesInPersonOrderAndYieldsInIndexOrder) {
  Placement p({{1, 5, 6}}, {{5, 1}, {6, 1}},
              {{5, 11}, {5, 12}, {5, 10}, {6, 10}, {6, 11}, {6, 12}});
  // The loop over persons files by number; the index order 11, 12, 10 comes back only in the
  // output, which follows the pairs of the key parent.
  EXPECT_EQ(p.children(1), (Children{10, 11, 12}));
  EXPECT_EQ(ordered(p.tables, 1, 5), (Children{11, 12, 10}));
  EXPECT_EQ(ordered(p.tables, 1, 6), (Children{10, 11, 12}));
  // A parent with no pairs of this family's children yields none.
  EXPECT_EQ(ordered(p.tables, 1, 7), Children{});
}

TEST(ChildrenInOrder, YieldsOnlyFiledChildrenOfTheKeyParent) {
  // Child 13 is the father's with another wife; the pair (5, 11) stands
  // twice; a pair with child 0 and one with parent 0.
  Placement p({{1, 5, 6}, {2, 5, 7}}, {{5, 1}, {5, 2}, {6, 1}, {7, 2}},
              {{5, 11}, {5, 13}, {5, 11}, {5, 0}, {6, 11}, {7, 13}, {0, 14}});
  // Child 11 is filed once but stands in two pairs of parent 5, and each pair yields it. Child 0
  // is passed over, as it would match an empty slot.
  EXPECT_EQ(ordered(p.tables, 1, 5), (Children{11, 11}));
  EXPECT_EQ(ordered(p.tables, 2, 5), (Children{13}));
  EXPECT_EQ(ordered(p.tables, 1, 6), (Children{11}));
  // Key 0 does have a pair, with child 14, but a first parent of 0 leaves that child unplaced.
  EXPECT_EQ(ordered(p.tables, 1, 0), Children{});
}

TEST(PlaceChildren, ATwentyFifthChildKeepsItsFamilyButIsNotFiled) {
  std::vector<IndexPair> pcindex;
  for (int child = 101; child <= 126; ++child) {
    pcindex.push_back({5, child});
    pcindex.push_back({6, child});
  }
  // 26 children with two parents each make 52 pairs. The person count of 200 is needed, because
  // the default of 100 would stop before child 101.
  Placement p({{7, 5, 6}}, {{5, 7}, {6, 7}}, pcindex, 200);
  EXPECT_EQ(p.end, "completed");
  Children first24;
  for (int child = 101; child <= 124; ++child) first24.push_back(static_cast<int16_t>(child));
  EXPECT_EQ(p.children(7), first24);
  // The family is noted before a slot is looked for, so 125 and 126 have it although 101 to 124
  // took the 24 slots.
  EXPECT_EQ(p.tables.parentFamily.at(125), 7);
  EXPECT_EQ(p.tables.parentFamily.at(126), 7);
  EXPECT_EQ(p.console().transcript(),
            "Reading parent/child index file\nIndex contains  52  pairs\n"
            "Marriage number  7  has over 24 kids\n"
            "Marriage number  7  has over 24 kids\n");
  EXPECT_EQ(p.console().pauses(), (std::vector<int>{1, 1}));
}

TEST(PlaceChildren, EndsTheRunOnNumbersOutsideTheTables) {
  struct Case {
    const char* label;
    std::vector<IndexPair> mindex;
    std::vector<IndexPair> pcindex;
    int persons;
  };
  // Each number fails where it first serves as a subscript: the person in the table of parents,
  // the parent in the table of marriages, the marriage in the table of spouses.
  const Case cases[] = {
      {"person 4001", {}, {}, 4001},
      {"parent 4001", {}, {{4001, 9}}, 100},
      {"parent -1", {}, {{-1, 9}}, 100},
      {"marriage 1501", {{5, 1501}}, {{5, 9}}, 100},
      {"marriage -1", {{5, -1}}, {{5, 9}}, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Placement p({}, c.mindex, c.pcindex, c.persons);
    EXPECT_EQ(p.end, "Subscript out of range");
  }
  // Persons beyond the person count are not placed, whatever their parents.
  Placement p({}, {}, {{4001, 9}}, 8);
  EXPECT_EQ(p.end, "completed");
}

TEST(PairsByParent, GivesEachParentsRowsInFileOrder) {
  // Parents at both ends of the 16-bit range, repeats apart from each
  // other, and parents between them that have no pair.
  const std::vector<int16_t> parents = {7, -32768, 7, 32767, 0, -1, 7, 32767, -32768};
  ArbolixTables tables;
  tables.pairCount = static_cast<int16_t>(parents.size());
  tables.pcPairs = Table(tables.pairCount, 2);
  for (size_t i = 0; i < parents.size(); ++i) {
    tables.pcPairs.at(static_cast<int64_t>(i + 1), kPairParent) = parents[i];
  }
  const PairsByParent pairs(tables);
  struct Case {
    int16_t parent;
    std::vector<int32_t> rows;
  };
  // -32767, 1 and 32766 lie between the lowest and the highest parent but have no pair: their
  // begin and end in starts_ are equal, which gives an empty span.
  const Case cases[] = {
      {7, {1, 3, 7}}, {-32768, {2, 9}}, {32767, {4, 8}}, {0, {5}},
      {-1, {6}},      {1, {}},          {-32767, {}},    {32766, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("parent " + std::to_string(c.parent));
    std::span<const int32_t> rows = pairs.rowsOf(c.parent);
    EXPECT_EQ(std::vector<int32_t>(rows.begin(), rows.end()), c.rows);
  }
}

TEST(PairsByParent, NoPairsOrOneParentOnly) {
  ArbolixTables none;
  EXPECT_TRUE(PairsByParent(none).rowsOf(0).empty());
  ArbolixTables one;
  one.pairCount = 2;
  one.pcPairs = Table(2, 2);
  one.pcPairs.at(1, kPairParent) = 5;
  one.pcPairs.at(2, kPairParent) = 5;
  const PairsByParent pairs(one);
  EXPECT_EQ(pairs.rowsOf(5).size(), 2u);
  EXPECT_TRUE(pairs.rowsOf(4).empty());
  // With the rows placed, starts_ is 0, 2, 2: parent 5 runs from 0 to 2 and parent 6 from 2 to 2,
  // while parent 4 lies below lowest_.
  EXPECT_TRUE(pairs.rowsOf(6).empty());
}

TEST(ChildrenInOrder, AFamilyIsLookedAtOnlyForAChildOfItsKey) {
  // Marriage 1501 lies beyond the table: only a pair of the key with a
  // child other than 0 makes the search look at it.
  Placement p({}, {}, {{5, 9}, {6, 0}}, 0);
  ASSERT_EQ(p.end, "completed");
  const PairsByParent pairs(p.tables);
  Children kept = {1};
  // Key 7 has no pair, so marriage 1501 is not looked up, yet the vector is still emptied.
  EXPECT_EQ(endOf([&] { childrenInOrder(1501, 7, p.tables, pairs, kept); }), "completed");
  EXPECT_TRUE(kept.empty());
  EXPECT_EQ(endOf([&] { childrenInOrder(1501, 6, p.tables, pairs, kept); }), "completed");
  EXPECT_EQ(endOf([&] { childrenInOrder(1501, 5, p.tables, pairs, kept); }),
            "Subscript out of range");
  EXPECT_EQ(endOf([&] { childrenInOrder(1501, 5, p.tables); }), "Subscript out of range");
  EXPECT_EQ(endOf([&] { childrenInOrder(1501, 6, p.tables); }), "completed");
}

TEST(PairsByParent, ACountBeyondThePairTableIsOutOfRange) {
  ArbolixTables tables;
  tables.pairCount = 3;
  tables.pcPairs = Table(2, 2);
  // The constructor looks up row 3 before it walks the pairs, so a count beyond the table ends the
  // run at once.
  EXPECT_EQ(endOf([&] { PairsByParent pairs(tables); }), "Subscript out of range");
  tables.pairCount = 2;
  EXPECT_EQ(endOf([&] { PairsByParent pairs(tables); }), "completed");
}

TEST(ChildrenInOrder, LookupByParentGivesTheSameAsThePassOverAllPairs) {
  // Parents 1..40 in 20 marriages; pairs in a scrambled order with repeats,
  // child 0 and parents without a marriage among them.
  std::vector<Marriage> marriages;
  std::vector<IndexPair> mindex;
  for (int m = 1; m <= 20; ++m) {
    marriages.push_back({m, 2 * m - 1, 2 * m});
    mindex.push_back({2 * m - 1, m});
    mindex.push_back({2 * m, m});
  }
  std::vector<IndexPair> pcindex;
  unsigned state = 12345;
  for (int i = 0; i < 600; ++i) {
    // The fixed start value gives the same pairs on each run; the product may wrap around, which
    // is defined for unsigned numbers.
    state = state * 1103515245u + 12345u;
    int child = static_cast<int>((state >> 8) % 300);
    int m = 1 + static_cast<int>((state >> 20) % 20);
    // About one draw in seven gets a parent from 41 to 45, who has no marriage; the others get the
    // husband of m, so parent 5 for m = 3.
    int parent = (state >> 4) % 7 == 0 ? 41 + static_cast<int>(state % 5) : 2 * m - 1;
    pcindex.push_back({parent, child});
    // About half the time the wife of the same m is listed too, so that both parents of a child
    // can lead to one marriage.
    if ((state >> 12) % 2 == 0) pcindex.push_back({2 * m, child});
  }
  Placement p(marriages, mindex, pcindex, 300);
  ASSERT_EQ(p.end, "completed");
  const PairsByParent pairs(p.tables);
  Children kept;  // one vector for every call, as the writing of families keeps it
  int yielded = 0;
  // Marriages 0 and 21, like the keys -1, 0 and 46 below, lie outside the data: the searches must
  // agree on finding nothing there too.
  for (int m = 0; m <= 21; ++m) {
    for (int16_t key = -1; key <= 46; ++key) {
      SCOPED_TRACE("marriage " + std::to_string(m) + ", key " + std::to_string(key));
      Children scanned = childrenInOrder(m, key, p.tables);
      EXPECT_EQ(childrenInOrder(m, key, p.tables, pairs), scanned);
      childrenInOrder(m, key, p.tables, pairs, kept);
      EXPECT_EQ(kept, scanned);
      yielded += static_cast<int>(scanned.size());
    }
  }
  EXPECT_GT(yielded, 50);  // the comparison covered real families
}

}  // namespace
}  // namespace gedconv
