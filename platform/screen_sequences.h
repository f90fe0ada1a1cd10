// The screen sequences of the terminal rendering, which every host's
// terminal understands.
#pragma once

#include <string_view>

namespace gedconv {

// Light grey on black, clear the screen, cursor to the top left.
inline constexpr std::string_view kScreenSetUp = "\x1b[0;37;40m\x1b[2J\x1b[H";
// Light grey on black alone: the colours set again after a stop.
inline constexpr std::string_view kScreenColours = "\x1b[0;37;40m";
// The terminal's own colours again.
inline constexpr std::string_view kColourReset = "\x1b[0m";

}  // namespace gedconv
