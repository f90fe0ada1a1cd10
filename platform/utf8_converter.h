// Text in a DOS code page turned into UTF-8 with the host's own conversion
// tables (iconv(3) on POSIX hosts).
#pragma once

#include <cstddef>
#include <memory>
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

// The conversion from DOS code page `codePage`. Throws std::runtime_error,
// naming the code page, when the host cannot convert from it.
std::unique_ptr<Utf8Converter> openUtf8Converter(int codePage);

}  // namespace gedconv
