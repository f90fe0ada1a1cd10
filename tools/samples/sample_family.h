// The sample family: one description of a small family over four
// generations, from which the Stirpex, Cognata and Arbolix sample files are
// all encoded. Texts are DOS code page 437 bytes, as the old programs kept
// them (0x81 is u-umlaut, 0x84 a-umlaut, 0x94 o-umlaut).
#pragma once

#include <string>
#include <vector>

namespace gedconv::samples {

enum class Sex { kMale, kFemale, kNotRecorded };

// A calendar date; day, month and year all 0 is no date.
struct SampleDate {
  int day = 0;
  int month = 0;  // 1..12; 0 on a card is no month
  int year = 0;
  bool empty() const { return day == 0 && month == 0 && year == 0; }
};

// A place in three parts, as Arbolix keeps it; the card programs hold one
// text of up to 25 bytes, "town, region".
struct SamplePlace {
  std::string town;
  std::string region;
  std::string country;
  bool empty() const { return town.empty() && region.empty() && country.empty(); }
};

struct SampleEvent {
  SampleDate date;
  SamplePlace place;
  bool empty() const { return date.empty() && place.empty(); }
};

// A person. `number` is the card number and the Arbolix record number
// alike; `parents` is the number of the parents' marriage, 0 for none.
struct SamplePerson {
  int number = 0;
  Sex sex = Sex::kNotRecorded;
  std::string surname;
  std::string givenNames;
  std::string occupation;  // the card programs only
  SampleEvent birth;
  SampleEvent death;
  SampleEvent burial;
  std::string notes;  // the card programs only; lines end in a line feed
  int parents = 0;
};

// A marriage; its number is its place in the list, counted from 1.
struct SampleMarriage {
  int husband = 0;
  int wife = 0;
  SampleEvent wedding;
};

struct SampleFamily {
  std::vector<SamplePerson> persons;      // ascending numbers
  std::vector<SampleMarriage> marriages;  // marriage m is element m - 1
  // Numbers of records the old program's user deleted: a deleted card, an
  // empty PERSFILE record. No person has such a number.
  std::vector<int> removed;
  // Notes may hold lines longer than one NOTE line, which the converters
  // cut into pieces; the sample family's do not.
  bool longNoteLines = false;
  // The bytes of a Stirpex card; a name longer than a card holds beside its
  // links is cut to fit (the Cognata cards are of a fixed size).
  int stirpexCardSize = 512;
  // How the family's Arbolix user typed a date; null: "dd Mon yyyy".
  std::string (*arbolixDate)(const SampleDate& date) = nullptr;
  int highestNumber() const;
  const SamplePerson& person(int number) const;  // throws std::out_of_range
  // The marriages of person `number`, ascending.
  std::vector<int> marriagesOf(int number) const;
  // The children of marriage `m`, or of every marriage of person `parent`,
  // ascending by number (the order of their births).
  std::vector<int> childrenOf(int m) const;
  std::vector<int> childrenOfPerson(int parent) const;
};

// The Mueller family: Johann, his two wives, their children, grandchildren
// and great-grandchildren.
const SampleFamily& sampleFamily();

}  // namespace gedconv::samples
