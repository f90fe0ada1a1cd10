// The NAME value of a card's name text "SURNAME,GIVEN NAMES".
#pragma once

#include <string>
#include <string_view>

namespace gedconv {

// With a comma after the first byte: the given names (the bytes after the
// comma without the last two bytes of the trimmed text, trimmed), " /",
// the surname, "/". So "DOE,PETER##" gives "PETER /DOE/". Too few bytes
// after the comma give no given names: " /DOE/". With no comma, or a comma
// in the first place, the text exactly as read. The value is built in
// `buffer` (reused from name to name) or is `nameText` itself.
std::string_view convertName(std::string_view nameText, std::string& buffer);

}  // namespace gedconv
