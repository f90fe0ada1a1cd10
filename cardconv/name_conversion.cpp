#include "cardconv/name_conversion.h"

#include <algorithm>

#include "common/text.h"

namespace gedconv {

std::string_view convertName(std::string_view nameText, std::string& buffer) {
  size_t comma = nameText.find(',');
  if (comma == std::string_view::npos || comma == 0) return nameText;

  std::string_view text = trimmed(nameText);
  // The card programs end the name text with two bytes that are not part of
  // the given names.
  std::string_view given;
  if (text.size() >= comma + 3) given = trimmed(text.substr(comma + 1, text.size() - comma - 3));
  // Sized once and filled in place: the buffer keeps its room from name to
  // name, so no name after the longest allocates.
  const std::string_view surname = text.substr(0, comma);
  buffer.resize(given.size() + surname.size() + 3);
  char* out = buffer.data();
  out = std::copy(given.begin(), given.end(), out);
  *out++ = ' ';
  *out++ = '/';
  out = std::copy(surname.begin(), surname.end(), out);
  *out = '/';
  return buffer;
}

}  // namespace gedconv
