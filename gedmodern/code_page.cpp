#include "gedmodern/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <stdexcept>

namespace gedconv {

namespace {

iconv_t asIconv(void* descriptor) { return static_cast<iconv_t>(descriptor); }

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

std::string CodePage::iconvName() const { return "CP" + std::to_string(number_); }

Utf8Converter::Utf8Converter(CodePage codePage)
    : codePage_(codePage), descriptor_(nullptr) {
  iconv_t descriptor = iconv_open("UTF-8", codePage.iconvName().c_str());
  if (descriptor == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error("the C library cannot convert from code page " +
                             std::to_string(codePage.number()));
  }
  descriptor_ = descriptor;
}

Utf8Converter::~Utf8Converter() { iconv_close(asIconv(descriptor_)); }

Utf8Converter::Result Utf8Converter::convert(std::string_view bytes) {
  Result result;
  // Back to the initial state, so that nothing of an earlier text that
  // failed half-way carries over.
  iconv(asIconv(descriptor_), nullptr, nullptr, nullptr, nullptr);
  // A DOS character becomes at most three UTF-8 bytes.
  std::string out(bytes.size() * 3 + 4, '\0');
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char* outNext = out.data();
  size_t outLeft = out.size();
  while (inLeft > 0) {
    size_t done = iconv(asIconv(descriptor_), &in, &inLeft, &outNext, &outLeft);
    if (done != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      size_t used = static_cast<size_t>(outNext - out.data());
      out.resize(out.size() * 2);
      outNext = out.data() + used;
      outLeft = out.size() - used;
      continue;
    }
    // EILSEQ, or EINVAL for a byte that could only start a longer sequence:
    // either way this byte has no character in the code page.
    result.badByte = static_cast<size_t>(in - bytes.data());
    return result;
  }
  out.resize(static_cast<size_t>(outNext - out.data()));
  result.utf8 = std::move(out);
  return result;
}

}  // namespace gedconv
