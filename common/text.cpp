#include "common/text.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace gedconv {

std::string_view trimmed(std::string_view text) {
  size_t end = text.size();
  if (end < 8) {
    while (end > 0 && text[end - 1] == ' ') --end;
    return text.substr(0, end);
  }
  // Fields end in long runs of blanks: they are looked at eight at a time,
  // from the end. The last word looked at is the first of the text, which
  // may overlap blanks already passed over.
  constexpr uint64_t kEightBlanks = ~uint64_t{0} / 255 * ' ';
  for (;;) {
    const size_t from = end >= 8 ? end - 8 : 0;
    uint64_t word;
    std::memcpy(&word, text.data() + from, 8);
    const uint64_t differ = word ^ kEightBlanks;
    if (differ != 0) {
      // The blanks after the last other byte are the zero bytes at the end
      // of `differ` in memory order: its high bytes on a little-endian host.
      const int blankBits = std::endian::native == std::endian::little ? std::countl_zero(differ)
                                                                       : std::countr_zero(differ);
      return text.substr(0, from + 8 - static_cast<size_t>(blankBits / 8));
    }
    if (from == 0) return text.substr(0, 0);
    end = from;
  }
}

std::string fixedWidth(std::string_view text, size_t width) {
  std::string result(text.substr(0, width));
  result.resize(width, ' ');
  return result;
}

}  // namespace gedconv
