#include "tools/fuzz/seeds.h"

#include "arbged/testing/arbolix_encoder.h"
#include "cardconv/card_layout.h"
#include "cardconv/testing/card_encoder.h"
#include "tools/fuzz/fuzzed_file_set.h"

namespace gedconv {
namespace {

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

void cardSeeds(std::vector<Seed>& seeds) {
  seeds.push_back({"stxged", "family", family(CardFileBuilder::stirpex()).bytes()});
  seeds.push_back(
      {"stxged", "family_offset_29", family(CardFileBuilder::stirpex(512, 1024, 29)).bytes()});
  seeds.push_back({"stxged", "family_offset_minus_58",
                   family(CardFileBuilder::stirpex(512, 1024, -58)).bytes()});
  seeds.push_back(
      {"stxged", "remarriage_card_600", remarriage(CardFileBuilder::stirpex(600, 200)).bytes()});
  seeds.push_back({"stxged", "header_only", CardFileBuilder::stirpex().peopleCount(0).bytes()});
  seeds.push_back({"stxged", "empty", ""});

  seeds.push_back({"cogged", "family", family(CardFileBuilder::cognata()).bytes()});
  seeds.push_back({"cogged", "remarriage", remarriage(CardFileBuilder::cognata()).bytes()});
  CardFileBuilder negative = CardFileBuilder::cognata();
  PersonCard odd = personCard(1, "LINK,NEGATIVE##");
  odd.personNumber = 0xFFFD;  // -3 as a 16-bit number
  odd.spouses = {{0x8001, {}, ""}};
  negative.person(1, odd).person(2, personCard(2, "ZERO,NUMBER##"));
  seeds.push_back({"cogged", "negative_links", negative.bytes()});
  seeds.push_back({"cogged", "empty", ""});
}

// The ends that random inputs seldom reach: the marriage tables full, a
// family of more children than it has slots, and a run stopped in the
// reading pass.

// Stirpex: twelve men of 255 spouse slots each, 3060 marriages for tables
// of 2999. The stated number of people keeps every spouse link plausible
// to the structure detection.
CardFileBuilder stirpexTablesFull() {
  constexpr int kSlotsPerCard = 255;
  constexpr int kNameLength = 4;  // of "M,M##"
  constexpr int cardSize =
      card_layout::kStirpexLinkStart + kNameLength + kSlotsPerCard * card_layout::kSpouseSlotSize;
  CardFileBuilder builder = CardFileBuilder::stirpex(cardSize, 1024);
  for (int n = 1; n <= 12; ++n) {
    PersonCard man = personCard(1, "M,M##");
    for (int k = 1; k <= kSlotsPerCard; ++k) man.spouses.push_back({k, {}, ""});
    builder.person(n, man);
  }
  return builder.peopleCount(300);
}

// Cognata: men of six spouse slots each, every one after the first also the
// son of the man before: seven marriages a card, 2001 for tables of 1999.
CardFileBuilder cognataTablesFull() {
  CardFileBuilder builder = CardFileBuilder::cognata();
  int wife = 10000;
  for (int n = 1; n <= 286; ++n) {
    PersonCard man = personCard(1, "M");
    for (int k = 0; k < 6; ++k) man.spouses.push_back({++wife, {}, ""});
    if (n > 1) man.parents = {{n - 1}};
    builder.person(n, man);
  }
  return builder;
}

// Parents 1 and 2 with 21 children, one more than a marriage has slots for.
CardFileBuilder crowdedFamily(CardFileBuilder builder) {
  PersonCard father = personCard(1, "DOE,JOHN##");
  father.spouses = {{2, {}, ""}};
  PersonCard mother = personCard(2, "ROE,ANN##");
  mother.spouses = {{1, {}, ""}};
  builder.person(1, father).person(2, mother);
  for (int n = 3; n <= 23; ++n) {
    PersonCard child = personCard(1 + n % 2, "DOE,KID##");
    child.parents = {{1}, {2}};
    father.children.push_back(n);
    builder.person(n, child);
  }
  mother.children = father.children;
  return builder.person(1, father).person(2, mother);
}

// A child whose parent link names a card of another kind than a start card:
// Cognata stops the reading pass there.
CardFileBuilder badParent(bool deleted) {
  CardFileBuilder builder = CardFileBuilder::cognata();
  PersonCard father = personCard(1, "DOE,JOHN##");
  father.children = {3};
  PersonCard child = personCard(2, "DOE,SUE##");
  child.parents = {{1}, {2}};
  builder.person(1, father).person(3, child);
  if (deleted) {
    builder.deleted(2);
  } else {
    builder.continuation(2, {.next = 0, .notes = "MORE"});
  }
  return builder;
}

void deepCardSeeds(std::vector<Seed>& seeds) {
  seeds.push_back({"stxged", "tables_full", stirpexTablesFull().bytes(), false});
  seeds.push_back(
      {"stxged", "over_20_children", crowdedFamily(CardFileBuilder::stirpex()).bytes()});
  seeds.push_back({"cogged", "tables_full", cognataTablesFull().bytes(), false});
  seeds.push_back(
      {"cogged", "over_20_children", crowdedFamily(CardFileBuilder::cognata()).bytes()});
  seeds.push_back({"cogged", "stop_parent_deleted", badParent(true).bytes()});
  seeds.push_back({"cogged", "stop_parent_continuation", badParent(false).bytes()});
}

// Arbolix: parents 1 and 2 with 25 children, one more than a marriage holds.
ArbolixSet arbolixCrowdedFamily() {
  ArbolixSet set;
  set.persons = {{1, "Doe", "John", "M", {}, {}, {}}, {2, "Roe", "Ann", "F", {}, {}, {}}};
  set.marriages = {{1, 1, 2, {}}};
  set.marriageIndex = {{1, 1}, {2, 1}};
  for (int child = 3; child <= 27; ++child) {
    set.persons.push_back(
        {static_cast<double>(child), "Doe", "Kid", child % 2 ? "M" : "F", {}, {}, {}});
    set.parentChildIndex.push_back({1, child});
    set.parentChildIndex.push_back({2, child});
  }
  return set;
}

ArbolixSet arbolixFamily() {
  const ArbolixEvent boston{"", "Boston", "Suffolk", "Massachusetts"};
  auto at = [](const char* date, ArbolixEvent place) {
    place.date = date;
    return place;
  };
  ArbolixSet set;
  set.persons = {
      {1,
       "Smith",
       "John William",
       "M",
       at("12 Jan 1850", boston),
       at("03 Mar 1920", boston),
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

void arbolixSeeds(std::vector<Seed>& seeds) {
  ArbolixSet set = arbolixFamily();
  seeds.push_back({"arbged", "family", fileSet(encodeArbolixSet(set))});
  set.lineEnd = LineEnd::kLf;
  seeds.push_back({"arbged", "family_lf", fileSet(encodeArbolixSet(set))});
  // No MARRFILE and no PERSFILE: sets of no records.
  seeds.push_back({"arbged", "indexes_only", fileSet(encodeArbolixSet(set), 0x6)});
  seeds.push_back({"arbged", "no_pcindex", fileSet(encodeArbolixSet(set), 0xB)});
  ArbolixFiles damaged = encodeArbolixSet(arbolixFamily());
  damaged.pcindex = encodeIndex(9, {{1, 3}, {2, 3}});
  seeds.push_back({"arbged", "short_pcindex", fileSet(damaged)});
  seeds.push_back({"arbged", "empty_set", fileSet(encodeArbolixSet(ArbolixSet{}))});
  seeds.push_back(
      {"arbged", "over_24_children", fileSet(encodeArbolixSet(arbolixCrowdedFamily()))});
}

void textSeeds(std::vector<Seed>& seeds) {
  // First byte: the question (0 line, 1 continue, 2 card file, 3 drive,
  // 4 GEDCOM name) and the program (0 STXGED, 5 COGGED, 10 ARBGED).
  seeds.push_back(
      {"dialogue", "line_quoted", std::string(1, 0) + "  \"A, B\" \n\"open\r\n  x  \n"});
  seeds.push_back({"dialogue", "line_refused", std::string(1, 0) + "a,b\n\"x\"y\nok\n"});
  seeds.push_back({"dialogue", "continue", std::string(1, 1) + "YES\nmaybe\ny\n"});
  seeds.push_back({"dialogue", "continue_no", std::string(1, 1) + "\nn\n"});
  seeds.push_back({"dialogue", "cogged_card_file", std::string(1, 7) + "b\n"});
  seeds.push_back({"dialogue", "drive", std::string(1, 13) + "C:\\ARB  \n"});
  seeds.push_back({"dialogue", "gedcom", std::string(1, 4) + "\nsmith\nB:\\OUT\\smith.ged\n"});
  seeds.push_back({"dialogue", "no_answer", std::string(1, 14) + ""});

  seeds.push_back({"index_value", "mindex", encodeIndex({{1, 1}, {2, 1}, {1, 3}})});
  seeds.push_back({"index_value", "pcindex_lf", encodeIndex({{1, 3}, {2, 3}}, LineEnd::kLf)});
  seeds.push_back({"index_value", "values", " 12 , -3,+7\r\n\r,\n32767,-32768\r\n"});
  seeds.push_back({"index_value", "bad_value", "3\r\n1.5,2\r\n"});
  seeds.push_back({"index_value", "too_large", "32768\r\n"});
}

}  // namespace

std::vector<Seed> corpusSeeds() {
  std::vector<Seed> seeds;
  cardSeeds(seeds);
  deepCardSeeds(seeds);
  arbolixSeeds(seeds);
  textSeeds(seeds);
  // The identification reads any file: the card seeds of both programs.
  const size_t cards = seeds.size();
  for (size_t i = 0; i < cards; ++i) {
    if (seeds[i].target != "stxged" && seeds[i].target != "cogged") continue;
    Seed seed = seeds[i];
    seed.name = seed.target + "_" + seed.name;
    seed.target = "identify";
    seeds.push_back(std::move(seed));
  }
  return seeds;
}

}  // namespace gedconv
