// A text built in a buffer of fixed room inside the object, for the values
// made of record fields (names, places): no allocation per record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace gedconv {

// Holds at most `Room` bytes. Appending beyond the room is a fault of the
// calling code and throws std::logic_error; the text is then unchanged.
template <size_t Room>
class FixedText {
 public:
  // Texts of up to 16 bytes, as the trimmed fields nearly all are, are
  // copied as one or two words (overlapping in the middle) of the largest
  // size that fits; a call to memcpy would cost more than the copying.
  void append(std::string_view text) {
    makeRoom(text.size());
    char* to = bytes_.data() + size_;
    const char* from = text.data();
    const size_t size = text.size();
    if (size > 16) {
      std::memcpy(to, from, size);
    } else if (size >= 8) {
      copyPair<uint64_t>(to, from, size);
    } else if (size >= 4) {
      copyPair<uint32_t>(to, from, size);
    } else if (size >= 2) {
      copyPair<uint16_t>(to, from, size);
    } else if (size == 1) {
      *to = *from;
    }
    size_ += size;
  }
  void append(size_t count, char c) {
    makeRoom(count);
    std::memset(bytes_.data() + size_, c, count);
    size_ += count;
  }
  std::string_view view() const { return std::string_view(bytes_.data(), size_); }

 private:
  void makeRoom(size_t count) const {
    if (count > Room - size_) throw std::logic_error("FixedText: text beyond its room");
  }
  // The first and the last word of `size` bytes, at least one word's worth.
  template <typename Word>
  static void copyPair(char* to, const char* from, size_t size) {
    Word first;
    Word last;
    std::memcpy(&first, from, sizeof(Word));
    std::memcpy(&last, from + size - sizeof(Word), sizeof(Word));
    std::memcpy(to, &first, sizeof(Word));
    std::memcpy(to + size - sizeof(Word), &last, sizeof(Word));
  }

  std::array<char, Room> bytes_;
  size_t size_ = 0;
};

}  // namespace gedconv
