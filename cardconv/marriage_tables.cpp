#include "cardconv/marriage_tables.h"

#include <algorithm>
#include <bit>

#include "base/run_end.h"

namespace gedconv {

namespace {

// `text` cut or blank-filled to the width of `field`.
template <size_t N>
void fillFixedWidth(std::string_view text, std::array<char, N>& field) {
  const size_t n = std::min(text.size(), N);
  std::copy_n(text.begin(), n, field.begin());
  std::fill(field.begin() + static_cast<std::ptrdiff_t>(n), field.end(), ' ');
}

}  // namespace

namespace {

constexpr size_t kPersonNumbers = size_t{1} << 16;

size_t personIndex(int16_t person) { return static_cast<uint16_t>(person); }

// A place count of at least twice `rows`, a power of two.
size_t pairPlaces(int rows) {
  size_t places = 16;
  while (places < 2 * static_cast<size_t>(std::max(rows, 0))) places *= 2;
  return places;
}

}  // namespace

// Room at the start for the persons of a file of a few thousand cards.
constexpr size_t kFirstPersonRoom = 4096;

MarriageTables::PartnerChains::PartnerChains(int limit)
    : ends(kFirstPersonRoom), next(static_cast<size_t>(std::max(limit, 0)) + 1, 0) {}

MarriageTables::MarriageTables(int marriageLimit)
    : limit_(marriageLimit),
      firstOfPair_(pairPlaces(marriageLimit + 1)),
      pairMask_(static_cast<uint32_t>(firstOfPair_.size() - 1)),
      pairShift_(32 - std::countr_zero(firstOfPair_.size())),
      asHusband_(marriageLimit),
      asWife_(marriageLimit) {
  // Room for every row at once: the rows a run stores are not copied again
  // and again as their number grows, and the room not used is never
  // touched.
  rows_.reserve(static_cast<size_t>(std::max(marriageLimit, 0)) + 1);
}

void MarriageTables::checkChildSlot(int j) {
  if (j < 0 || j > kChildSlots) failOutOfRange();
}

MarriageTables::Row& MarriageTables::storedRow(int m) {
  checkRow(m, limit_);
  const size_t r = static_cast<size_t>(m);
  if (r == rows_.size()) {
    rows_.emplace_back();  // the common case: the row after the last stored
  } else if (r > rows_.size()) {
    rows_.resize(r + 1);
  }
  return rows_[r];
}

int16_t MarriageTables::marriageChildren(int m, int j) const {
  const Row& row = rowAt(m);
  checkChildSlot(j);
  return row.children[static_cast<size_t>(j)];
}

std::string_view MarriageTables::marriageDate(int m) const {
  const Row& row = rowAt(m);
  return {row.date.data(), row.date.size()};
}

std::string_view MarriageTables::marriagePlace(int m) const {
  const Row& row = rowAt(m);
  return {row.place.data(), row.place.size()};
}

void MarriageTables::failOutOfRange() { fail(Failure::kSubscriptOutOfRange); }

int MarriageTables::findMarriageOf(bool asHusband, int16_t person, int first, int last) const {
  if (first > last) return 0;
  checkRow(first, limit_);
  checkRow(last, limit_);
  const PartnerChains& chains = asHusband ? asHusband_ : asWife_;
  const PartnerChains::Ends ends = chains.endsOf(personIndex(person));
  if (ends.first != 0 && ends.last >= first) {
    // A walk through the person's rows in order goes on from the row just
    // before `first` when that row is the person's own (the way a caller
    // steps through them), and starts at the first row otherwise.
    const int before = first - 1;
    const bool ownRow = before >= 1 && before < nextMarriage_ &&
                        (asHusband ? rows_[static_cast<size_t>(before)].husband
                                   : rows_[static_cast<size_t>(before)].wife) == person;
    int m = ownRow ? chains.next[static_cast<size_t>(before)] : ends.first;
    while (m < first) m = chains.next[static_cast<size_t>(m)];
    if (m <= last) return m;
  }
  // Person 0 is also the partner of every row from nextMarriage on.
  if (person == 0) {
    int unrecorded = std::max(first, nextMarriage_);
    if (unrecorded <= last) return unrecorded;
  }
  return 0;
}

int MarriageTables::addMarriage(int16_t husband, int16_t wife) {
  if (isFull()) failOutOfRange();
  int m = nextMarriage_++;
  Row& row = storedRow(m);
  row.husband = husband;
  row.wife = wife;
  const uint32_t key = pairKey(husband, wife);
  PairPlace& place = firstOfPair_[pairPlace(key)];
  if (place.row == 0) place = {key, m};
  link(asHusband_, husband, m);
  link(asWife_, wife, m);
  return m;
}

void MarriageTables::link(PartnerChains& chains, int16_t person, int m) {
  const size_t p = personIndex(person);
  // Doubled as it grows, up to every person number.
  if (p >= chains.ends.size())
    chains.ends.resize(std::min(kPersonNumbers, std::max(p + 1, 2 * chains.ends.size())));
  PartnerChains::Ends& ends = chains.ends[p];
  if (ends.first == 0) {
    ends.first = m;
  } else {
    chains.next[static_cast<size_t>(ends.last)] = m;
  }
  ends.last = m;
}

void MarriageTables::setSlotDetails(int m, std::string_view date, std::string_view place) {
  Row& row = storedRow(m);
  fillFixedWidth(date, row.date);
  fillFixedWidth(place, row.place);
  row.dated = true;
}

bool MarriageTables::addChild(int m, int16_t child) {
  // Reading first: a child already there, or no free slot, stores no row.
  const Row& seen = rowAt(m);
  for (int j = 1; j <= kChildSlots; ++j) {
    const int16_t present = seen.children[static_cast<size_t>(j)];
    if (present == child) return true;
    if (present == 0) {
      storedRow(m).children[static_cast<size_t>(j)] = child;
      return true;
    }
  }
  return false;
}

bool MarriageTables::hasChild(int m, int16_t child) const {
  const Row& row = rowAt(m);
  for (int j = 1; j <= kChildSlots; ++j) {
    if (row.children[static_cast<size_t>(j)] == child) return true;
  }
  return false;
}

}  // namespace gedconv
