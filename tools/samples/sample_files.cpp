/*
 * Turns one family description into the bytes of three old file formats and works out what a
 * converted file should hold. Both card formats share one encoder, which walks the persons in
 * order, fills a card for each and hands it to a builder; only the builder and the offset where
 * the links start differ. The Arbolix path fills a set of records and two index lists instead,
 * then encodes the set in one call. The expected counts come from the description, not from the
 * encoded bytes. Each file's bytes are complete before that file is opened, so a family that
 * cannot be encoded leaves no half-written file.
 */
#include "tools/samples/sample_files.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "cardconv/card_layout.h"
#include "cardconv/testing/card_encoder.h"

namespace gedconv::samples {

namespace cl = card_layout;

namespace {

// The Stirpex layout of the samples: the card size and start offset of the
// files the converters' tests use, and a marriage area in its usual place.
constexpr int kStirpexStartOffset = 1024;

// Indexed by month - 1, so a month must be known to lie in 1 to 12 before it is used here.
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

CardDate cardDate(const SampleDate& date) { return {date.day, date.month, date.year}; }

// The country is dropped: town "Ulm" and region "Baden" give "Ulm, Baden" whatever the country.
std::string cardPlace(const SamplePlace& place) {
  if (place.empty()) return "";
  return place.region.empty() ? place.town : place.town + ", " + place.region;
}

CardEvent cardEvent(const SampleEvent& event) {
  return {cardDate(event.date), cardPlace(event.place)};
}

// The card programs keep the name as "surname,given names" followed by two
// bytes that are not part of it; the converters drop the last two
// characters of the name text.
std::string cardName(const SamplePerson& person) {
  return person.surname + "," + person.givenNames + "\r\n";
}

int cardFlag(Sex sex) {
  switch (sex) {
    case Sex::kMale:
      return cl::kSexMale;
    case Sex::kFemale:
      return cl::kSexFemale;
    case Sex::kNotRecorded:
      break;
  }
  return 0;
}

// The card converters number a couple's marriage when a card first names
// it: cards in order, a card's spouse slots before its parents. The sample
// family's list must follow that order, or the three GEDCOM files would
// disagree on the family numbers.
void checkMarriageOrder(const SampleFamily& family) {
  // Marriage numbers in the order the cards first name them. A marriage comes up again on the
  // cards of the other partner and of the children, so only its first mention is kept.
  std::vector<int> order;
  auto mention = [&](int m) {
    if (std::find(order.begin(), order.end(), m) == order.end()) order.push_back(m);
  };
  for (const SamplePerson& p : family.persons) {
    for (int m : family.marriagesOf(p.number)) mention(m);
    if (p.parents != 0) mention(p.parents);
  }
  for (size_t i = 0; i < order.size(); ++i) {
    // Element i must be marriage i + 1. If the first marriage named is number 2, the error says
    // that marriage 2 comes before marriage 1.
    if (order[i] != static_cast<int>(i) + 1) {
      throw std::logic_error("the cards name marriage " + std::to_string(order[i]) +
                             " before marriage " + std::to_string(i + 1));
    }
  }
}

// Length in bytes of the longest line without its line feed; the last line counts even if no line
// feed ends it. "ab", a line feed and "cdef" give 4, empty notes 0.
size_t longestNoteLine(const std::string& notes) {
  size_t longest = 0;
  size_t start = 0;
  while (start < notes.size()) {
    size_t end = notes.find('\n', start);
    if (end == std::string::npos) end = notes.size();
    longest = std::max(longest, end - start);
    start = end + 1;
  }
  return longest;
}

// The note lines that are not blank: each becomes one NOTE line.
int noteLineCount(const std::string& notes) {
  int count = 0;
  size_t start = 0;
  while (start < notes.size()) {
    size_t end = notes.find('\n', start);
    if (end == std::string::npos) end = notes.size();
    // On a line of spaces the search stops at the line feed, which is `end`, or at a later
    // character, or gives npos at the end of the text; none of these is below `end`, so the line
    // is not counted.
    if (notes.find_first_not_of(' ', start) < end) ++count;
    start = end + 1;
  }
  return count;
}

// `linkStart` must belong to the same layout as `builder`, because the room left for the name and
// the notes is worked out from it.
std::string encodeCards(const SampleFamily& family, CardFileBuilder builder, int linkStart) {
  checkMarriageOrder(family);
  const int cardSize = builder.cardSize();
  int nextFreeCard = family.highestNumber() + 1;
  std::array<int, 6> eventCounts{};  // births, deaths, burials, marriages
  for (const SamplePerson& p : family.persons) {
    if (!family.longNoteLines && longestNoteLine(p.notes) > cl::kNoteLineWidth) {
      throw std::logic_error("a note line of " + p.givenNames + " is too long for one NOTE line");
    }
    PersonCard card;
    card.flag = cardFlag(p.sex);
    card.name = cardName(p);
    card.occupation = p.occupation;
    card.birth = cardEvent(p.birth);
    card.death = cardEvent(p.death);
    card.burial = cardEvent(p.burial);
    // An event counts when it has a date or a place; the bool adds 1 or 0.
    eventCounts[0] += !p.birth.empty();
    eventCounts[1] += !p.death.empty();
    eventCounts[2] += !p.burial.empty();
    for (int m : family.marriagesOf(p.number)) {
      const SampleMarriage& marriage = family.marriages[static_cast<size_t>(m) - 1];
      // The partner who is not this person. Where none is recorded this is 0, and the slot is
      // still filled, which keeps the wedding's date and place on the card.
      int spouse = marriage.husband == p.number ? marriage.wife : marriage.husband;
      card.spouses.push_back(
          {spouse, cardDate(marriage.wedding.date), cardPlace(marriage.wedding.place)});
    }
    if (p.parents != 0) {
      const SampleMarriage& parents = family.marriages[static_cast<size_t>(p.parents) - 1];
      // Unlike a missing spouse, a missing parent gets no entry, so it takes no room in the sum of
      // the links below.
      if (parents.husband != 0) card.parents.push_back({parents.husband});
      if (parents.wife != 0) card.parents.push_back({parents.wife});
    }
    card.children = family.childrenOfPerson(p.number);

    // The notes fill the rest of the card, then continuation cards. A name
    // longer than the card holds beside the links keeps what fits, its line
    // end included.
    const int links = linkStart + cl::kSpouseSlotSize * int(card.spouses.size()) +
                      cl::kEntrySize * int(card.parents.size() + card.children.size());
    // With a card of 512 bytes and 480 bytes of links, a name text over 33 bytes is cut to 31 and
    // its line end put back. That makes nameLength 32 and noteStart 512: the card is exactly full
    // and all notes go to continuation cards.
    if (static_cast<int>(card.name.size()) - 1 + links > cardSize && cardSize > links + 3) {
      card.name = card.name.substr(0, static_cast<size_t>(cardSize - links - 1)) + "\r\n";
    }
    int nameLength = static_cast<int>(card.name.size()) - 1;
    int noteStart = nameLength + links;
    // A cut name always fits, so this is reached only when the links leave three bytes or fewer.
    // It also keeps the subtraction below from going negative before it becomes a size_t.
    if (noteStart > cardSize)
      throw std::logic_error("the links of " + p.givenNames + " do not fit on a card");
    size_t room = static_cast<size_t>(cardSize - noteStart);
    card.notes = p.notes.substr(0, room);
    std::vector<std::string> rest;
    const size_t continuationRoom = static_cast<size_t>(cardSize - cl::kContinuationNotes);
    // The pieces are cut by bytes, not at line ends. Notes of 1200 bytes with a room of 100 and a
    // continuation room of 500 leave pieces of 500, 500 and 100; notes that fit leave `rest`
    // empty.
    for (size_t at = room; at < p.notes.size(); at += continuationRoom) {
      rest.push_back(p.notes.substr(at, continuationRoom));
    }
    // Must come before the loop below moves nextFreeCard on: this is the number the first piece
    // will get.
    if (!rest.empty()) card.continuation = nextFreeCard;
    builder.person(p.number, card);
    for (size_t i = 0; i < rest.size(); ++i) {
      int number = nextFreeCard++;
      // Each card names the next and the last names 0. With 41 free and three pieces, 41 points to
      // 42, 42 to 43 and 43 to 0; the next person with long notes starts at 44.
      builder.continuation(number, {i + 1 < rest.size() ? number + 1 : 0, rest[i]});
    }
  }
  // Counted from the list of marriages, since the loop over the persons meets a wedding once for
  // each partner.
  for (const SampleMarriage& m : family.marriages) eventCounts[3] += !m.wedding.empty();
  for (int n : family.removed) builder.deleted(n);
  builder.eventCounts(eventCounts);
  // The highest number, not the number of persons: gaps in the numbering are included,
  // continuation cards are not.
  builder.peopleCount(family.highestNumber());
  return builder.bytes();
}

std::string arbolixDate(const SampleDate& date) {
  if (date.empty()) return "";
  // Month 0 would read before the start of kMonths. A family with such dates has to bring its own
  // arbolixDate function.
  if (date.month < 1 || date.month > 12) {
    throw std::logic_error("a date without a month needs its Arbolix text");
  }
  char text[16];
  // Day 5, month 3, year 1850 gives "05 Mar 1850".
  std::snprintf(text, sizeof text, "%02d %s %04d", date.day, kMonths[date.month - 1], date.year);
  return text;
}

ArbolixEvent arbolixEvent(const SampleFamily& family, const SampleEvent& event) {
  // The family's own function is not called for an empty date; that goes to the default, which
  // returns an empty text.
  std::string date = family.arbolixDate && !event.date.empty() ? family.arbolixDate(event.date)
                                                               : arbolixDate(event.date);
  return {date, event.place.town, event.place.region, event.place.country};
}

std::string arbolixSex(Sex sex) {
  switch (sex) {
    case Sex::kMale:
      return "M";
    case Sex::kFemale:
      return "F";
    case Sex::kNotRecorded:
      break;
  }
  return " ";
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a full disk may show only here and the test must follow it. A
  // failed open sets the stream's error state too and ends in the same throw.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

std::string stirpexCardFile(const SampleFamily& family) {
  return encodeCards(family, CardFileBuilder::stirpex(family.stirpexCardSize, kStirpexStartOffset),
                     cl::kStirpexLinkStart);
}

std::string cognataCardFile(const SampleFamily& family) {
  return encodeCards(family, CardFileBuilder::cognata(), cl::kCognataLinkStart);
}

ArbolixFiles arbolixFiles(const SampleFamily& family) {
  ArbolixSet set;
  set.persons.resize(static_cast<size_t>(family.highestNumber()));  // deleted records: number 0
  for (const SamplePerson& p : family.persons) {
    // The place in the list follows from the number: person 7 goes to element 6. A number no
    // person has keeps its default record, so the records after it do not shift.
    ArbolixPerson& record = set.persons[static_cast<size_t>(p.number) - 1];
    record.number = p.number;
    record.surname = p.surname;
    record.givenNames = p.givenNames;
    record.sex = arbolixSex(p.sex);
    record.birth = arbolixEvent(family, p.birth);
    record.death = arbolixEvent(family, p.death);
    record.burial = arbolixEvent(family, p.burial);
  }
  for (const SampleMarriage& m : family.marriages) {
    // Added in list order, so that marriage m is the m-th record, the number the index entries
    // below use.
    set.marriages.push_back(
        {1, double(m.husband), double(m.wife), arbolixEvent(family, m.wedding)});
  }
  // Arbolix files each person's marriages, and each parent's children in
  // the order its DESCEND routine shows them: by birth.
  for (const SamplePerson& p : family.persons) {
    // A marriage of two recorded partners is entered once under each, and so is a child under each
    // of its parents below.
    for (int m : family.marriagesOf(p.number)) set.marriageIndex.push_back({p.number, m});
  }
  for (const SamplePerson& p : family.persons) {
    for (int child : family.childrenOfPerson(p.number)) {
      set.parentChildIndex.push_back({p.number, child});
    }
  }
  return encodeArbolixSet(set);
}

std::map<std::string, int> expectedCounts(const SampleFamily& family, const std::string& format) {
  bool cards = format == "stirpex" || format == "cognata";
  if (!cards && format != "arbolix") throw std::invalid_argument("no sample format " + format);
  // Each kind starts at 0, so that one that does not occur is still reported. "Occupation" is
  // added for the card formats only.
  std::map<std::string, int> counts{{"people", int(family.persons.size())},
                                    {"families", int(family.marriages.size())},
                                    {"children", 0},
                                    {"notes", 0},
                                    {"unknown-sex", 0},
                                    {"Birth", 0},
                                    {"Death", 0},
                                    {"Burial", 0},
                                    {"Marriage", 0}};
  if (cards) counts["Occupation"] = 0;
  for (const SamplePerson& p : family.persons) {
    counts["Birth"] += !p.birth.empty();
    counts["Death"] += !p.death.empty();
    counts["Burial"] += !p.burial.empty();
    // One link per child, however many of its parents are recorded.
    counts["children"] += p.parents != 0;
    counts["unknown-sex"] += p.sex == Sex::kNotRecorded;
    if (cards) counts["Occupation"] += !p.occupation.empty();
    // noteLineCount takes a line as one NOTE line whatever its length, so this figure holds only
    // for a family without longNoteLines.
    if (cards) counts["notes"] += noteLineCount(p.notes);
  }
  for (const SampleMarriage& m : family.marriages) counts["Marriage"] += !m.wedding.empty();
  return counts;
}

void writeSamples(const SampleFamily& family, const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  // An ofstream does not create folders, so they must exist before the first write; the names in
  // kFormats have to match the paths below.
  for (const char* format : kFormats) fs::create_directories(folder / format);
  writeFile(folder / "stirpex" / "MUELLER.CRD", stirpexCardFile(family));
  writeFile(folder / "cognata" / "MUELLER.CRD", cognataCardFile(family));
  ArbolixFiles files = arbolixFiles(family);
  writeFile(folder / "arbolix" / "PERSFILE", files.persfile);
  writeFile(folder / "arbolix" / "MARRFILE", files.marrfile);
  writeFile(folder / "arbolix" / "MINDEX", files.mindex);
  writeFile(folder / "arbolix" / "PCINDEX", files.pcindex);
}

}  // namespace gedconv::samples
