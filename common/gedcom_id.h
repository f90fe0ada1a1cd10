// A GEDCOM identifier such as "@I12@": its kind letter and number, spelled
// out only where it is written, straight into its line, so that no text of
// it is built on its own and copied.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gedconv {

class GedcomId {
 public:
  // "@", the kind, at most 11 characters of a 32-bit number, "@".
  static constexpr size_t kMostBytes = 14;

  constexpr GedcomId(char kind, int32_t number) : kind_(kind), number_(number) {}

  // Writes "@" kind number "@" at `at`, which has room for kMostBytes, and
  // returns its end; a negative number keeps its "-".
  char* spell(char* at) const {
    at[0] = '@';
    at[1] = kind_;
    char* end = std::to_chars(at + 2, at + kMostBytes - 1, number_).ptr;
    *end = '@';
    return end + 1;
  }
  // spell at `bytes`, kMostBytes of room, as text there.
  std::string_view spelled(char* bytes) const {
    return {bytes, static_cast<size_t>(spell(bytes) - bytes)};
  }
  std::string text() const {
    char bytes[kMostBytes];
    return std::string(spelled(bytes));
  }

 private:
  char kind_;
  int32_t number_;
};

}  // namespace gedconv
