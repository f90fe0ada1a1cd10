#include "common/bounded_reader.h"

#include <algorithm>

namespace gedconv {

void BoundedReader::read(int64_t offset, std::span<uint8_t> out) const {
  const auto size = static_cast<int64_t>(out.size());
  // The part of `out` that lies inside the file: [from, to) of the file.
  // Written so that no sum can overflow, whatever the offset.
  const int64_t from = std::clamp<int64_t>(offset, 0, length_);
  const int64_t to = offset >= length_ - size ? length_ : std::max<int64_t>(offset + size, 0);
  if (from >= to) {
    std::fill(out.begin(), out.end(), uint8_t{0});
    return;
  }
  const auto before = static_cast<size_t>(from - offset);
  const auto inside = static_cast<size_t>(to - from);
  std::fill_n(out.begin(), before, uint8_t{0});
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(before + inside), out.end(), uint8_t{0});
  file_->readAt(from, out.subspan(before, inside));
}

}  // namespace gedconv
