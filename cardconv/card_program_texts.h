// The texts that the card programs share: their banner but for its first
// line and the line that states their capacity, and their GEDCOM question.
#pragma once

#include <array>
#include <string_view>

#include "common/banner_lines.h"
#include "common/program_description.h"

namespace gedconv {

constexpr std::array<BannerStep, 13> cardBanner(std::string_view title, std::string_view capacity) {
  return {{
      {title},
      {banner::kAuthorship},
      {banner::kPafLine1},
      {banner::kPafLine2},
      {banner::kPafLine3},
      {banner::kPafLine4},
      {""},
      {banner::kCopiesLine},
      {"links of parent/child and spouse/spouse.   "},
      {""},
      {capacity},
      {""},
      pauseFor(1),
  }};
}

inline constexpr GedcomQuestion kCardGedcomQuestion{
    2,
    "What name for the Gedcom file?   Include drive and end the name with .GED   ",
    "                         Example:  B:SMITH.GED    ",
};

}  // namespace gedconv
