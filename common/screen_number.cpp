#include "common/screen_number.h"

#include <charconv>

namespace gedconv {

char* writeScreenNumber(int64_t n, char* out) {
  *out++ = n < 0 ? '-' : ' ';
  const uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  // Room for the digits: all but the sign position and the blank.
  char* end = std::to_chars(out, out + kScreenNumberMax - 2, magnitude).ptr;
  *end++ = ' ';
  return end;
}

}  // namespace gedconv
