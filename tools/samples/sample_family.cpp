/*
 * Builds one fixed family as plain data and follows the links inside it. People name their
 * parents' marriage by number and a marriage names its two people by number, so the lookups scan
 * the lists and turn list positions into marriage numbers counted from 1. The numbers must
 * therefore agree with the order in which the lists are filled. The finished family is built once,
 * on the first request, and shared read-only from then on.
 */
#include "tools/samples/sample_family.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace gedconv::samples {

namespace {

// Code page 437 spellings of the places and names. Where a letter that is
// also a hex digit follows an umlaut, the byte is written in octal
// (\204 = 0x84, \224 = 0x94), which cannot swallow the letter.
const SamplePlace kGuetersloh{"G\x81tersloh", "Westfalen", "Deutschland"};
const SamplePlace kBielefeld{"Bielefeld", "Westfalen", "Deutschland"};
const SamplePlace kMuenster{"M\x81nster", "Westfalen", "Deutschland"};
const SamplePlace kHannover{"Hannover", "Niedersachsen", "Deutschland"};
const SamplePlace kHamburg{"Hamburg", "Hamburg", "Deutschland"};
const std::string kMueller = "M\x81ller";

// Events, notes and parents keep their defaults, so a person whose parents are not set afterwards
// counts as having none.
SamplePerson newPerson(int number, Sex sex, std::string surname, std::string givenNames,
                       std::string occupation = "") {
  SamplePerson person;
  person.number = number;
  person.sex = sex;
  person.surname = std::move(surname);
  person.givenNames = std::move(givenNames);
  person.occupation = std::move(occupation);
  return person;
}

// People must be appended in ascending number, since highestNumber reads the last one and the
// child lookups return people in list order. Brothers and sisters need numbers in the order of
// their births for the same reason.
SampleFamily buildFamily() {
  SampleFamily family;
  auto& persons = family.persons;

  SamplePerson johann = newPerson(1, Sex::kMale, kMueller, "Johann", "Schmied");
  johann.birth = {{12, 3, 1841}, kGuetersloh};
  johann.death = {{2, 11, 1903}, kGuetersloh};
  johann.burial = {{6, 11, 1903}, kGuetersloh};
  // These notes are longer than 512 bytes, a whole Stirpex card, so they need at least one
  // continuation card there.
  johann.notes =
      "Smith in G\x81tersloh from 1865, in the forge by the church that his\n"
      "father Heinrich had built. Married Anna B\204cker in 1866; after her death\n"
      "in 1878 he married Katharina Schr\224der of M\x81nster.\n"
      "The family Bible, now with Hans M\x81ller in Hamburg, lists all his\n"
      "children, among them the child of 1884 whose name and sex the pastor\n"
      "did not write down.\n"
      "He was a member of the town council from 1890 to 1899 and of the\n"
      "volunteer fire brigade, whose book names him as its first captain.\n"
      "Buried beside Anna in the old churchyard; the stone was moved to the\n"
      "new cemetery in 1962.\n";
  persons.push_back(johann);

  SamplePerson anna = newPerson(2, Sex::kFemale, "B\204cker", "Anna Maria");
  anna.birth = {{4, 7, 1845}, kBielefeld};
  anna.death = {{19, 1, 1878}, kGuetersloh};
  anna.burial = {{23, 1, 1878}, kGuetersloh};
  anna.notes = "Daughter of the baker Wilhelm B\204cker of Bielefeld.\n";
  persons.push_back(anna);

  SamplePerson katharina = newPerson(3, Sex::kFemale, "Schr\224der", "Katharina");
  katharina.birth = {{30, 9, 1852}, kMuenster};
  katharina.death = {{14, 2, 1921}, kGuetersloh};
  persons.push_back(katharina);

  SamplePerson friedrich = newPerson(4, Sex::kMale, kMueller, "Friedrich Wilhelm", "Lehrer");
  friedrich.birth = {{8, 6, 1867}, kGuetersloh};
  friedrich.death = {{1, 12, 1938}, kBielefeld};
  friedrich.burial = {{5, 12, 1938}, kBielefeld};
  friedrich.notes =
      "Teacher at the Volksschule in Bielefeld from 1891 to 1932.\n"
      "Kept the family's papers; his letters to J\x94rg are in the Bible.\n";
  // Marriage 1 is the first entry of the marriages list below, Johann (1) and Anna (2). Moving
  // entries there means changing these numbers too.
  friedrich.parents = 1;
  persons.push_back(friedrich);

  SamplePerson joerg = newPerson(5, Sex::kMale, kMueller, "J\x94rg", "Seemann");
  joerg.birth = {{21, 4, 1870}, kGuetersloh};
  joerg.notes =
      "Went to sea from Bremen in 1888. Letters from Baltimore until 1895,\n"
      "then nothing more is known of him.\n";
  joerg.parents = 1;
  persons.push_back(joerg);

  SamplePerson wilhelmine = newPerson(6, Sex::kFemale, "Hartmann", "Wilhelmine");
  wilhelmine.birth = {{17, 2, 1871}, kBielefeld};
  wilhelmine.death = {{26, 8, 1950}, kBielefeld};
  persons.push_back(wilhelmine);

  SamplePerson emma = newPerson(7, Sex::kFemale, kMueller, "Emma");
  emma.birth = {{3, 5, 1882}, kGuetersloh};
  emma.death = {{18, 3, 1959}, kHannover};
  emma.parents = 2;
  persons.push_back(emma);

  // The one person here of unrecorded sex: the card flag becomes 0 and the Arbolix field a blank.
  SamplePerson child = newPerson(8, Sex::kNotRecorded, kMueller, "Kind");
  child.birth = {{11, 8, 1884}, kGuetersloh};
  child.death = {{12, 8, 1884}, kGuetersloh};
  child.notes = "Died the day after birth; the register does not say boy or girl.\n";
  child.parents = 2;
  persons.push_back(child);

  SamplePerson karl = newPerson(9, Sex::kMale, kMueller, "Karl", "Kaufmann");
  karl.birth = {{25, 1, 1894}, kBielefeld};
  karl.death = {{7, 10, 1972}, kHamburg};
  karl.parents = 3;
  persons.push_back(karl);

  SamplePerson kaethe = newPerson(10, Sex::kFemale, "Weber", "K\x84the");
  kaethe.birth = {{9, 10, 1897}, kHamburg};
  kaethe.death = {{30, 4, 1980}, kHamburg};
  persons.push_back(kaethe);

  SamplePerson hedwig = newPerson(11, Sex::kFemale, kMueller, "Hedwig");
  hedwig.birth = {{12, 12, 1896}, kBielefeld};
  hedwig.parents = 3;
  persons.push_back(hedwig);

  // Record 12 was deleted in the old program.
  family.removed = {12};

  // Number 12 is left out because it stands in the removed list; person(12) throws.
  SamplePerson heinrich = newPerson(13, Sex::kMale, "Vogel", "Heinrich", "Buchh\x84ndler");
  heinrich.birth = {{2, 2, 1878}, kHannover};
  heinrich.death = {{15, 1, 1945}, kHannover};
  persons.push_back(heinrich);

  SamplePerson hans = newPerson(14, Sex::kMale, kMueller, "Hans Peter");
  hans.birth = {{14, 7, 1921}, kHamburg};
  hans.notes = "Has the family Bible.\n";
  hans.parents = 5;
  persons.push_back(hans);

  SamplePerson ursula = newPerson(15, Sex::kFemale, kMueller, "Ursula");
  ursula.birth = {{2, 3, 1924}, kHamburg};
  ursula.parents = 5;
  persons.push_back(ursula);

  SamplePerson otto = newPerson(16, Sex::kMale, "Vogel", "Otto");
  otto.birth = {{20, 6, 1906}, kHannover};
  otto.parents = 4;
  persons.push_back(otto);

  // The order is that in which the cards first name each couple, so that
  // the family numbers agree in all three formats.
  family.marriages = {
      {1, 2, {{15, 5, 1866}, kBielefeld}},
      {1, 3, {{10, 6, 1879}, kGuetersloh}},  // Johann marries again
      {4, 6, {{22, 4, 1893}, kBielefeld}},
      {13, 7, {{28, 9, 1904}, kHannover}},
      {9, 10, {{3, 7, 1920}, kHamburg}},
  };
  // Traced through the cards: card 1 names marriages 1 and 2, card 4 names 3, card 7 names 4 and
  // card 9 names 5. Otto's parents, marriage 4, are thus Heinrich (13) and Emma (7).
  return family;
}

}  // namespace

