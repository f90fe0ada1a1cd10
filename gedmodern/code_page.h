// The DOS code pages whose text bytes gedmodern turns into UTF-8, and the
// conversion itself, done by the C library's iconv(3).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gedconv {

// One DOS code page, known by its number (437, 850, ...).
class CodePage {
 public:
  // The code page named `name`: its number alone ("850") or with "CP" or
  // "IBM" in front, in any case ("cp850", "IBM850"); nullopt for a name
  // that is not one of knownNumbers().
  static std::optional<CodePage> named(std::string_view name);
  // The code page of the DOS programs whose files the converters read.
  static CodePage standard() { return CodePage(437); }
  // Every selectable number, ascending.
  static const std::vector<int>& knownNumbers();

  int number() const { return number_; }
  // The name iconv_open(3) knows it by, such as "CP437".
  std::string iconvName() const;

 private:
  explicit CodePage(int number) : number_(number) {}
  int number_;
};

// A conversion from one code page to UTF-8. Holds an iconv descriptor; not
// copyable. Single-threaded, like the program.
class Utf8Converter {
 public:
  // Opens the conversion. Throws std::runtime_error when the C library
  // cannot convert from `codePage` (the message names the code page).
  explicit Utf8Converter(CodePage codePage);
  ~Utf8Converter();
  Utf8Converter(const Utf8Converter&) = delete;
  Utf8Converter& operator=(const Utf8Converter&) = delete;

  // The result of converting one text: the UTF-8 bytes, or the 0-based
  // position of the first byte that has no character in the code page.
  struct Result {
    std::string utf8;
    std::optional<size_t> badByte;
  };
  Result convert(std::string_view bytes);

  CodePage codePage() const { return codePage_; }

 private:
  CodePage codePage_;
  void* descriptor_;  // iconv_t, kept opaque so that callers need no <iconv.h>
};

}  // namespace gedconv
