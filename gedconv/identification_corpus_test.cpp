// The accuracy of the identification over a corpus built with the
// converters' own encoders: clean files of every shape the converters take
// are named right every time; damaged ones are named right, ambiguous or
// unknown, never as the other format; files of no genealogy program are
// unknown. Every byte the converters do not read holds other bytes.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "arbged/arbolix_layout.h"
#include "arbged/testing/arbolix_encoder.h"
#include "cardconv/card_layout.h"
#include "cardconv/testing/card_encoder.h"
#include "gedconv/arbolix_identification.h"
#include "gedconv/card_identification.h"
#include "gedconv/testing/sparse_file.h"
#include "gedconv/testing/unread_bytes.h"
#include "tools/samples/sample_family.h"
#include "tools/samples/sample_files.h"

namespace gedconv {
namespace {

namespace cl = card_layout;
using test::CardFileShape;
using test::Filler;
using test::SparseFile;

// ---------------------------------------------------------------------------
// Card files.

// A family of `people` start cards 1..people: pairs (1, 2), (3, 4), ...
// married to each other (unless not `married`: cards too small for a
// spouse slot), and each card from 5 on a child of the pair two pairs
// before it. Every link names a card of the family.
template <typename AddCard>
void addFamily(int people, int firstCard, AddCard add, bool married = true) {
  for (int i = 0; i < people; ++i) {
    const int n = firstCard + i;
    PersonCard card = personCard(i % 2 == 0 ? 1 : 2, "NAME" + std::to_string(n) + ",GIVEN\r\n");
    card.occupation = "FARMER";
    card.birth = {{5, 3, 1850 + i % 100}, "BOSTON"};
    const int partner = i % 2 == 0 ? n + 1 : n - 1;
    if (married && partner < firstCard + people) {
      card.spouses.push_back({partner, {1, 6, 1880}, "SALEM"});
    }
    if (i >= 4) {
      const int pair = firstCard + ((i - 4) / 2) * 2;
      card.parents = {{pair, 0}, {pair + 1, 0}};
    }
    card.notes = "A NOTE\n";
    add(n, std::move(card));
  }
}

struct CardCase {
  std::string label;
  CardFileShape shape;
  std::function<std::string()> bytes;  // the clean file, unread bytes still 0
  SourceFormat format;
  std::optional<int64_t> persons;
};

// A Stirpex file the structure detection reads right: its family has links
// enough for every candidate offset before the right one to fail.
CardCase stirpexCase(std::string label, int cardSize, int startOffset, int structureOffset,
                     int people, bool married = true) {
  CardFileShape shape{true, cardSize, startOffset, structureOffset};
  return {label, shape,
          [=] {
            CardFileBuilder builder =
                CardFileBuilder::stirpex(cardSize, startOffset, structureOffset);
            addFamily(
                people, 1, [&](int n, PersonCard card) { builder.person(n, card); }, married);
            return builder.bytes();
          },
          SourceFormat::kStirpex, people};
}

CardCase cognataCase(std::string label, int people) {
  return {label, CardFileShape{false, cl::kCognataCardSize, 608, 0},
          [=] {
            CardFileBuilder builder = CardFileBuilder::cognata();
            addFamily(people, 1, [&](int n, PersonCard card) { builder.person(n, card); });
            return builder.bytes();
          },
          SourceFormat::kCognata, people};
}

std::vector<CardCase> cleanCardCases() {
  std::vector<CardCase> cases = {
      // Card sizes from small to large, with the marriage area where each
      // phase of the structure detection finds it.
      // Cards too small for a spouse slot where the first candidate puts
      // it: only a file without spouse slots is read right.
      stirpexCase("Stirpex, cards of 360 bytes, area at -116", 360, 100, -116, 30, false),
      stirpexCase("Stirpex, cards of 440 bytes, area at -87", 440, 100, -87, 30),
      stirpexCase("Stirpex, cards of 512 bytes", 512, 1024, 0, 40),
      stirpexCase("Stirpex, cards of 700 bytes, area at -42", 700, 300, -42, 25),
      stirpexCase("Stirpex, cards of 1024 bytes, area at 58", 1024, 2048, 58, 16),
      stirpexCase("Stirpex, cards of 2000 bytes, area found by counting (40)", 2000, 150, 40, 40),
      stirpexCase("Stirpex, cards of 32767 bytes", 32767, 32000, 0, 6),
      stirpexCase("Stirpex, cards start as late as the header allows", 512, 32764, 0, 8),
      stirpexCase("Stirpex, one card", 512, 1024, 0, 1),
      stirpexCase("Stirpex, 150 cards (more than are looked at)", 512, 1024, -29, 150),
      // Near miss: the cards lie exactly where a Cognata file's lie.
      stirpexCase("Stirpex, cards where Cognata's lie, area at 0", 505, 608, 0, 30),
      stirpexCase("Stirpex, cards where Cognata's lie, area at -116", 505, 608, -116, 30),
      cognataCase("Cognata, one card", 1),
      cognataCase("Cognata, 30 cards", 30),
      cognataCase("Cognata, 1000 cards (all counted)", 1000),
      {"Cognata, 1001 cards (too many to count)",
       CardFileShape{false, cl::kCognataCardSize, 608, 0},
       [] {
         CardFileBuilder builder = CardFileBuilder::cognata();
         addFamily(1001, 1, [&](int n, PersonCard card) { builder.person(n, card); });
         return builder.bytes();
       },
       SourceFormat::kCognata, std::nullopt},
  };
  // The sample family, with its deleted and continuation cards.
  cases.push_back({"Stirpex sample family", CardFileShape{true, 512, 1024, 0},
                   [] { return samples::stirpexCardFile(samples::sampleFamily()); },
                   SourceFormat::kStirpex, 16});
  cases.push_back({"Cognata sample family", CardFileShape{false, 505, 608, 0},
                   [] { return samples::cognataCardFile(samples::sampleFamily()); },
                   SourceFormat::kCognata, 15});
  // A family whose cards come after deleted and continuation cards.
  cases.push_back({"Stirpex, deleted and continuation cards first",
                   CardFileShape{true, 512, 1024, 0},
                   [] {
                     CardFileBuilder builder = CardFileBuilder::stirpex(512, 1024, 0);
                     builder.deleted(1).deleted(2, 56).continuation(3, {0, "MORE NOTES"});
                     addFamily(10, 4, [&](int n, PersonCard card) { builder.person(n, card); });
                     return builder.bytes();
                   },
                   SourceFormat::kStirpex, 13});
  return cases;
}

std::string withUnreadFilled(const CardCase& c, Filler filler) {
  std::string bytes = c.bytes();
  test::fillUnreadCardBytes(bytes, c.shape, filler);
  return bytes;
}

Identification identifyBytes(std::string bytes) {
  SparseFile file = SparseFile::of(std::move(bytes));
  return identifyCardFile(file, "TEST.CRD");
}

TEST(IdentificationCorpus, CleanCardFilesAreNamedRight) {
  for (const CardCase& c : cleanCardCases()) {
    for (Filler filler : {Filler{1, 0}, Filler{7, 0}, Filler{0, ' '}, Filler{0, 0xFF}}) {
      SCOPED_TRACE(c.label + ", unread bytes " +
                   (filler.seed ? "random " + std::to_string(filler.seed)
                                : "all " + std::to_string(filler.constant)));
      const Identification result = identifyBytes(withUnreadFilled(c, filler));
      EXPECT_EQ(formatName(result.format), formatName(c.format)) << result.reason;
      EXPECT_EQ(result.persons, c.persons);
      ASSERT_TRUE(result.geometry);
      EXPECT_EQ(result.geometry->cardSize, c.shape.cardSize);
      EXPECT_EQ(result.geometry->cardsStart, c.shape.stirpex ? c.shape.startOffset : 610);
      EXPECT_EQ(result.geometry->structureOffset, c.shape.structureOffset);
    }
  }
}

// The largest files: 32767 cards. Only the first cards are described; the
// others are deleted cards (Cognata) or unused ones (Stirpex), held
// sparsely.
TEST(IdentificationCorpus, FilesOf32767CardsAreNamedRight) {
  {
    SCOPED_TRACE("Stirpex, 32767 cards of 512 bytes");
    CardFileBuilder builder = CardFileBuilder::stirpex(512, 1024, 0);
    addFamily(120, 1, [&](int n, PersonCard card) { builder.person(n, card); });
    builder.peopleCount(7935);
    std::string first = builder.bytes();
    test::fillUnreadCardBytes(first, {true, 512, 1024, 0}, Filler{3, 0});
    SparseFile file(builder.cardOffset(32768));
    file.put(0, first);
    const Identification result = identifyCardFile(file, "BIG.CRD");
    EXPECT_EQ(result.format, SourceFormat::kStirpex) << result.reason;
    EXPECT_EQ(result.persons, 7935);
    ASSERT_TRUE(result.geometry);
    EXPECT_EQ(result.geometry->cards, 32767);
  }
  {
    SCOPED_TRACE("Cognata, 32767 cards");
    CardFileBuilder builder = CardFileBuilder::cognata();
    addFamily(120, 1, [&](int n, PersonCard card) { builder.person(n, card); });
    std::string first = builder.bytes();
    test::fillUnreadCardBytes(first, {false, 505, 608, 0}, Filler{4, 0});
    SparseFile file(builder.cardOffset(32768));
    file.put(0, first);
    for (int n = 121; n <= 32767; ++n) {
      file.put(builder.cardOffset(n) + cl::kCardFlag, std::string(1, '\x10'));
    }
    const Identification result = identifyCardFile(file, "BIG.CRD");
    EXPECT_EQ(result.format, SourceFormat::kCognata) << result.reason;
    // Too many cards to count the people in a bounded read.
    EXPECT_EQ(result.persons, std::nullopt);
    ASSERT_TRUE(result.geometry);
    EXPECT_EQ(result.geometry->cards, 32767);
  }
}

// A Stirpex case whose cards and marriage area lie where a Cognata file's
// lie: a marriage area at -116 puts the link area at nameLength + 269.
bool layoutIsCognatas(const CardCase& c) {
  return c.shape.stirpex && c.shape.cardSize == cl::kCognataCardSize &&
         c.shape.startOffset + cl::kCardBaseAfterStartOffset == cl::kCognataCardBase &&
         cl::kStirpexLinkStart + c.shape.structureOffset == cl::kCognataLinkStart;
}

// The other card format of a damaged file: what it must never be named.
SourceFormat otherFormat(SourceFormat format) {
  return format == SourceFormat::kStirpex ? SourceFormat::kCognata : SourceFormat::kStirpex;
}

void expectRightOrUndecided(const Identification& result, SourceFormat right) {
  EXPECT_TRUE(result.format == right || result.format == SourceFormat::kAmbiguous ||
              result.format == SourceFormat::kUnknown)
      << formatName(result.format) << ": " << result.reason;
  EXPECT_NE(result.format, otherFormat(right)) << result.reason;
}

TEST(IdentificationCorpus, TruncatedCardFilesAreNeverTheOtherFormat) {
  for (const CardCase& c : cleanCardCases()) {
    const std::string clean = withUnreadFilled(c, Filler{5, 0});
    const size_t step = std::max<size_t>(clean.size() / 60, 1);
    for (size_t length = 0; length < clean.size(); length += step) {
      SCOPED_TRACE(c.label + ", cut to " + std::to_string(length) + " bytes");
      expectRightOrUndecided(identifyBytes(clean.substr(0, length)), c.format);
    }
  }
}

TEST(IdentificationCorpus, OverwrittenAndZeroedCardFilesAreNeverTheOtherFormat) {
  std::mt19937 random(11);
  for (const CardCase& c : cleanCardCases()) {
    const std::string clean = withUnreadFilled(c, Filler{6, 0});
    for (int round = 0; round < 200; ++round) {
      std::string damaged = clean;
      const size_t at = random() % damaged.size();
      const size_t length = std::min<size_t>(1 + random() % 2000, damaged.size() - at);
      const bool zeroed = round % 2 == 0;
      for (size_t i = at; i < at + length; ++i) {
        damaged[i] = zeroed ? '\0' : static_cast<char>(random() & 0xFF);
      }
      SCOPED_TRACE(c.label + (zeroed ? ", zeroed " : ", overwritten ") + std::to_string(length) +
                   " bytes at " + std::to_string(at));
      // A Stirpex file laid out exactly as Cognata's, whose start offset is
      // lost, is a Cognata file in every byte COGGED reads: the test below
      // shows it; it is left out here.
      if (layoutIsCognatas(c) && at < cl::kHeaderStartOffsetWidth) continue;
      expectRightOrUndecided(identifyBytes(damaged), c.format);
    }
  }
}

// The limit of what the bytes can tell: a Stirpex file whose cards and
// marriage area lie exactly where a Cognata file's lie, its header lost, is
// in every byte COGGED reads a Cognata file, and COGGED reads it as one.
TEST(IdentificationCorpus, AStirpexFileLaidOutAsCognatasWithoutItsHeaderReadsAsCognata) {
  CardCase c = stirpexCase("near miss", 505, 608, -116, 30);
  ASSERT_TRUE(layoutIsCognatas(c));
  std::string bytes = withUnreadFilled(c, Filler{10, 0});
  std::fill(bytes.begin(), bytes.begin() + 610, '\0');
  const Identification result = identifyBytes(bytes);
  EXPECT_EQ(result.format, SourceFormat::kCognata) << result.reason;
}

// The near miss whose header is lost: its cards still lie where Cognata's
// would, but its links, read where Cognata's lie, lead nowhere.
TEST(IdentificationCorpus, ANearMissWithoutItsHeaderIsNotCognata) {
  CardCase c = stirpexCase("near miss", 505, 608, 0, 30);
  std::string bytes = withUnreadFilled(c, Filler{8, 0});
  std::fill(bytes.begin(), bytes.begin() + cl::kHeaderSize, '\0');
  const Identification result = identifyBytes(bytes);
  EXPECT_EQ(result.format, SourceFormat::kUnknown) << result.reason;
}

// The near miss whose marriage area lies where Cognata's does, its people
// count lost: the header still says Stirpex, the cards read as Cognata's.
TEST(IdentificationCorpus, ANearMissWhoseCardsNoLongerFitItsHeaderIsAmbiguous) {
  CardCase c = stirpexCase("near miss", 505, 608, -116, 30);
  std::string bytes = withUnreadFilled(c, Filler{9, 0});
  bytes[608] = '\0';
  bytes[609] = '\0';
  const Identification result = identifyBytes(bytes);
  EXPECT_EQ(result.format, SourceFormat::kAmbiguous) << result.reason;
  EXPECT_NE(result.reason.find("the header puts the cards where a Cognata file's lie"),
            std::string::npos)
      << result.reason;
}

// A file made to be whole as both: the Cognata cards that are looked at,
// and a Stirpex header whose cards of 32767 bytes lie after them, its people
// count in bytes that no Cognata card reads. Neither reading can be
// preferred.
TEST(IdentificationCorpus, AFileThatIsWholeAsBothIsAmbiguous) {
  CardFileBuilder cognata = CardFileBuilder::cognata();
  addFamily(kSampledCards, 1, [&](int n, PersonCard card) { cognata.person(n, card); });
  CardFileBuilder stirpex = CardFileBuilder::stirpex(32767, 20000, 0);
  addFamily(3, 1, [&](int n, PersonCard card) { stirpex.person(n, card); });
  std::string bytes = stirpex.bytes();
  const std::string cards = cognata.bytes();
  ASSERT_LT(cards.size(), static_cast<size_t>(stirpex.cardOffset(1)));
  const size_t first = static_cast<size_t>(cognata.cardOffset(1));
  bytes.replace(first, cards.size() - first, cards.substr(first));
  bytes[20000] = 3;  // the people count, in an unread part of a Cognata card

  const Identification result = identifyBytes(bytes);
  EXPECT_EQ(result.format, SourceFormat::kAmbiguous) << result.reason;
  EXPECT_EQ(result.persons, std::nullopt);
  EXPECT_NE(result.reason.find("as Stirpex: "), std::string::npos) << result.reason;
  EXPECT_NE(result.reason.find("; as Cognata: "), std::string::npos) << result.reason;
}

// ---------------------------------------------------------------------------
// Arbolix sets.

struct SetBytes {
  std::string persfile;
  std::string marrfile;
  std::string mindex;
  std::string pcindex;
};

// `persons` persons, paired into marriages as far as `marriages` goes, each
// child of the marriage two pairs before; unread bytes hold `unused`.
SetBytes arbolixSet(int persons, int marriages, char unused) {
  SetBytes set;
  std::vector<IndexPair> marriageIndex;
  std::vector<IndexPair> parentChildIndex;
  for (int p = 1; p <= persons; ++p) {
    ArbolixPerson person;
    person.number = p;
    person.surname = "NAME" + std::to_string(p);
    person.givenNames = "Given";
    person.sex = p % 2 == 1 ? "M" : "F";
    person.birth = {"03 Jun 1880", "Boston", "", ""};
    set.persfile += encodePersonRecord(person, unused);
  }
  for (int m = 1; m <= marriages && 2 * m <= persons; ++m) {
    ArbolixMarriage marriage;
    marriage.husband = 2 * m - 1;
    marriage.wife = 2 * m;
    marriage.marriage = {"01 Jan 1900", "Salem", "", ""};
    set.marrfile += encodeMarriageRecord(marriage, unused);
    marriageIndex.push_back({2 * m - 1, m});
    marriageIndex.push_back({2 * m, m});
  }
  for (int c = 5; c <= persons; ++c) {
    const int m = (c - 3) / 2;
    if (m <= marriages) {
      parentChildIndex.push_back({2 * m - 1, c});
      parentChildIndex.push_back({2 * m, c});
    }
  }
  set.mindex = encodeIndex(marriageIndex);
  set.pcindex = encodeIndex(parentChildIndex);
  return set;
}

Identification identifySet(const SetBytes& set) {
  ArbolixInputs inputs{std::make_unique<SparseFile>(SparseFile::of(set.persfile)),
                       std::make_unique<SparseFile>(SparseFile::of(set.marrfile)),
                       std::make_unique<SparseFile>(SparseFile::of(set.mindex)),
                       std::make_unique<SparseFile>(SparseFile::of(set.pcindex))};
  return identifyArbolixSet("SET", {"SET/PERSFILE", "SET/MARRFILE", "SET/MINDEX", "SET/PCINDEX"},
                            std::move(inputs));
}

struct SetCase {
  std::string label;
  SetBytes set;
  int64_t persons;
  int64_t families;
};

std::vector<SetCase> cleanSetCases() {
  const ArbolixFiles sample = samples::arbolixFiles(samples::sampleFamily());
  return {
      {"one person, no marriage", arbolixSet(1, 0, '\xA7'), 1, 0},
      {"a small family", arbolixSet(12, 4, '\x55'), 12, 4},
      {"unread bytes blank", arbolixSet(30, 10, ' '), 30, 10},
      {"at the limits: 4000 persons, 1500 marriages", arbolixSet(4000, 1500, '\x9C'), 4000, 1500},
      {"the sample family",
       {sample.persfile, sample.marrfile, sample.mindex, sample.pcindex},
       15,
       5},
  };
}

TEST(IdentificationCorpus, CleanArbolixSetsAreNamedRight) {
  for (const SetCase& c : cleanSetCases()) {
    SCOPED_TRACE(c.label);
    const Identification result = identifySet(c.set);
    EXPECT_EQ(result.format, SourceFormat::kArbolix) << result.reason;
    EXPECT_EQ(result.persons, c.persons);
    EXPECT_EQ(result.families, c.families);
    EXPECT_EQ(result.path, "SET");
  }
}

TEST(IdentificationCorpus, DamagedArbolixSetsAreArbolixOrUnknown) {
  std::mt19937 random(13);
  const SetBytes clean = arbolixSet(40, 15, '\x33');
  struct Damage {
    std::string label;
    std::function<void(SetBytes&)> apply;
  };
  std::vector<Damage> damages = {
      {"PERSFILE empty", [](SetBytes& s) { s.persfile.clear(); }},
      {"PERSFILE cut in its first record", [](SetBytes& s) { s.persfile.resize(3); }},
      {"MINDEX not a number", [](SetBytes& s) { s.mindex = "x,y\r\n"; }},
      {"PCINDEX ends before its pairs", [](SetBytes& s) { s.pcindex = "50\r\n1,5\r\n"; }},
      {"PCINDEX empty", [](SetBytes& s) { s.pcindex.clear(); }},
      {"MINDEX of random bytes",
       [&](SetBytes& s) {
         for (char& c : s.mindex) c = static_cast<char>(random() & 0xFF);
       }},
      {"PERSFILE zeroed", [](SetBytes& s) { std::fill(s.persfile.begin(), s.persfile.end(), 0); }},
      {"PERSFILE of random bytes",
       [&](SetBytes& s) {
         for (char& c : s.persfile) c = static_cast<char>(random() & 0xFF);
       }},
      {"MARRFILE of random bytes",
       [&](SetBytes& s) {
         for (char& c : s.marrfile) c = static_cast<char>(random() & 0xFF);
       }},
  };
  for (int round = 0; round < 20; ++round) {
    damages.push_back({"PERSFILE overwritten in places " + std::to_string(round), [&](SetBytes& s) {
                         for (int k = 0; k < 8; ++k) {
                           s.persfile[random() % s.persfile.size()] =
                               static_cast<char>(random() & 0xFF);
                         }
                       }});
  }
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.label);
    SetBytes damaged = clean;
    damage.apply(damaged);
    const Identification result = identifySet(damaged);
    EXPECT_TRUE(result.format == SourceFormat::kArbolix || result.format == SourceFormat::kUnknown)
        << formatName(result.format);
  }
}

