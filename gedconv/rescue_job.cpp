/*
 * Rescues one input by running two programs in turn: the converter, fed with answers prepared
 * beforehand, and then gedmodern on the GEDCOM file the converter made. One table ties each format
 * to its identification and its converter, and the lookups in both directions read it. Each
 * program writes into held outputs, and a completed file is taken from them and committed through
 * one pair. The first commit has to come before gedmodern runs, because gedmodern is given that
 * file's name as its input. A step that fails returns early with a message.
 */
#include "gedconv/rescue_job.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "base/run_end.h"
#include "common/converters.h"
#include "gedconv/answering_console.h"
#include "gedconv/held_outputs.h"
#include "gedconv/modern_summary.h"
#include "gedmodern/run_gedmodern.h"
#include "platform/output_pair.h"

namespace gedconv {

namespace {

// A name as an answer: the dialogue drops leading blanks and trailing ones,
// ends an unquoted answer at a comma and takes a quoted one to the next
// quote, so such names are quoted. A "\" separates folders in a typed name,
// which only the host whose own separator it is keeps.
std::optional<std::string> typed(const std::string& name) {
  if (name.empty()) return std::nullopt;
  if (std::filesystem::path::preferred_separator != '\\' && name.find('\\') != std::string::npos) {
    return std::nullopt;
  }
  // A double quote inside a name does no harm as long as nothing else calls for quoting: A"B is
  // typed as it is, while A,B becomes "A,B" in quotes.
  const bool plain = name.find(',') == std::string::npos && name.front() != ' ' &&
                     name.front() != '\t' && name.front() != '\n' && name.front() != '"' &&
                     name.back() != ' ';
  if (plain) return name;
  // The name needs quotes but holds one itself, which would end the answer too early: A,"B cannot
  // be typed.
  if (name.find('"') != std::string::npos) return std::nullopt;
  return "\"" + name + "\"";
}

}  // namespace

namespace {

// Each format a rescue takes: the identification's format and the command
// of the converter that reads it.
struct RescueFormatEntry {
  RescueFormat format;
  SourceFormat source;
  std::string_view command;
};
// A new RescueFormat needs a row here, or entryOf throws for it. The searches take the first
// match, so no format may stand in two rows.
constexpr RescueFormatEntry kRescueFormats[] = {
    {RescueFormat::kStirpex, SourceFormat::kStirpex, "stxged"},
    {RescueFormat::kCognata, SourceFormat::kCognata, "cogged"},
    {RescueFormat::kArbolix, SourceFormat::kArbolix, "arbged"},
};

// The reference points into the constant table, so it stays valid after the return.
const RescueFormatEntry& entryOf(RescueFormat format) {
  for (const RescueFormatEntry& entry : kRescueFormats) {
    if (entry.format == format) return entry;
  }
  throw std::logic_error("a rescue format without its entry");
}

}  // namespace

std::string_view converterCommand(RescueFormat format) { return entryOf(format).command; }

SourceFormat sourceFormatOf(RescueFormat format) { return entryOf(format).source; }

std::optional<RescueFormat> rescueFormatOf(SourceFormat format) {
  for (const RescueFormatEntry& entry : kRescueFormats) {
    if (entry.source == format) return entry.format;
  }
  return std::nullopt;
}

std::optional<RescueFormat> rescueFormatNamed(std::string_view name) {
  for (const RescueFormatEntry& entry : kRescueFormats) {
    // Compares with formatName rather than with words of its own, so the spelling of the names is
    // kept in one place.
    if (formatName(entry.source) == name) return entry.format;
  }
  return std::nullopt;
}

std::optional<std::vector<std::string>> rescueAnswers(const RescueJob& job) {
  std::optional<std::string> source = typed(job.source);
  std::optional<std::string> gedcom = typed(job.gedcom);
  if (!source || !gedcom) return std::nullopt;
  switch (job.format) {
    case RescueFormat::kStirpex:
      return std::vector<std::string>{"Y", *source, "", "", *gedcom};
    case RescueFormat::kCognata:
      // A one-character answer would become a drive.
      if (source->size() == 1) return std::nullopt;
      return std::vector<std::string>{"Y", *source, *gedcom};
    case RescueFormat::kArbolix:
      // ARBGED puts a "\" after a folder of more than two characters, and
      // a ":" after one of one.
      if (source->size() <= 2) return std::nullopt;
      return std::vector<std::string>{"Y", *source, *gedcom};
  }
  // Each named format has returned by now; this is left for a value outside the enum's names.
  return std::nullopt;
}

JobResult runRescueJob(const RescueJob& job,
                       const std::function<std::unique_ptr<FileSystem>()>& makeFileSystem) {
  JobResult result;
  std::optional<std::vector<std::string>> answers = rescueAnswers(job);
  // Nothing has been opened or run at this point, so a name that cannot be typed costs no work.
  if (!answers) {
    result.message = "its name cannot be typed at the converter's questions";
    return result;
  }

  // Spans both programs, because a failed job must leave neither file: a return after the first
  // commit ends the pair without its second.
  OutputPair pair;
  AnsweringConsole console(std::move(*answers));
  std::unique_ptr<FileSystem> converterFiles = makeFileSystem();
  // Declared after the file system it is built on, and so destroyed before it.
  HeldOutputs converterOutputs(*converterFiles);
  const ProgramDescription* converter = findConverter(converterCommand(job.format));
  if (converter == nullptr) {
    result.message = "this build has no " + std::string(converterCommand(job.format));
    return result;
  }
  const int converted = converter->run(console, converterOutputs);
  std::unique_ptr<OutputFile> gedcom = converterOutputs.takeCompleted();
  // Both signs of success are needed: a converter that returns 0 without a completed file has
  // failed as well.
  if (converted != 0 || !gedcom) {
    result.message = console.lastWords();
    return result;
  }
  // A RunEnd becomes the job's message; other exceptions pass on to the caller.
  try {
    pair.commitFirst(*gedcom, job.gedcom);
  } catch (const RunEnd& end) {
    result.message = std::string(failureText(end.failure())) + " in writing the GEDCOM file";
    return result;
  }
  // The held file is let go before gedmodern is run on the committed one.
  gedcom.reset();

  std::vector<std::string> args;
  if (!job.codePage.empty()) args = {"--from", job.codePage};
  // With the code page 850 the arguments are: --from 850 -- NAME.GED NAME-utf8.ged. With an empty
  // code page they begin at "--".
  args.insert(args.end(), {"--", job.gedcom, job.modern});
  std::unique_ptr<FileSystem> modernFiles = makeFileSystem();
  HeldOutputs modernOutputs(*modernFiles);
  std::ostringstream out;
  std::ostringstream err;
  int modernized = runGedmodern(args, modernOutputs, out, err);
  std::unique_ptr<OutputFile> modern = modernOutputs.takeCompleted();
  if (modernized != kExitDone || !modern) {
    // Trailing newlines are cut so that the message can stand within a line.
    result.message = err.str();
    while (!result.message.empty() && result.message.back() == '\n') result.message.pop_back();
    return result;
  }
  try {
    pair.commitSecond(*modern);
  } catch (const RunEnd& end) {
    result.message =
        "gedmodern: cannot write '" + job.modern + "': " + std::string(failureText(end.failure()));
    return result;
  }
  ModernSummary summary = readModernSummary(out.str());
  // Set only after both commits; until here the default false makes every early return a failure.
  // The counts are read from the text gedmodern printed.
  result.rescued = true;
  result.persons = summary.individuals;
  result.families = summary.families;
  result.problems = std::move(summary.problems);
  return result;
}

}  // namespace gedconv
