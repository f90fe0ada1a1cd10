// A conversion of text in a DOS code page into UTF-8: the contract that the
// host's conversion and the conversion by tables both keep.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gedconv {

// A conversion from one DOS code page to UTF-8. Single-threaded.
class Utf8Converter {
 public:
  virtual ~Utf8Converter() = default;

  // The UTF-8 bytes of a text, or the 0-based position of its first byte
  // that has no character in the code page.
  struct Result {
    std::string utf8;
    std::optional<size_t> badByte;
  };
  // Each text is converted on its own: nothing of an earlier text carries
  // over, also when that one failed half-way.
  virtual Result convert(std::string_view bytes) = 0;

  // The number of the code page (437, 850, ...).
  virtual int codePage() const = 0;
};

}  // namespace gedconv