// Relies on the ascending order of the list, where the last person has the highest number; with no
// people and no removed records the result is 0.
int SampleFamily::highestNumber() const {
  int highest = persons.empty() ? 0 : persons.back().number;
  // A deleted record may lie beyond the last person. Counting it keeps its number from going to a
  // continuation card and makes the Arbolix record list long enough to hold it.
  for (int n : removed) highest = std::max(highest, n);
  return highest;
}

// The reference points into the persons list, so it stays good only while that list is not
// changed.
const SamplePerson& SampleFamily::person(int number) const {
  for (const SamplePerson& p : persons) {
    if (p.number == number) return p;
  }
  throw std::out_of_range("no person " + std::to_string(number) + " in the sample family");
}

// Matches either spouse, so somebody who married twice gets both numbers: person 1 of the sample
// gives {1, 2}.
std::vector<int> SampleFamily::marriagesOf(int number) const {
  std::vector<int> found;
  for (size_t i = 0; i < marriages.size(); ++i) {
    if (marriages[i].husband == number || marriages[i].wife == number) {
      found.push_back(static_cast<int>(i) + 1);
    }
  }
  return found;
}

// Children come in list order; marriage 3 of the sample gives {9, 11}. With m = 0 the result is
// the people without recorded parents.
std::vector<int> SampleFamily::childrenOf(int m) const {
  std::vector<int> found;
  for (const SamplePerson& p : persons) {
    if (p.parents == m) found.push_back(p.number);
  }
  return found;
}

// Goes through the marriage of each child's parents, so half-brothers and half-sisters come out in
// one list: person 1 gives {4, 5, 7, 8} from marriages 1 and 2.
std::vector<int> SampleFamily::childrenOfPerson(int parent) const {
  std::vector<int> found;
  for (const SamplePerson& p : persons) {
    // Must come before the lookup: 0 - 1 in size_t wraps to a huge index, and at() would throw for
    // people without parents.
    if (p.parents == 0) continue;
    // A parents number past the end of the marriages list makes at() throw std::out_of_range.
    const SampleMarriage& m = marriages.at(static_cast<size_t>(p.parents) - 1);
    if (m.husband == parent || m.wife == parent) found.push_back(p.number);
  }
  return found;
}

const SampleFamily& sampleFamily() {
  // A function-local static is initialised once, even when several threads make the first call
  // together.
  static const SampleFamily family = buildFamily();
  return family;
}

}  // namespace gedconv::samples
