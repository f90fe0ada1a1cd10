// Writes the seed corpus of the fuzz targets: valid inputs of several
// shapes, laid out by the test encoders. Usage: fuzz_make_corpus FOLDER;
// the seeds go to FOLDER/<target>/<name>. The corpus in the repository is
// what this program writes (the findings of the fuzzers are added by hand).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "arbged/testing/arbolix_encoder.h"
#include "cardconv/testing/card_encoder.h"
#include "tools/fuzz/fuzzed_file_set.h"

namespace gedconv {
namespace {

void writeSeed(const std::filesystem::path& folder, const std::string& target, const std::string& name,
               const std::string& bytes) {
  std::filesystem::create_directories(folder / target);
  std::ofstream(folder / target / name, std::ios::binary) << bytes;
}

// Parents 1 and 2 married once, with two children; notes on a chain of two
// continuation cards; a deleted card between.
CardFileBuilder family(CardFileBuilder builder) {
  PersonCard father = personCard(1, "DOE,JOHN##");
  father.occupation = "FARMER";
  father.spouses = {{2, {12, 6, 1880}, "BOSTON"}};
  father.children = {5, 6};
  father.birth = {{1, 2, 1850}, "SALEM"};
  father.death = {{0, 3, 1920}, "SALEM"};
  father.burial = {{0, 0, 1920}, ""};
  father.notes = "FARMER ALL HIS LIFE\nSEE NEXT CARD";
  father.continuation = 3;
  PersonCard mother = personCard(2, "ROE,ANN##");
  mother.spouses = {{1, {}, ""}};
  mother.children = {5, 6};
  PersonCard son = personCard(1, "DOE,TOM##");
  son.parents = {{1}, {2}};
  PersonCard daughter = personCard(2, "DOE,SUE##");
  daughter.parents = {{2}, {1}};
  daughter.spouses = {{8, {1, 1, 1905}, "CHICAGO"}};
  PersonCard husband = personCard(1, "SMITH,BOB##");
  husband.spouses = {{6, {1, 1, 1905}, "CHICAGO"}};
  builder.person(1, father).person(2, mother).person(5, son).person(6, daughter).person(8, husband);
  builder.continuation(3, {.next = 4, .notes = "MOVED WEST IN 1890"});
  builder.continuation(4, {.next = 0, .notes = "DIED OF FEVER"});
  builder.deleted(7);
  return builder;
}

// A person with two marriages, an unsexed child and a parent link that
// points at a continuation card.
CardFileBuilder remarriage(CardFileBuilder builder) {
  PersonCard man = personCard(1, "BROWN,PETER PAUL##");
  man.spouses = {{2, {3, 4, 1870}, "YORK"}, {3, {5, 6, 1880}, "LEEDS"}};
  man.children = {4};
  PersonCard first = personCard(2, "GREEN,MARY##");
  first.spouses = {{1, {}, ""}};
  PersonCard second = personCard(2, "WHITE,JANE##");
  second.spouses = {{1, {}, ""}};
  second.children = {4};
  PersonCard child = personCard(0, "BROWN,##");
  child.parents = {{1}, {3}, {5, 1}};
  builder.person(1, man).person(2, first).person(3, second).person(4, child);
  builder.continuation(5, {.next = 5, .notes = "A CHAIN THAT POINTS AT ITSELF"});
  return builder;
}

void cardSeeds(const std::filesystem::path& folder) {
  writeSeed(folder, "stxged", "family", family(CardFileBuilder::stirpex()).bytes());
  writeSeed(folder, "stxged", "family_offset_29",
            family(CardFileBuilder::stirpex(512, 1024, 29)).bytes());
  writeSeed(folder, "stxged", "family_offset_minus_58",
            family(CardFileBuilder::stirpex(512, 1024, -58)).bytes());
  writeSeed(folder, "stxged", "remarriage_card_600",
            remarriage(CardFileBuilder::stirpex(600, 200)).bytes());
  writeSeed(folder, "stxged", "header_only", CardFileBuilder::stirpex().peopleCount(0).bytes());
  writeSeed(folder, "stxged", "empty", "");

  writeSeed(folder, "cogged", "family", family(CardFileBuilder::cognata()).bytes());
  writeSeed(folder, "cogged", "remarriage", remarriage(CardFileBuilder::cognata()).bytes());
  CardFileBuilder negative = CardFileBuilder::cognata();
  PersonCard odd = personCard(1, "LINK,NEGATIVE##");
  odd.personNumber = 0xFFFD;  // -3 as a 16-bit number
  odd.spouses = {{0x8001, {}, ""}};
  negative.person(1, odd).person(2, personCard(2, "ZERO,NUMBER##"));
  writeSeed(folder, "cogged", "negative_links", negative.bytes());
  writeSeed(folder, "cogged", "empty", "");
}

ArbolixSet arbolixFamily() {
  const ArbolixEvent boston{"", "Boston", "Suffolk", "Massachusetts"};
  auto at = [](const char* date, ArbolixEvent place) {
    place.date = date;
    return place;
  };
  ArbolixSet set;
  set.persons = {
      {1, "Smith", "John William", "M", at("12 Jan 1850", boston), at("03 Mar 1920", boston),
       {"06 MAR 1920", "Salem", "", ""}},
      {2, "Jones", "Mary Ann", "F", {"", "Cork", "", "Ireland"}, {}, {}},
      {3, "Smith", "Peter", "M", at("01 Feb 1878", boston), {}, {}},
      {0, "", "", "", {}, {}, {}},
      {5, "Smith", "Anne", "F", {}, {}, {}},
      {6, "Brown", "Sarah", "F", {}, {}, {}},
  };
  set.marriages = {
      {1, 1, 2, at("10 May 1875", boston)},
      {0, 0, 0, {}},
      {1, 1, 6, {"01 JUN 1890", "", "", ""}},
  };
  set.marriageIndex = {{1, 1}, {2, 1}, {1, 3}, {6, 3}};
  set.parentChildIndex = {{1, 3}, {2, 3}, {1, 5}, {2, 5}};
  return set;
}

std::string fileSet(const ArbolixFiles& files, unsigned present = 0xF) {
  FuzzedFileSet set;
  const std::string* parts[] = {&files.marrfile, &files.mindex, &files.pcindex, &files.persfile};
  for (size_t k = 0; k < set.files.size(); ++k) {
    if ((present >> k) & 1U) set.files[k] = *parts[k];
  }
  return joinFileSet(set);
}

void arbolixSeeds(const std::filesystem::path& folder) {
  ArbolixSet set = arbolixFamily();
  writeSeed(folder, "arbged", "family", fileSet(encodeArbolixSet(set)));
  set.lineEnd = LineEnd::kLf;
  writeSeed(folder, "arbged", "family_lf", fileSet(encodeArbolixSet(set)));
  // No MARRFILE and no PERSFILE: sets of no records.
  writeSeed(folder, "arbged", "indexes_only", fileSet(encodeArbolixSet(set), 0x6));
  writeSeed(folder, "arbged", "no_pcindex", fileSet(encodeArbolixSet(set), 0xB));
  ArbolixFiles damaged = encodeArbolixSet(arbolixFamily());
  damaged.pcindex = encodeIndex(9, {{1, 3}, {2, 3}});
  writeSeed(folder, "arbged", "short_pcindex", fileSet(damaged));
  writeSeed(folder, "arbged", "empty_set", fileSet(encodeArbolixSet(ArbolixSet{})));
}

void textSeeds(const std::filesystem::path& folder) {
  // First byte: the question (0 line, 1 continue, 2 card file, 3 drive,
  // 4 GEDCOM name) and the program (0 STXGED, 5 COGGED, 10 ARBGED).
  writeSeed(folder, "dialogue", "line_quoted", std::string(1, 0) + "  \"A, B\" \n\"open\r\n  x  \n");
  writeSeed(folder, "dialogue", "line_refused", std::string(1, 0) + "a,b\n\"x\"y\nok\n");
  writeSeed(folder, "dialogue", "continue", std::string(1, 1) + "YES\nmaybe\ny\n");
  writeSeed(folder, "dialogue", "continue_no", std::string(1, 1) + "\nn\n");
  writeSeed(folder, "dialogue", "cogged_card_file", std::string(1, 7) + "b\n");
  writeSeed(folder, "dialogue", "drive", std::string(1, 13) + "C:\\ARB  \n");
  writeSeed(folder, "dialogue", "gedcom", std::string(1, 4) + "\nsmith\nB:\\OUT\\smith.ged\n");
  writeSeed(folder, "dialogue", "no_answer", std::string(1, 14) + "");

  writeSeed(folder, "index_value", "mindex", encodeIndex({{1, 1}, {2, 1}, {1, 3}}));
  writeSeed(folder, "index_value", "pcindex_lf", encodeIndex({{1, 3}, {2, 3}}, LineEnd::kLf));
  writeSeed(folder, "index_value", "values", " 12 , -3,+7\r\n\r,\n32767,-32768\r\n");
  writeSeed(folder, "index_value", "bad_value", "3\r\n1.5,2\r\n");
  writeSeed(folder, "index_value", "too_large", "32768\r\n");
}

}  // namespace
}  // namespace gedconv

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_make_corpus FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  gedconv::cardSeeds(folder);
  gedconv::arbolixSeeds(folder);
  gedconv::textSeeds(folder);
  return 0;
}
