#include "gedmodern/record_ids.h"

#include <optional>

namespace gedconv {

namespace {

struct CompactId {
  int letter;  // 0 for A
  int index;   // the number + 32768
};

// The letter and number of an identifier of the compact form; nullopt for
// any other, a number with leading zeros or "-0" among them, so that every
// identifier has one entry.
std::optional<CompactId> compactId(std::string_view id) {
  if (id.size() < 4 || id.size() > 9 || id.front() != '@' || id.back() != '@') return {};
  if (id[1] < 'A' || id[1] > 'Z') return {};
  std::string_view digits = id.substr(2, id.size() - 3);
  bool negative = digits.front() == '-';
  if (negative) digits.remove_prefix(1);
  if (digits.empty() || digits.size() > 5 || (digits.front() == '0' && digits.size() > 1))
    return {};
  if (negative && digits == "0") return {};
  int number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return {};
    number = number * 10 + (c - '0');
  }
  if (negative) number = -number;
  if (number < -32768 || number > 32767) return {};
  return CompactId{id[1] - 'A', number + 32768};
}

}  // namespace

bool RecordIds::insert(std::string_view id) {
  if (std::optional<CompactId> compact = compactId(id)) {
    std::unique_ptr<Bits>& bits = byLetter_[static_cast<size_t>(compact->letter)];
    if (!bits) bits = std::make_unique<Bits>();
    if (bits->test(static_cast<size_t>(compact->index))) return false;
    bits->set(static_cast<size_t>(compact->index));
    return true;
  }
  return others_.emplace(id).second;
}

bool RecordIds::contains(std::string_view id) const {
  if (std::optional<CompactId> compact = compactId(id)) {
    const std::unique_ptr<Bits>& bits = byLetter_[static_cast<size_t>(compact->letter)];
    return bits && bits->test(static_cast<size_t>(compact->index));
  }
  return others_.contains(std::string(id));
}

void RecordIds::clear() {
  for (std::unique_ptr<Bits>& bits : byLetter_) bits.reset();
  others_.clear();
}

}  // namespace gedconv
