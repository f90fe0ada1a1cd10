/*
 * Feeds index texts held in memory to readMarriageIndex and checks the slots filled, the lines
 * shown and how the run ended. The reader remembers where a person's last search stopped, so much
 * of the testing compares it with a plain search from the first slot, which must give the same
 * result. The tables belong to each test and outlive the reading, so the slots can be looked at
 * afterwards.
 */
#include "arbged/marriage_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "arbged/arbged_program.h"
#include "arbged/arbolix_tables.h"
#include "arbged/marriage_file.h"
#include "arbged/testing/arbolix_encoder.h"
#include "common/dialogue.h"
#include "platform/testing/end_of.h"
#include "platform/testing/memory_file_system.h"
#include "platform/testing/scripted_console.h"

namespace gedconv {
namespace {

using test::endOf;

// Reads `mindex` with readMarriageIndex; the screen text, then how it ended.
std::string readIndex(const std::string& mindex, ArbolixTables& tables) {
  MemoryFileSystem fileSystem;
  fileSystem.addFile("MINDEX", mindex);
  std::unique_ptr<IndexFile> file = openIndexFile(fileSystem, "MINDEX");
  ScriptedConsole console("");
  Dialogue dialogue(console, arbgedProgram());
  GedcomWriter writer;
  ArbolixRun run{dialogue, tables, writer};
  // The screen is taken only after the run has ended, so lines shown before a failure are kept in
  // front of the bracketed ending.
  std::string end = endOf([&] { readMarriageIndex(run, *file); });
  return console.transcript() + "[" + end + "]";
}

std::vector<int16_t> marriagesOf(const ArbolixTables& tables, int person) {
  std::vector<int16_t> slots;
  // The table's slots count from 1, the vector's from 0.
  for (int k = 1; k <= kMarriagesPerPerson; ++k)
    slots.push_back(tables.personMarriages.at(person, k));
  return slots;
}

TEST(ReadMarriageIndex, FilesMarriagesInIndexOrderAndDropsANinth) {
  ArbolixTables tables;
  // The same pair twice takes two slots, as nothing looks for duplicates. Persons 0 and 4000 are
  // the lowest and highest accepted.
  std::vector<IndexPair> pairs = {{0, 4}, {3, 7}, {3, 7}};
  for (int m = 1; m <= 9; ++m) pairs.push_back({12, m * 10});
  pairs.push_back({4000, 1500});
  // Person 4000 came between, so this search starts again at the first slot, finds all eight taken
  // and gives the second dropped line.
  pairs.push_back({12, 100});
  // "PERSON " fills 7 columns; the zone step adds 7 blanks up to column 15.
  const std::string dropped = "PERSON " + std::string(7, ' ') + " 12  HAS OVER 8 MARRIAGES\n";
  EXPECT_EQ(readIndex(encodeIndex(pairs), tables),
            "Reading marriage index file\n"
            "Index contains  14  pairs\n" +
                dropped + dropped + "[completed]");
  EXPECT_EQ(marriagesOf(tables, 12), (std::vector<int16_t>{10, 20, 30, 40, 50, 60, 70, 80}));
  EXPECT_EQ(marriagesOf(tables, 3), (std::vector<int16_t>{7, 7, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(marriagesOf(tables, 0), (std::vector<int16_t>{4, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(marriagesOf(tables, 4000), (std::vector<int16_t>{1500, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(ReadMarriageIndex, FilesEachPairInThePersonsFirstFreeSlotInAnyOrder) {
  // Pairs of a person one after the other, interleaved with another
  // person's, coming back after others, with marriage 0 (which leaves its
  // slot free) and with ninth pairs: each filed as a search from the first
  // slot would file it.
  struct Case {
    const char* label;
    std::vector<IndexPair> pairs;
  };
  std::vector<IndexPair> shuffled;
  // A fixed start and unsigned arithmetic, which wraps, give the same pairs on each run. With 400
  // pairs for 30 persons, over 13 each on average, many persons run past their eight slots.
  unsigned state = 4711;
  for (int i = 0; i < 400; ++i) {
    state = state * 1103515245u + 12345u;
    const int person = 1 + static_cast<int>((state >> 16) % 30);
    // About one marriage in five is 0; the others lie in 1 to 1500.
    const int marriage = (state >> 8) % 5 == 0 ? 0 : 1 + static_cast<int>((state >> 4) % 1500);
    shuffled.push_back({person, marriage});
  }
  // In "marriage 0 between", 1 takes the first slot, the 0 is written to the second and leaves it
  // free, and 2 then goes there, so the slots end as 1, 2, 3. In "nine and more, then 0", even the
  // pair with 0 gives the dropped line, since no slot is free: three lines in all.
  const Case cases[] = {
      {"one person's pairs together", {{5, 1}, {5, 2}, {5, 3}, {6, 4}, {6, 5}}},
      {"interleaved", {{5, 1}, {6, 2}, {5, 3}, {6, 4}, {5, 5}}},
      {"a person coming back", {{5, 1}, {5, 2}, {6, 3}, {5, 4}, {5, 5}}},
      {"marriage 0 between", {{5, 1}, {5, 0}, {5, 2}, {5, 0}, {5, 0}, {5, 3}}},
      {"marriage 0 first", {{5, 0}, {5, 1}, {6, 0}, {5, 2}}},
      {"negative marriages take a slot", {{5, -1}, {5, 2}, {5, -3}}},
      {"nine and more, then 0",
       {{5, 1},
        {5, 2},
        {5, 3},
        {5, 4},
        {5, 5},
        {5, 6},
        {5, 7},
        {5, 8},
        {5, 9},
        {5, 0},
        {6, 1},
        {5, 10}}},
      {"eight with 0 among them, then more",
       {{5, 1}, {5, 0}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}, {5, 8}, {5, 9}}},
      {"many persons in no order", shuffled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The slots and the screen as a search from the first slot gives them.
    std::map<int, std::vector<int16_t>> expected;
    std::string screen = "Reading marriage index file\nIndex contains  " +
                         std::to_string(c.pairs.size()) + "  pairs\n";
    for (const IndexPair& pair : c.pairs) {
      std::vector<int16_t>& slots = expected[pair.first];
      // Makes eight free slots at a person's first pair; later calls find the size right and
      // change nothing.
      slots.resize(kMarriagesPerPerson, 0);
      auto free = std::find(slots.begin(), slots.end(), 0);
      if (free == slots.end()) {
        screen += "PERSON " + std::string(7, ' ') + " " + std::to_string(pair.first) +
                  "  HAS OVER 8 MARRIAGES\n";
      } else {
        *free = static_cast<int16_t>(pair.second);
      }
    }
    ArbolixTables tables;
    EXPECT_EQ(readIndex(encodeIndex(c.pairs), tables), screen + "[completed]");
    for (const auto& [person, slots] : expected) {
      EXPECT_EQ(marriagesOf(tables, person), slots) << "person " << person;
    }
  }
}

TEST(ReadMarriageIndex, CountsOfZeroOrLessReadNoPair) {
  for (const char* text : {"0\r\n1,2\r\n", "-3\r\n1,2\r\n"}) {
    SCOPED_TRACE(text);
    ArbolixTables tables;
    // A number that is not negative has a blank where the minus would stand, and a blank follows
    // either kind.
    std::string count = text[0] == '0' ? " 0 " : "-3 ";
    EXPECT_EQ(readIndex(text, tables),
              "Reading marriage index file\nIndex contains " + count + " pairs\n[completed]");
    // Had the pair 1,2 been read, this slot would hold 2.
    EXPECT_EQ(tables.personMarriages.at(1, 1), 0);
  }
}

TEST(ReadMarriageIndex, EndsTheRunOnAShortIndexOrAPersonOutOfRange) {
  struct Case {
    const char* label;
    std::string text;
    const char* end;
  };
  // Person -1 matters beyond being out of range: the reader starts with -1 as its last person, so
  // the table must refuse it before the two are compared.
  const Case cases[] = {
      {"one pair short", "2\r\n1,1\r\n", "Input past end of file"},
      {"marriage number missing", "1\r\n1\r\n", "Input past end of file"},
      {"person 4001", "1\r\n4001,1\r\n", "Subscript out of range"},
      {"person -1", "1\r\n-1,1\r\n", "Subscript out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ArbolixTables tables;
    std::string screen = readIndex(c.text, tables);
    // Only the ending is compared; the first bracket is the one readIndex adds, as these screens
    // show none.
    EXPECT_EQ(screen.substr(screen.find('[')), "[" + std::string(c.end) + "]");
  }
}

}  // namespace
}  // namespace gedconv
