#include "common/screen_number.h"

namespace gedconv {

std::string screenNumber(int64_t n) {
  std::string text = n < 0 ? "-" : " ";
  uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  text += std::to_string(magnitude);
  text += ' ';
  return text;
}

}  // namespace gedconv
