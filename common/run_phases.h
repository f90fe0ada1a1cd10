// The phases that every conversion goes through, under the names that
// reports show ("Disk full in writing the family records"), and the helper
// that runs one step in its phase. Every converter uses these names for
// these steps, so the same step is called the same in every program; the
// phases of a converter's own steps are named beside its flow.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "base/run_end.h"

namespace gedconv::phase {

inline constexpr std::string_view kAskingWhetherToContinue = "asking whether to continue";
inline constexpr std::string_view kAskingForTheGedcomFile = "asking for the Gedcom file";
inline constexpr std::string_view kCreatingTheGedcomFile = "creating the Gedcom file";
inline constexpr std::string_view kWritingTheIndividualRecords = "writing the individual records";
inline constexpr std::string_view kWritingTheFamilyRecords = "writing the family records";
inline constexpr std::string_view kCompletingTheGedcomFile = "completing the Gedcom file";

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
