// A GEDCOM identifier such as "@I12@" held in place: no allocation, and it
// reads as a std::string_view wherever one is taken.
#pragma once

#include <charconv>
#include <cstdint>
#include <string_view>

namespace gedconv {

class GedcomId {
 public:
  // "@" kind number "@"; a negative number keeps its "-".
  GedcomId(char kind, int32_t number) {
    text_[0] = '@';
    text_[1] = kind;
    char* end = std::to_chars(text_ + 2, text_ + sizeof text_ - 1, number).ptr;
    *end++ = '@';
    size_ = static_cast<uint8_t>(end - text_);
  }

  std::string_view view() const { return {text_, size_}; }
  operator std::string_view() const { return view(); }

 private:
  // "@", the kind, at most 11 characters of a 32-bit number, "@".
  char text_[14];
  uint8_t size_;
};

}  // namespace gedconv
