#include "common/screen_number.h"

#include <charconv>

namespace gedconv {

std::string screenNumber(int64_t n) {
  // Sign position, at most 20 digits, blank: built in place, without the
  // temporary strings of a sum.
  char text[24];
  text[0] = n < 0 ? '-' : ' ';
  const uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  char* end = std::to_chars(text + 1, text + sizeof text - 1, magnitude).ptr;
  *end++ = ' ';
  return std::string(text, end);
}

}  // namespace gedconv
