// Banner lines that every converter shows in the same words: who wrote it,
// what the GEDCOM file it writes is good for, and what it copies.
#pragma once

#include <string_view>

namespace gedconv::banner {

inline constexpr std::string_view kAuthorship = "Written by the author of Kinfolio.";
inline constexpr std::string_view kPafLine1 =
    "The Gedcom file produced is in PAF 2.1 format, and may be used to transfer";
inline constexpr std::string_view kPafLine2 =
    "information into Kinfolio when using the KINLOAD program.  The ";
inline constexpr std::string_view kPafLine3 =
    "Gedcom file produced should also be compatable with other programs which";
inline constexpr std::string_view kPafLine4 = "can input a Gedcom file in PAF 2.1 format.";
inline constexpr std::string_view kCopiesLine =
    "This version copies all information about the person and marriages and all";

}  // namespace gedconv::banner