// ---------------------------------------------------------------------------
// Bounded reads.

// An input file that counts the bytes read from it into `*bytesRead`.
class CountedFile : public InputFile {
 public:
  CountedFile(SparseFile file, int64_t* bytesRead) : file_(std::move(file)), read_(bytesRead) {}
  int64_t length() override { return file_.length(); }
  void readAt(int64_t offset, std::span<uint8_t> out) override {
    *read_ += static_cast<int64_t>(out.size());
    file_.readAt(offset, out);
  }

 private:
  SparseFile file_;
  int64_t* read_;
};

// However large a file, what is read of it stays within a few megabytes:
// the Stirpex detection's hundred cards of at most 32767 bytes.
TEST(IdentificationCorpus, ReadsABoundedPartOfEvenTheLargestFiles) {
  constexpr int64_t kMostRead = 8 << 20;
  CardFileBuilder stirpex = CardFileBuilder::stirpex(32767, 1024, 0);
  addFamily(120, 1, [&](int n, PersonCard card) { stirpex.person(n, card); });
  stirpex.peopleCount(7935);
  SparseFile stirpexFile(stirpex.cardOffset(32768));  // a gigabyte
  stirpexFile.put(0, stirpex.bytes());
  CardFileBuilder cognata = CardFileBuilder::cognata();
  addFamily(120, 1, [&](int n, PersonCard card) { cognata.person(n, card); });
  SparseFile cognataFile(cognata.cardOffset(32768));
  cognataFile.put(0, cognata.bytes());
  struct Case {
    const char* label;
    SparseFile file;
    SourceFormat format;
  };
  Case cases[] = {
      {"Stirpex, 32767 cards of 32767 bytes", std::move(stirpexFile), SourceFormat::kStirpex},
      {"Cognata, 32767 cards", std::move(cognataFile), SourceFormat::kCognata},
      {"a gigabyte of zero bytes", SparseFile(int64_t{1} << 30), SourceFormat::kUnknown},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.label);
    int64_t read = 0;
    CountedFile file(std::move(c.file), &read);
    EXPECT_EQ(identifyCardFile(file, "BIG.CRD").format, c.format);
    EXPECT_LE(read, kMostRead);
  }

  // An Arbolix set of 100000 person records: the records up to one past
  // the limit are counted, no more.
  const SetBytes small = arbolixSet(10, 3, ' ');
  SparseFile persfile(256 * 100000);
  persfile.put(0, small.persfile);
  int64_t read = 0;
  ArbolixInputs inputs{std::make_unique<CountedFile>(std::move(persfile), &read),
                       std::make_unique<SparseFile>(SparseFile::of(small.marrfile)),
                       std::make_unique<SparseFile>(SparseFile::of(small.mindex)),
                       std::make_unique<SparseFile>(SparseFile::of(small.pcindex))};
  const Identification set = identifyArbolixSet("SET", {"P", "M", "MI", "PC"}, std::move(inputs));
  EXPECT_EQ(set.format, SourceFormat::kArbolix) << set.reason;
  EXPECT_LE(read, kMostRead);
}

