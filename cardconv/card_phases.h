// The phases of the card converters' own steps, under the names that reports
// show ("File not found in opening the card file").
#pragma once

#include <string_view>

namespace gedconv::phase {

inline constexpr std::string_view kAskingForTheCardFile = "asking for the card file";
inline constexpr std::string_view kOpeningTheCardFile = "opening the card file";
inline constexpr std::string_view kReadingTheCardHeader = "reading the card header";
inline constexpr std::string_view kDeterminingTheFileStructure = "determining the file structure";
inline constexpr std::string_view kReadingTheCards = "reading the cards";

}  // namespace gedconv::phase
