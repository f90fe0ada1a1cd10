#include "gedmodern/run_gedmodern.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>

#include "gedmodern/code_page.h"
#include "gedmodern/command_line.h"
#include "gedmodern/modernize.h"
#include "platform/run_end.h"
#include "platform/utf8_converter.h"

#ifndef GEDCONV_VERSION
#error "GEDCONV_VERSION must name the suite's version"
#endif

namespace gedconv {

namespace {

constexpr std::string_view kProgram = "gedmodern: ";
// Bytes read from the input in one call.
constexpr int64_t kReadChunk = 1 << 20;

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
  } catch (const UsageError& error) {
    err << kProgram << error.what() << "\n"
        << "Try 'gedmodern --help' for more information.\n";
    return kExitBadUsage;
  }
  if (line.action == CommandLine::Action::kHelp) {
    out << helpText();
    return kExitDone;
  }
  if (line.action == CommandLine::Action::kVersion) {
    out << "gedmodern (GEDCONV) " << GEDCONV_VERSION << "\n";
    return kExitDone;
  }

  // The input stays open to the end, so that the output cannot replace it
  // under any name.
  std::unique_ptr<InputFile> file;
  std::string input;
  try {
    file = fileSystem.openInput(line.input);
    input = readWholeFile(*file);
  } catch (const RunEnd& end) {
    err << kProgram << "cannot read '" << line.input << "': " << failureText(end.failure()) << "\n";
    return kExitBadInput;
  }

  Summary summary;
  try {
    if (fileSystem.isInput(line.output)) {
      err << kProgram << "the output '" << line.output << "' is the input file '" << line.input
          << "'; give another output name\n";
      return kExitBadUsage;
    }
    Modernized converted;
    try {
      std::unique_ptr<Utf8Converter> converter = openUtf8Converter(line.codePage.number());
      converted = modernizeGedcom(input, *converter, GEDCONV_VERSION);
    } catch (const InputError& error) {
      err << kProgram << line.input << ":" << error.line() << ": " << error.what() << "\n";
      return kExitBadInput;
    } catch (const std::runtime_error& error) {
      err << kProgram << error.what() << "\n";
      return kExitBadInput;
    }
    writeOutputFile(fileSystem, line.output, converted.bytes);
    summary = converted.summary;
  } catch (const RunEnd& end) {
    err << kProgram << "cannot write '" << line.output << "': " << failureText(end.failure())
        << "\n";
    return kExitBadInput;
  }
  if (!line.quiet) {
    out << line.output << " written (code page " << line.codePage.number()
        << " converted to UTF-8)\n";
  }
  out << summaryText(summary, line.quiet);
  return kExitDone;
}

}  // namespace gedconv
