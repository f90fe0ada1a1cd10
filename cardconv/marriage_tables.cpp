#include "cardconv/marriage_tables.h"

#include <algorithm>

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

uint32_t MarriageTables::pairKey(int16_t husband, int16_t wife) {
  return (static_cast<uint32_t>(static_cast<uint16_t>(husband)) << 16) |
         static_cast<uint16_t>(wife);
}

int MarriageTables::findMarriage(int16_t husband, int16_t wife, int last) const {
  row(last);
  auto found = firstOfPair_.find(pairKey(husband, wife));
  if (found != firstOfPair_.end()) return found->second <= last ? found->second : 0;
  // The rows from nextMarriage on hold the pair (0, 0): the first of them
  // is the end mark.
  if (husband == 0 && wife == 0 && nextMarriage_ <= last) return nextMarriage_;
  return 0;
}

int MarriageTables::findMarriageOf(bool asHusband, int16_t person, int first, int last) const {
  if (first > last) return 0;
  row(first);
  row(last);
  const auto& index = asHusband ? asHusband_ : asWife_;
  auto found = index.find(person);
  if (found != index.end()) {
    const std::vector<int>& rows = found->second;
    auto at = std::lower_bound(rows.begin(), rows.end(), first);
    if (at != rows.end() && *at <= last) return *at;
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
  husband_[row(m)] = husband;
  wife_[row(m)] = wife;
  firstOfPair_.emplace(pairKey(husband, wife), m);
  asHusband_[husband].push_back(m);
  asWife_[wife].push_back(m);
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
