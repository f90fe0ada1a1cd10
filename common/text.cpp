#include "common/text.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace gedconv {

std::string_view trimmed(std::string_view text) {
  // Fields end in long runs of blanks: they are looked at eight at a time.
  constexpr uint64_t kEightBlanks = ~uint64_t{0} / 255 * ' ';
  size_t end = text.size();
  while (end >= 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + end - 8, 8);
    const uint64_t differ = word ^ kEightBlanks;
    if (differ != 0) {
      // The blanks after the last other byte are the zero bytes at the end
      // of `differ` in memory order: its high bytes on a little-endian host.
      const int blankBits = std::endian::native == std::endian::little ? std::countl_zero(differ)
                                                                        : std::countr_zero(differ);
      return text.substr(0, end - static_cast<size_t>(blankBits / 8));
    }
    end -= 8;
  }
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
}

std::string fixedWidth(std::string_view text, size_t width) {
  std::string result(text.substr(0, width));
  result.resize(width, ' ');
  return result;
}

}  // namespace gedconv
