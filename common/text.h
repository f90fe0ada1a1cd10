// Small operations on 8-bit byte texts shared by the converters.
#pragma once

#include <string>
#include <string_view>

namespace gedconv {

// The text without its trailing blanks (code 32 only; code 0 stays).
std::string_view trimmed(std::string_view text);

// Exactly `width` bytes: cut when longer, blank-filled on the right when shorter.
std::string fixedWidth(std::string_view text, size_t width);

}  // namespace gedconv
