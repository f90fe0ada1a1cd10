// What a rescue does with each input identified: the job for a card file or
// an Arbolix set, its two outputs named after it under the output folder in
// the input's own relative folder; or why it is skipped.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gedconv/identification.h"
#include "gedconv/rescue_job.h"

namespace gedconv {

struct PlanOptions {
  std::string out = "rescued";
  // What the unknown and ambiguous inputs are taken to be; none: skipped.
  std::optional<SourceFormat> as;
  std::string codePage;  // gedmodern's --from; empty for its default
};

struct PlannedInput {
  Identification found;
  SourceFormat format = SourceFormat::kUnknown;  // as converted (--as), or as found
  std::optional<RescueJob> job;                  // none: skipped
  std::vector<std::string> outputs;  // the job's two files, under the output folder as given
  std::string skipped;               // why
};

// The plan for `found`, the identifications of the paths `arguments`, in
// their order. An input found under a folder argument keeps its folder
// relative to that argument (the first argument that holds it); a file argument, or a set that is
// the folder argument itself, goes to the top of the output folder. A set is named after its
// folder, a card file after its name without the extension: "sub/MUELLER.CRD" gives
// "OUT/sub/MUELLER.GED" and "OUT/sub/MUELLER-utf8.ged". Parts of the names that a file name cannot
// hold as it is, or that would lead out of the output folder, become "_"; no two inputs get the
// same file, also ignoring the case of a-z ("-2", "-3" ... are put after the name of the later
// ones); where the output folder already holds a file of that name in another case, that file is
// the one replaced, as the converters replace it. Inputs found inside the output folder are left
// out, and one named there as an argument is skipped. Paths in the jobs are absolute.
std::vector<PlannedInput> planRescue(const std::vector<std::string>& arguments,
                                     const std::vector<Identification>& found,
                                     const PlanOptions& options);

}  // namespace gedconv
