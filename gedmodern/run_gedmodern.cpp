#include "gedmodern/run_gedmodern.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>

#include "base/run_end.h"
#include "code_pages/table_utf8_converter.h"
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
// Bytes read from the input in one call.
constexpr int64_t kReadChunk = 1 << 20;

// The phases a file's failure can end; the report names the input or the
// output by them.
constexpr std::string_view kReading = "reading the input";
constexpr std::string_view kConverting = "converting";
constexpr std::string_view kWriting = "writing the output";

std::string readWholeFile(InputFile& file) {
  int64_t length = file.length();
  std::string bytes(static_cast<size_t>(length), '\0');
  for (int64_t at = 0; at < length; at += kReadChunk) {
    int64_t size = std::min(kReadChunk, length - at);
    file.readAt(at, std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()) + at,
                                       static_cast<size_t>(size)));
  }
  return bytes;
}

// The conversion from the DOS code page. The code page tables give what the
// C library's iconv(3) gives (code_pages/code_page_tables.h), and need no file
// and no loaded module, so that no shortage of either can end the run.
std::unique_ptr<Utf8Converter> utf8Converter(const CodePage& codePage) {
  try {
    return openTableUtf8Converter(codePage.number());
  } catch (const std::runtime_error& error) {
    endGedmodern(kExitBadInput, error.what());
  }
}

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
  std::string input;
  {
    Phase reading(kReading);
    file = fileSystem.openInput(line.input);
    input = readWholeFile(*file);
  }
  Modernized converted;
  {
    Phase writing(kWriting);
    if (fileSystem.isInput(line.output)) {
      endGedmodern(kExitBadUsage, "the output '" + line.output + "' is the input file '" +
                                      line.input + "'; give another output name");
    }
  }
  {
    Phase converting(kConverting);
    std::unique_ptr<Utf8Converter> converter = utf8Converter(line.codePage);
    converted = modernizeGedcom(input, *converter, GEDCONV_VERSION);
  }
  {
    Phase writing(kWriting);
    writeOutputFile(fileSystem, line.output, converted.bytes);
  }
  if (!line.quiet) {
    out << line.output << " written (code page " << line.codePage.number()
        << " converted to UTF-8)\n";
  }
  out << summaryText(converted.summary, line.quiet);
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
    std::string_view phase = Phase::takeEndedByException();
    err << kProgram << "out of memory in " << (phase.empty() ? kConverting : phase) << " '"
        << (phase == kWriting ? line.output : line.input) << "'\n";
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
