// The phases of ARBGED's own steps, under the names that reports show
// ("File not found in opening MINDEX").
#pragma once

#include <string_view>

namespace gedconv::phase {

inline constexpr std::string_view kAskingForTheArbolixFiles = "asking for the Arbolix files";
inline constexpr std::string_view kOpeningMarrfile = "opening MARRFILE";
inline constexpr std::string_view kReadingMarrfile = "reading MARRFILE";
inline constexpr std::string_view kOpeningMindex = "opening MINDEX";
inline constexpr std::string_view kReadingMindex = "reading MINDEX";
inline constexpr std::string_view kOpeningPcindex = "opening PCINDEX";
inline constexpr std::string_view kReadingPcindex = "reading PCINDEX";
inline constexpr std::string_view kOpeningPersfile = "opening PERSFILE";
inline constexpr std::string_view kPlacingTheChildren = "placing the children";

}  // namespace gedconv::phase
