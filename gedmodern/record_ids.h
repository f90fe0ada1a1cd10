// The set of record identifiers of a file, in little memory for the ones
// the converters write.
#pragma once

#include <array>
#include <bitset>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

namespace gedconv {

// Identifiers such as "@I12@" or "@F-3@": "@", one capital letter, a 16-bit
// number in its plain decimal form, "@". These take one bit each, so that a
// converter's file of any size is checked in a fixed amount of memory
// (8 KiB per letter that occurs). Every other identifier is kept as text.
class RecordIds {
 public:
  // Adds `id`; false when it was there already.
  bool insert(std::string_view id);
  bool contains(std::string_view id) const;
  // Makes the set empty, giving back its memory.
  void clear();

 private:
  static constexpr int kNumbers = 65536;
  using Bits = std::bitset<kNumbers>;
  std::array<std::unique_ptr<Bits>, 26> byLetter_;
  std::unordered_set<std::string> others_;
};

}  // namespace gedconv
