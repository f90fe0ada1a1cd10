#include "gedmodern/run_gedmodern.h"

#include <exception>
#include <memory>
#include <new>

#include "base/run_end.h"
#include "gedmodern/code_page.h"
#include "gedmodern/command_line.h"
#include "gedmodern/early_end.h"
#include "gedmodern/modernize.h"

#ifndef GEDCONV_VERSION
#error "GEDCONV_VERSION must name the suite's version"
#endif

namespace gedconv {

namespace {

constexpr std::string_view kProgram = "gedmodern: ";

// The phases a file's failure can end; the report names the input or the
// output by them.
constexpr std::string_view kReading = "reading the input";
constexpr std::string_view kConverting = "converting";
constexpr std::string_view kWriting = "writing the output";

// The run after its command line is read. The input stays open to the end,
// so that the output cannot replace it under any name.
int convert(const CommandLine& line, FileSystem& fileSystem, std::ostream& out) {
  if (line.action == CommandLine::Action::kHelp) {
    out << helpText();
    return kExitDone;
  }
  if (line.action == CommandLine::Action::kVersion) {
    out << "gedmodern (GEDCONV) " << GEDCONV_VERSION << "\n";
    return kExitDone;
  }
  std::unique_ptr<InputFile> file;
  {
    Phase reading(kReading);
    file = fileSystem.openInput(line.input);
  }
  std::unique_ptr<OutputFile> output;
  {
    Phase writing(kWriting);
    if (fileSystem.isInput(line.output)) {
      endGedmodern(kExitBadUsage, "the output '" + line.output + "' is the input file '" +
                                      line.input + "'; give another output name");
    }
    output = fileSystem.createOutput(line.output);
  }
  Summary summary;
  {
    Phase converting(kConverting);
    summary = modernizeGedcom(*file, line.codePage.number(), GEDCONV_VERSION,
                              [&](std::string_view bytes) {
                                Phase writing(kWriting);
                                output->write(bytes);
                              });
  }
  {
    Phase writing(kWriting);
    output->commit();
  }
  if (!line.quiet) {
    out << line.output << " written (code page " << line.codePage.number()
        << " converted to UTF-8)\n";
  }
  out << summaryText(summary, line.quiet);
  return kExitDone;
}

// The report of a run that `ended` early, and its exit code.
int reportEnd(const std::exception_ptr& ended, const CommandLine& line, std::ostream& err) {
  try {
    std::rethrow_exception(ended);
  } catch (const RunEnd& end) {
    if (end.kind() == RunEnd::Kind::kQuiet) {
      EndMessage message = takeEndMessage();
      err << kProgram;
      if (message.line > 0) err << line.input << ":" << message.line << ": ";
      err << message.text << "\n";
      return end.exitCode();
    }
    if (end.phase() == kWriting) {
      err << kProgram << "cannot write '" << line.output << "': " << failureText(end.failure())
          << "\n";
    } else {
      err << kProgram << "cannot read '" << line.input << "': " << failureText(end.failure())
          << "\n";
    }
    return kExitBadInput;
  } catch (const std::bad_alloc&) {
    // Nothing is written while the memory is short: the message is built
    // from what exists, and the unfinished output has removed itself.
    bool writing = Phase::takeEndedByException() == kWriting;
    err << kProgram << "out of memory while " << (writing ? "writing '" : "converting '")
        << (writing ? line.output : line.input) << "'; no new file is written\n";
    return kExitBadInput;
  }
}

}  // namespace

void writeOutputFile(FileSystem& fileSystem, std::string_view name, std::string_view bytes) {
  std::unique_ptr<OutputFile> file = fileSystem.createOutput(name);
  file->write(bytes);
  file->commit();
}

int runGedmodern(const std::vector<std::string>& args, FileSystem& fileSystem, std::ostream& out,
                 std::ostream& err) {
  CommandLine line;
  try {
    line = parseCommandLine(args);
    return convert(line, fileSystem, out);
  } catch (...) {
    return reportEnd(std::current_exception(), line, err);
  }
}

}  // namespace gedconv
