// Text as a JSON string, for the JSON that gedconv writes: quotes and
// backslashes escaped, control bytes as \u escapes, and a byte that is not
// part of valid UTF-8 written as the character of the same number (its
// Latin-1 reading), so that every byte of a name is kept.
#pragma once

#include <string>
#include <string_view>

namespace gedconv {

// Appends `text` as a JSON string, quotes included, to `out`.
void appendJsonString(std::string& out, std::string_view text);

// `text` as a JSON string, quotes included.
std::string jsonString(std::string_view text);

}  // namespace gedconv
