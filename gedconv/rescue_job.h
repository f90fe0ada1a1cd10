// One input rescued: the converter run on it with the answers a person
// would type, no pauses, then gedmodern on the GEDCOM file it wrote. Both
// are the programs' own runs (the converter's description in the build's
// list of converters, common/converters.h; runGedmodern).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gedconv/identification.h"
#include "platform/file_system.h"

namespace gedconv {

enum class RescueFormat { kStirpex, kCognata, kArbolix };

// The command of the converter that reads `format` ("stxged").
std::string_view converterCommand(RescueFormat format);

// The rescue of files the identification found to be `format`, or nullopt
// for kUnknown and kAmbiguous.
std::optional<RescueFormat> rescueFormatOf(SourceFormat format);
// The identification's format of the files `format` rescues.
SourceFormat sourceFormatOf(RescueFormat format);
// The rescue of the format named `name` ("stirpex", as formatName gives
// it), or nullopt when no rescue has that name.
std::optional<RescueFormat> rescueFormatNamed(std::string_view name);

struct RescueJob {
  RescueFormat format = RescueFormat::kStirpex;
  std::string source;    // the card file, or the folder of the Arbolix set
  std::string gedcom;    // the converter's GEDCOM file ("NAME.GED")
  std::string modern;    // gedmodern's file ("NAME-utf8.ged")
  std::string codePage;  // gedmodern's --from; empty for its default
};

struct JobResult {
  bool rescued = false;
  // Why not: the converter's last words, or gedmodern's message.
  std::string message;
  std::optional<int> persons;
  std::optional<int> families;
  std::vector<std::string> problems;  // gedmodern's list
};

// The answers a person types to convert `job` (continue, the source, the
// GEDCOM name, and Enter at STXGED's two prompts); nullopt when the name of
// the source or of the GEDCOM file cannot be typed as it is (a comma with a
// double quote, or a character the names do not keep).
std::optional<std::vector<std::string>> rescueAnswers(const RescueJob& job);

// Runs `job`. Each program gets a file system of its own from
// `makeFileSystem`, as separate runs would. The two files come into being
// together (platform/output_pair.h): a failed job leaves neither, and any
// earlier files of those names as they were. The paths are host paths.
JobResult runRescueJob(const RescueJob& job,
                       const std::function<std::unique_ptr<FileSystem>()>& makeFileSystem);

}  // namespace gedconv