// ---------------------------------------------------------------------------
// Files of no genealogy program, and the card formats' files read as sets.

std::string randomBytes(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

std::string repeated(const std::string& text, size_t size) {
  std::string bytes;
  while (bytes.size() < size) bytes += text;
  return bytes;
}

TEST(IdentificationCorpus, OtherFilesAreUnknown) {
  // A zip archive: a local file header, its data, the central directory.
  std::string zip = std::string("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10) + randomBytes(3000, 21) +
                    std::string("PK\x01\x02", 4) + randomBytes(60, 22) +
                    std::string("PK\x05\x06", 4) + std::string(18, '\0');
  const std::vector<std::pair<std::string, std::string>> files = {
      {"empty", ""},
      {"one byte", "\x01"},
      {"a GEDCOM file", repeated("0 @I1@ INDI\r\n1 NAME Johann /Mueller/\r\n1 SEX M\r\n", 9000)},
      {"a text", repeated("The Mueller family lived in Guetersloh for four generations. ", 5000)},
      {"an archive", zip},
      {"random bytes, 100", randomBytes(100, 1)},
      {"random bytes, 1116", randomBytes(1116, 2)},
      {"random bytes, 50000", randomBytes(50000, 3)},
      {"random bytes, 1 MB", randomBytes(1 << 20, 4)},
      {"a photo", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11) + randomBytes(40000, 5)},
      {"zero bytes, 20000", std::string(20000, '\0')},
      {"blanks, 20000", std::string(20000, ' ')},
  };
  for (const auto& [label, bytes] : files) {
    SCOPED_TRACE(label);
    const Identification result = identifyBytes(bytes);
    EXPECT_EQ(result.format, SourceFormat::kUnknown) << result.reason;
    EXPECT_EQ(result.persons, std::nullopt);
  }
}

TEST(IdentificationCorpus, FilesUnderTheArbolixNamesThatHoldSomethingElseAreUnknown) {
  const std::string text = repeated("0 HEAD\r\n", 800);
  const SetBytes sets[] = {
      {text, text, text, text},
      {randomBytes(4096, 1), randomBytes(640, 2), "2\r\n1,1\r\n2,1\r\n", "0\r\n"},
      {"", "", "0\r\n", "0\r\n"},
  };
  for (const SetBytes& set : sets) {
    const Identification result = identifySet(set);
    EXPECT_EQ(result.format, SourceFormat::kUnknown) << result.reason;
  }
}

}  // namespace
}  // namespace gedconv
