// The DOS code pages whose text bytes gedmodern turns into UTF-8 (the
// conversion itself: dos_text.h).
#pragma once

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

 private:
  explicit CodePage(int number) : number_(number) {}
  int number_;
};

}  // namespace gedconv
