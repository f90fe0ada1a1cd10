// A text built in a buffer of fixed room inside the object, for the values
// made of record fields (names, places): no allocation per record.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace gedconv {

// Holds at most `Room` bytes. Appending beyond the room is a fault of the
// calling code and throws std::logic_error; the text is then unchanged.
template <size_t Room>
class FixedText {
 public:
  void append(std::string_view text) {
    makeRoom(text.size());
    std::copy_n(text.data(), text.size(), bytes_.data() + size_);
    size_ += text.size();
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

  std::array<char, Room> bytes_;
  size_t size_ = 0;
};

}  // namespace gedconv
