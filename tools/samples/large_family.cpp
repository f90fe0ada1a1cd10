#include "tools/samples/large_family.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace gedconv::samples {

namespace {

constexpr int kFoundingCouples = 400;
constexpr int kChildrenOfFounders = 3;
constexpr int kChildrenOfTheirChildren = 2;

const char* const kSurnames[] = {"M\x81ller", "Schr\224der", "Weber", "B\204cker",
                                 "Hoffmann",  "Wei\xE1",     "Koch",  "Kr\x84mer"};
const char* const kMaleNames[] = {"Johann", "J\x81rgen", "Karl", "Friedrich", "J\x94rg"};
const char* const kFemaleNames[] = {"Anna", "K\x84the", "Maria", "Elisabeth", "Gr\204te"};
const char* const kTowns[] = {"K\x94ln", "D\x81sseldorf", "Bremen", "M\x81nchen", "Essen"};

// A word of a note: varied lengths, so that long lines are cut by the
// converters now in a word and now at a blank.
const char* const kWords[] = {"the",    "family", "lived",   "in",          "K\x94ln",
                              "until",  "1871",   "when",    "Gr\201\341e", "came",
                              "from",   "Bremen", "and",     "the",         "children",
                              "worked", "as",     "weavers", "a",           "farm"};

// A line of about `length` bytes of words.
std::string noteLine(int seed, int length) {
  std::string line;
  for (int i = 0; static_cast<int>(line.size()) < length; ++i) {
    if (!line.empty()) line += ' ';
    line += kWords[(seed + i * 7) % std::size(kWords)];
  }
  return line;
}

// A line of about 200 bytes, mostly one-letter words, shifted by `n` so that
// the cuts at every 78 bytes fall now on a letter and now on a blank.
std::string oneLetterWords(int n) {
  static const char* const kShort[] = {"a", "I", "o", "\x84", "x", "be", "a", "u"};
  std::string line(static_cast<size_t>(n % 5), 'w');
  for (int i = 0; line.size() < 200; ++i) {
    if (!line.empty()) line += ' ';
    line += kShort[(n + i) % std::size(kShort)];
  }
  return line;
}

// The notes of person `n`: none for some, a pointer-like text for some, and
// otherwise lines short and long, "@" at the start, in the middle and at
// the end, and now and then a control byte the card keeps as text (20).
std::string notesOf(int n) {
  switch (n % 10) {
    case 0:
      return "";
    case 1:
      return "@ FAMILY CO. OF @";
    default:
      break;
  }
  std::string notes;
  notes += noteLine(n, 20 + n % 50) + "\n";        // a short line
  notes += noteLine(n + 3, 150 + n % 130) + "\n";  // cut into two or three pieces
  if (n % 3 == 0) notes += "@ the start of a line\n";
  if (n % 3 == 1) notes += "mail: hans@example.org\n";
  if (n % 3 == 2) notes += "a line that ends in @\n";
  if (n % 7 == 0) notes += "a \x14 control byte and two @@ signs\n";
  // Lines whose first word has the shape of a pointer or of an escape, and
  // such shapes inside a line.
  switch (n % 6) {
    case 0:
      notes += "@I" + std::to_string(n) + "@ looks like a pointer\n";
      break;
    case 1:
      notes += "@#DGREGORIAN@ " + std::to_string(1700 + n % 200) + " was the year\n";
      break;
    case 2:
      notes += "see @I5@ and @F2@ inside a line\n";
      break;
    case 3:
      notes += "@@ two at the start\n";
      break;
    default:
      break;
  }
  // One-letter words where the converters cut the line into pieces.
  if (n % 4 == 0) notes += oneLetterWords(n) + "\n";
  notes += noteLine(n + 5, 60 + n % 90);  // the last line without its line feed
  return notes;
}

// Every date form the cards hold: day, month and year; day 0; day and
// month 0; a day without a month; a day its month does not have; a year
// below 1000.
SampleDate dateOf(int n, int baseYear) {
  int year = baseYear + n % 40;
  int month = n % 12 + 1;
  int day = n % 28 + 1;
  switch (n % 9) {
    case 0:
      return {0, month, year};
    case 1:
      return {0, 0, year};
    case 2:
      return {day, 0, year};
    case 3:
      return {30, 2, year};
    case 4:
      return {day, month, 850 + n % 100};
    default:
      return {day, month, year};
  }
}

// The same dates as the Arbolix user typed them, in every form found in
// such files: blanks around, lower case, a qualifier, a text that is no
// date.
std::string arbolixDateOf(const SampleDate& date) {
  static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  std::string year = std::to_string(date.year);
  if (date.month == 0) return date.day == 0 ? year : "ABT " + year;
  std::string month = kMonths[date.month - 1];
  if (date.day == 0) return month + " " + year;
  if (date.day > 28 && date.month == 2) return "unknown";
  std::string day = std::to_string(date.day);
  if (date.year < 1000) return " " + day + " " + month + " " + year;
  if (date.day % 3 == 0) {
    for (char& c : month) c = static_cast<char>(c - 'A' + 'a');
  }
  return day + " " + month + " " + year;
}

SamplePlace placeOf(int n) {
  if (n % 13 == 0) return {"@ HOME @", "", ""};
  return {kTowns[n % std::size(kTowns)], "Rheinland", ""};
}

SamplePerson personOf(int number, Sex sex, int parents, int baseYear) {
  SamplePerson p;
  p.number = number;
  p.sex = sex;
  p.surname = kSurnames[number % std::size(kSurnames)];
  p.givenNames = sex == Sex::kMale ? kMaleNames[number % std::size(kMaleNames)]
                                   : kFemaleNames[number % std::size(kFemaleNames)];
  // Now and then given names longer than a line of GEDCOM holds, with the
  // surname (on a Stirpex card: the Cognata card and the Arbolix field cut
  // them).
  if (number % 97 == 3) {
    std::string names = p.givenNames;
    for (size_t i = 0; names.size() < 240; ++i) {
      names += std::string(" ") + kFemaleNames[i % std::size(kFemaleNames)];
    }
    p.givenNames = names;
  }
  p.occupation = number % 17 == 0 ? "@ FAMILY CO. OF @" : "Weber";
  p.birth = {dateOf(number, baseYear), placeOf(number)};
  if (number % 4 == 0) p.death = {dateOf(number + 1, baseYear + 60), placeOf(number + 1)};
  if (number % 8 == 0) p.burial = {dateOf(number + 2, baseYear + 60), {}};
  p.notes = notesOf(number);
  p.parents = parents;
  return p;
}

// Numbers the marriages in the order in which the cards first name them,
// as the card converters do (sample_files.h).
void numberMarriagesByTheCards(SampleFamily& family) {
  std::vector<int> order;  // old numbers in the order of first mention
  std::vector<bool> seen(family.marriages.size() + 1, false);
  std::vector<std::vector<int>> byPerson(static_cast<size_t>(family.highestNumber()) + 1);
  for (size_t i = 0; i < family.marriages.size(); ++i) {
    byPerson[static_cast<size_t>(family.marriages[i].husband)].push_back(int(i) + 1);
    byPerson[static_cast<size_t>(family.marriages[i].wife)].push_back(int(i) + 1);
  }
  auto mention = [&](int m) {
    if (!seen[static_cast<size_t>(m)]) order.push_back(m);
    seen[static_cast<size_t>(m)] = true;
  };
  for (const SamplePerson& p : family.persons) {
    for (int m : byPerson[static_cast<size_t>(p.number)]) mention(m);
    if (p.parents != 0) mention(p.parents);
  }
  std::vector<int> newNumber(family.marriages.size() + 1, 0);
  std::vector<SampleMarriage> renumbered;
  for (int old : order) {
    renumbered.push_back(family.marriages[static_cast<size_t>(old) - 1]);
    newNumber[static_cast<size_t>(old)] = static_cast<int>(renumbered.size());
  }
  family.marriages = std::move(renumbered);
  for (SamplePerson& p : family.persons) {
    if (p.parents != 0) p.parents = newNumber[static_cast<size_t>(p.parents)];
  }
}

SampleFamily buildLargeFamily() {
  SampleFamily family;
  family.longNoteLines = true;
  // Cards of 1 KiB hold a name of 255 bytes beside its links.
  family.stirpexCardSize = 1024;
  family.arbolixDate = arbolixDateOf;
  int next = 1;
  auto addCouple = [&](int baseYear, int husband, int wife) {
    SampleMarriage m;
    m.husband = husband;
    m.wife = wife;
    m.wedding = {dateOf(husband + 3, baseYear + 20), placeOf(husband)};
    family.marriages.push_back(m);
  };
  // The founders: couples on consecutive numbers.
  for (int i = 0; i < kFoundingCouples; ++i) {
    int husband = next++;
    int wife = next++;
    family.persons.push_back(personOf(husband, Sex::kMale, 0, 1750));
    family.persons.push_back(personOf(wife, Sex::kFemale, 0, 1752));
    addCouple(1750, husband, wife);
  }
  // Their children; a son of one couple marries a daughter of the next.
  std::vector<int> sons, daughters;
  for (int m = 1; m <= kFoundingCouples; ++m) {
    for (int k = 0; k < kChildrenOfFounders; ++k) {
      Sex sex = k == 0 ? Sex::kMale : k == 1 ? Sex::kFemale : Sex::kNotRecorded;
      int number = next++;
      family.persons.push_back(personOf(number, sex, m, 1780));
      if (sex == Sex::kMale) sons.push_back(number);
      if (sex == Sex::kFemale) daughters.push_back(number);
    }
  }
  size_t firstSecondGeneration = family.marriages.size() + 1;
  for (size_t i = 0; i < sons.size(); ++i) {
    addCouple(1780, sons[i], daughters[(i + 1) % daughters.size()]);
  }
  // And their grandchildren.
  for (size_t m = firstSecondGeneration; m <= family.marriages.size(); ++m) {
    for (int k = 0; k < kChildrenOfTheirChildren; ++k) {
      int number = next++;
      family.persons.push_back(
          personOf(number, k == 0 ? Sex::kFemale : Sex::kMale, static_cast<int>(m), 1810));
    }
  }
  numberMarriagesByTheCards(family);
  return family;
}

}  // namespace

const SampleFamily& largeFamily() {
  static const SampleFamily family = buildLargeFamily();
  return family;
}

std::map<std::string, int> largeFamilyCounts(const std::string& format) {
  bool cards = format == "stirpex" || format == "cognata";
  if (!cards && format != "arbolix") throw std::invalid_argument("no sample format " + format);
  const SampleFamily& family = largeFamily();
  std::map<std::string, int> counts{{"people", int(family.persons.size())},
                                    {"families", int(family.marriages.size())},
                                    {"children", 0}};
  if (cards) counts["noted-people"] = 0;
  for (const SamplePerson& p : family.persons) {
    counts["children"] += p.parents != 0;
    if (cards) counts["noted-people"] += !p.notes.empty();
  }
  return counts;
}

}  // namespace gedconv::samples
