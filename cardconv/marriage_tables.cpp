#include "cardconv/marriage_tables.h"

#include "common/text.h"
#include "platform/run_end.h"

namespace gedconv {

MarriageTables::MarriageTables(int marriageLimit)
    : limit_(marriageLimit),
      husband_(static_cast<size_t>(marriageLimit) + 1, 0),
      wife_(static_cast<size_t>(marriageLimit) + 1, 0),
      children_((static_cast<size_t>(marriageLimit) + 1) * (kChildSlots + 1), 0),
      date_(static_cast<size_t>(marriageLimit) + 1, std::string(kDateWidth, ' ')),
      place_(static_cast<size_t>(marriageLimit) + 1, std::string(kPlaceWidth, ' ')),
      dated_(static_cast<size_t>(marriageLimit) + 1, 0) {}

size_t MarriageTables::row(int m) const {
  if (m < 0 || m > limit_) failOutOfRange();
  return static_cast<size_t>(m);
}

size_t MarriageTables::childSlot(int m, int j) const {
  size_t r = row(m);
  if (j < 0 || j > kChildSlots) failOutOfRange();
  return r * (kChildSlots + 1) + static_cast<size_t>(j);
}

void MarriageTables::failOutOfRange() { fail(Failure::kSubscriptOutOfRange); }

// The searches run once per spouse slot, parent pair and person over all
// marriages so far: the bound is checked once, not at every row.
int MarriageTables::findMarriage(int16_t husband, int16_t wife, int last) const {
  size_t end = row(last);
  for (size_t m = 1; m <= end; ++m) {
    if (husband_[m] == husband && wife_[m] == wife) return static_cast<int>(m);
  }
  return 0;
}

int MarriageTables::findMarriageOf(bool asHusband, int16_t person, int first, int last) const {
  if (first > last) return 0;
  size_t begin = row(first);
  size_t end = row(last);
  const std::vector<int16_t>& partners = asHusband ? husband_ : wife_;
  for (size_t m = begin; m <= end; ++m) {
    if (partners[m] == person) return static_cast<int>(m);
  }
  return 0;
}

int MarriageTables::addMarriage(int16_t husband, int16_t wife) {
  if (isFull()) failOutOfRange();
  int m = nextMarriage_++;
  husband_[row(m)] = husband;
  wife_[row(m)] = wife;
  return m;
}

void MarriageTables::setSlotDetails(int m, std::string_view date, std::string_view place) {
  size_t r = row(m);
  date_[r] = fixedWidth(date, kDateWidth);
  place_[r] = fixedWidth(place, kPlaceWidth);
  dated_[r] = 1;
}

bool MarriageTables::addChild(int m, int16_t child) {
  for (int j = 1; j <= kChildSlots; ++j) {
    size_t slot = childSlot(m, j);
    if (children_[slot] == child) return true;
    if (children_[slot] == 0) {
      children_[slot] = child;
      return true;
    }
  }
  return false;
}

bool MarriageTables::hasChild(int m, int16_t child) const {
  for (int j = 1; j <= kChildSlots; ++j) {
    if (marriageChildren(m, j) == child) return true;
  }
  return false;
}

}  // namespace gedconv
