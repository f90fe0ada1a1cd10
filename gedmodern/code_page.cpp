#include "gedmodern/code_page.h"

#include <algorithm>
#include <charconv>

namespace gedconv {

namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

const std::vector<int>& CodePage::knownNumbers() {
  // The code pages of DOS text: US, Greek, Baltic, Western and Central
  // European, Cyrillic, Turkish, Portuguese, Icelandic, Hebrew, Canadian
  // French, Arabic, Nordic, Russian and the later Greek one.
  static const std::vector<int> numbers = {437, 737, 775, 850, 852, 855, 857, 860,
                                           861, 862, 863, 864, 865, 866, 869};
  return numbers;
}

std::optional<CodePage> CodePage::named(std::string_view name) {
  if (startsWithIgnoringCase(name, "CP")) {
    name.remove_prefix(2);
  } else if (startsWithIgnoringCase(name, "IBM")) {
    name.remove_prefix(3);
  }
  if (name.empty() || name.front() < '1' || name.front() > '9') return std::nullopt;
  int number = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  const std::vector<int>& known = knownNumbers();
  if (!std::binary_search(known.begin(), known.end(), number)) return std::nullopt;
  return CodePage(number);
}

}  // namespace gedconv
