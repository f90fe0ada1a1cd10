// The phases a conversion goes through, under the names that reports show
// ("Disk full in writing the family records"), and the helper that runs one
// step in its phase. Both converters use these names, so the same step is
// called the same in every program.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "base/run_end.h"

namespace gedconv::phase {

// Shared by every converter.
inline constexpr std::string_view kAskingWhetherToContinue = "asking whether to continue";
inline constexpr std::string_view kAskingForTheGedcomFile = "asking for the Gedcom file";
inline constexpr std::string_view kCreatingTheGedcomFile = "creating the Gedcom file";
inline constexpr std::string_view kWritingTheIndividualRecords = "writing the individual records";
inline constexpr std::string_view kWritingTheFamilyRecords = "writing the family records";
inline constexpr std::string_view kCompletingTheGedcomFile = "completing the Gedcom file";

// The card converters.
inline constexpr std::string_view kAskingForTheCardFile = "asking for the card file";
inline constexpr std::string_view kOpeningTheCardFile = "opening the card file";
inline constexpr std::string_view kReadingTheCardHeader = "reading the card header";
inline constexpr std::string_view kDeterminingTheFileStructure = "determining the file structure";
inline constexpr std::string_view kReadingTheCards = "reading the cards";

// ARBGED.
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

namespace gedconv {

// Calls `step` with `name` as the current phase and returns what it returns.
// A run end thrown from the step names this phase unless it says otherwise.
template <typename Step>
decltype(auto) inPhase(std::string_view name, Step&& step) {
  Phase phase{name};
  return std::forward<Step>(step)();
}

}  // namespace gedconv
