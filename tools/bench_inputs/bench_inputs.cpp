#include "tools/bench_inputs/bench_inputs.h"

#include <algorithm>

#include "cardconv/card_layout.h"
#include "cardconv/testing/card_encoder.h"

namespace gedconv {

namespace cl = card_layout;

namespace {

// Couples on cards 1..2 * marriages (husband odd, wife even), each with a
// dated, placed marriage; every later card is a child of one couple, listed
// on both parents' cards while there is room. Every card carries notes up
// to its end.
std::string largestFile(CardFileBuilder builder, int cards, int marriages, int noteBytes) {
  std::string note;
  for (int i = 0; static_cast<int>(note.size()) < noteBytes; ++i) {
    note += i % 9 == 8 ? "\n" : "SOME NOTE TEXT ";
  }
  std::vector<std::vector<int>> children(static_cast<size_t>(marriages) + 1);
  for (int n = 2 * marriages + 1; n <= cards; ++n) {
    int m = (n - 2 * marriages - 1) % marriages + 1;
    if (children[static_cast<size_t>(m)].size() < 4) children[static_cast<size_t>(m)].push_back(n);
  }
  for (int n = 1; n <= cards; ++n) {
    PersonCard card;
    card.flag = n % 2 == 1 ? 1 : 2;
    card.name = "SURNAME" + std::to_string(n) + ",GIVEN NAMES##";
    card.occupation = "OCCUPATION";
    card.birth = {{n % 28 + 1, n % 12 + 1, 1800 + n % 150}, "PLACE OF BIRTH"};
    card.death = {{n % 27 + 1, n % 11 + 1, 1850 + n % 150}, "PLACE OF DEATH"};
    if (n <= 2 * marriages) {
      int m = (n + 1) / 2;
      int spouse = n % 2 == 1 ? n + 1 : n - 1;
      card.spouses = {{spouse, {n % 28 + 1, 6, 1870 + m % 100}, "PLACE OF MARRIAGE"}};
      card.children = children[static_cast<size_t>(m)];
    } else {
      int m = (n - 2 * marriages - 1) % marriages + 1;
      card.parents = {{2 * m - 1}, {2 * m}};
    }
    card.notes = note;
    builder.person(n, card);
  }
  return builder.bytes();
}

ArbolixEvent eventOf(int n, const char* month) {
  return {std::to_string(1 + n % 28) + " " + month + " " + std::to_string(1800 + n % 150),
          "Town " + std::to_string(n % 97), "County " + std::to_string(n % 31), "Country"};
}

const std::string kName = "SURNAME,GIVEN##";  // the name text of every card

// The spouse slots a card of `cardSize` bytes holds after its name, in a
// file whose marriage area is not shifted; at most the 255 a count byte can
// say.
int slotsThatFit(int cardSize, int linkStartBase) {
  const int linkStart = static_cast<int>(kName.size()) - 1 + linkStartBase;
  return std::min(255, (cardSize - linkStart) / cl::kSpouseSlotSize);
}

// Couples on cards 1..2 * couples, each card with `slots` spouse slots that
// all name the partner, so that every slot searches the marriage tables and
// finds the one marriage of the couple.
std::string fullSlots(CardFileBuilder builder, int couples, int slots) {
  for (int n = 1; n <= 2 * couples; ++n) {
    PersonCard card;
    card.flag = n % 2 == 1 ? 1 : 2;
    card.name = kName;
    const int partner = n % 2 == 1 ? n + 1 : n - 1;
    for (int k = 0; k < slots; ++k)
      card.spouses.push_back({partner, {k % 28 + 1, 6, 1880}, "PLACE"});
    builder.person(n, card);
  }
  return builder.bytes();
}

// `starts` start cards whose continuation leads into one chain through
// every other card of the file, each full of note text.
std::string chainThroughEveryCard(CardFileBuilder builder, int cards, int starts) {
  const int noteBytes = builder.cardSize() - cl::kContinuationNotes;
  std::string note;
  while (static_cast<int>(note.size()) < noteBytes) note += "NOTE TEXT OF A LONG CHAIN ";
  note.resize(static_cast<size_t>(noteBytes));
  for (int n = 1; n <= starts; ++n) {
    PersonCard card;
    card.name = kName;
    card.continuation = starts + 1;
    builder.person(n, card);
  }
  for (int n = starts + 1; n <= cards; ++n) {
    builder.continuation(n, {.next = n < cards ? n + 1 : 0, .notes = note});
  }
  return builder.bytes();
}

// 4000 persons, each named in MINDEX with 8 of the 1500 marriages; the
// marriages join persons 2m-1 and 2m.
ArbolixFiles manyMarriagesPerPerson() {
  ArbolixSet set;
  for (int p = 1; p <= 4000; ++p) {
    set.persons.push_back({double(p), "Surname", "Given", p % 2 == 1 ? "M" : "F", {}, {}, {}});
    for (int k = 0; k < 8; ++k) set.marriageIndex.push_back({p, (p * 8 + k) % 1500 + 1});
  }
  for (int m = 1; m <= 1500; ++m) {
    set.marriages.push_back(
        {1, double(2 * m - 1), double(2 * m), {"01 Jan 1900", "Place", "", ""}});
  }
  return encodeArbolixSet(set);
}

// The persons and marriages of the set above, and a PCINDEX of `pairs`
// parent/child pairs whose first line says `count`.
ArbolixFiles manyPairs(int count, int pairs) {
  ArbolixSet set;
  for (int p = 1; p <= 4000; ++p) {
    set.persons.push_back({double(p), "Surname", "Given", p % 2 == 1 ? "M" : "F", {}, {}, {}});
  }
  for (int m = 1; m <= 1500; ++m) {
    set.marriages.push_back({1, double(2 * m - 1), double(2 * m), {}});
    set.marriageIndex.push_back({2 * m - 1, m});
    set.marriageIndex.push_back({2 * m, m});
  }
  ArbolixFiles files = encodeArbolixSet(set);
  std::vector<IndexPair> list;
  for (int i = 0; i < pairs; ++i) {
    const int m = i / 2 % 1500 + 1;
    const int parent = i % 2 == 0 ? 2 * m - 1 : 2 * m;
    list.push_back({parent, 3001 + i / 2 % 1000});
  }
  files.pcindex = encodeIndex(count, list);
  return files;
}

BenchInput cardInput(std::string label, BenchProgram program, std::string bytes) {
  return {std::move(label), program, {{"IN.CRD", std::move(bytes)}}, benchAnswers(program)};
}

BenchInput arbolixInput(std::string label, const ArbolixFiles& files) {
  return {std::move(label),
          BenchProgram::kArbged,
          {{"MARRFILE", files.marrfile},
           {"MINDEX", files.mindex},
           {"PCINDEX", files.pcindex},
           {"PERSFILE", files.persfile}},
          benchAnswers(BenchProgram::kArbged)};
}

}  // namespace

std::vector<std::string> benchAnswers(BenchProgram program) {
  switch (program) {
    case BenchProgram::kStxged:
      return {"Y", "IN.CRD", "", "", "OUT.GED"};
    case BenchProgram::kCogged:
      return {"Y", "IN.CRD", "OUT.GED"};
    case BenchProgram::kArbged:
      break;
  }
  return {"Y", "A", "OUT.GED"};
}

std::string largestStirpexFile() {
  // Stirpex links reach card 7935; cards of 1024 bytes leave room for long notes.
  return largestFile(CardFileBuilder::stirpex(1024, 1024), 7935, 2999, 560);
}

std::string largestCognataFile() {
  // Cognata links are signed 16-bit: cards 1..32767.
  return largestFile(CardFileBuilder::cognata(), 32767, 1999, 180);
}

ArbolixFiles arbolixLimitSet() {
  constexpr int kPersons = 4000;
  constexpr int kMarriages = 1500;
  constexpr int kChildren = 4000;  // two pairs each: 8000 pairs
  // Marriage m joins persons 2m-1 and 2m; every person is a child of one
  // marriage, at most 24 to a marriage; PCINDEX lists each parent's pairs
  // together, as Arbolix writes it.
  ArbolixSet set;
  for (int p = 1; p <= kPersons; ++p) {
    set.persons.push_back({static_cast<double>(p), "Surname" + std::to_string(p % 500),
                           "Given Middle", p % 2 == 1 ? "M" : "F", eventOf(p, "jan"),
                           eventOf(p + 1, "feb"), eventOf(p + 2, "mar")});
  }
  std::vector<std::vector<int>> children(kMarriages + 1);
  for (int m = 1; m <= kMarriages; ++m) {
    set.marriages.push_back(
        {1, static_cast<double>(2 * m - 1), static_cast<double>(2 * m), eventOf(m, "jun")});
    set.marriageIndex.push_back({2 * m - 1, m});
    set.marriageIndex.push_back({2 * m, m});
  }
  for (int c = 1; c <= kChildren; ++c) children[1 + (c * 7) % kMarriages].push_back(c);
  for (int m = 1; m <= kMarriages; ++m) {
    // The father's pairs in reverse person order, so the output order differs
    // from the filed order.
    std::vector<int> kids = children[m];
    std::reverse(kids.begin(), kids.end());
    for (int c : kids) set.parentChildIndex.push_back({2 * m - 1, c});
    for (int c : kids) set.parentChildIndex.push_back({2 * m, c});
  }
  return encodeArbolixSet(set);
}

std::vector<BenchInput> largestInputs() {
  std::vector<BenchInput> inputs;
  inputs.push_back(
      cardInput("STXGED: 7935 cards of 1024 bytes", BenchProgram::kStxged, largestStirpexFile()));
  inputs.push_back(cardInput("COGGED: 32767 cards", BenchProgram::kCogged, largestCognataFile()));
  inputs.push_back(arbolixInput("ARBGED: 4000 persons, 1500 marriages", arbolixLimitSet()));
  return inputs;
}

std::vector<BenchInput> worstCaseInputs() {
  // A Stirpex card large enough for 255 slots; the most couples the
  // marriage tables hold.
  const int bigCard =
      static_cast<int>(kName.size()) - 1 + cl::kStirpexLinkStart + 255 * cl::kSpouseSlotSize;
  const int stirpexSlots = slotsThatFit(bigCard, cl::kStirpexLinkStart);
  const int cognataSlots = slotsThatFit(cl::kCognataCardSize, cl::kCognataLinkStart);
  const BenchProgram stxged = BenchProgram::kStxged;
  const BenchProgram cogged = BenchProgram::kCogged;
  std::vector<BenchInput> inputs;
  inputs.push_back(
      cardInput("STXGED: 2999 couples, " + std::to_string(stirpexSlots) +
                    " slots on every card of " + std::to_string(bigCard) + " bytes",
                stxged, fullSlots(CardFileBuilder::stirpex(bigCard, 1024), 2999, stirpexSlots)));
  inputs.push_back(cardInput(
      "STXGED: 2999 couples, 3 slots on every card of 512 bytes", stxged,
      fullSlots(CardFileBuilder::stirpex(), 2999, slotsThatFit(512, cl::kStirpexLinkStart))));
  inputs.push_back(
      cardInput("COGGED: 1999 couples, " + std::to_string(cognataSlots) + " slots on every card",
                cogged, fullSlots(CardFileBuilder::cognata(), 1999, cognataSlots)));
  inputs.push_back(cardInput("STXGED: one chain through all 7935 cards", stxged,
                             chainThroughEveryCard(CardFileBuilder::stirpex(), 7935, 1)));
  inputs.push_back(cardInput("STXGED: 8 persons sharing a chain through 7927 cards", stxged,
                             chainThroughEveryCard(CardFileBuilder::stirpex(), 7935, 8)));
  inputs.push_back(cardInput("COGGED: one chain through all 32767 cards", cogged,
                             chainThroughEveryCard(CardFileBuilder::cognata(), 32767, 1)));
  inputs.push_back(
      arbolixInput("ARBGED: 4000 persons with 8 marriages each", manyMarriagesPerPerson()));
  inputs.push_back(
      arbolixInput("ARBGED: PCINDEX of 100000 pairs, count 32767", manyPairs(32767, 100000)));
  inputs.push_back(
      arbolixInput("ARBGED: PCINDEX of 100000 pairs, count 100000", manyPairs(100000, 100000)));
  return inputs;
}

}  // namespace gedconv
