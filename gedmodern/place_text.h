// A PLAC value as today's programs show a place: its parts between commas,
// the empty ones left out, one blank after each comma.
#pragma once

#include <string>
#include <string_view>

namespace gedconv {

// The place of `text`: each part between commas without the blanks around
// it, the parts that are then empty left out, the others joined by ", ":
//   "Quebec,,"        -> "Quebec"       ",,France" -> "France"
//   "Springfield,,Wales" -> "Springfield, Wales"
//   "Koeln, Rheinland"   -> "Koeln, Rheinland"
// Empty for a text of nothing but commas and blanks: no place.
std::string modernPlace(std::string_view text);

}  // namespace gedconv
