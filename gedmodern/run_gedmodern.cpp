#include "gedmodern/run_gedmodern.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "gedmodern/code_page.h"
#include "gedmodern/command_line.h"
#include "gedmodern/modernize.h"
#include "gedmodern/output_target.h"
#include "platform/run_end.h"

#ifndef GEDCONV_VERSION
#error "GEDCONV_VERSION must name the suite's version"
#endif

namespace gedconv {

namespace {

constexpr std::string_view kProgram = "gedmodern: ";

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The whole input, or the C library's words for why it cannot be read.
bool readWholeFile(const std::string& name, std::string* bytes, std::string* why) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(name.c_str(), "rb"));
  if (!file) {
    *why = std::strerror(errno);
    return false;
  }
  char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes->append(buffer, got);
  if (std::ferror(file.get())) {
    *why = std::strerror(errno);
    return false;
  }
  return true;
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

  if (wouldReplaceInput(line.output, line.input)) {
    err << kProgram << "the output '" << line.output << "' is the input file '" << line.input
        << "'; give another output name\n";
    return kExitBadUsage;
  }

  std::string input;
  std::string why;
  if (!readWholeFile(line.input, &input, &why)) {
    err << kProgram << "cannot read '" << line.input << "': " << why << "\n";
    return kExitBadInput;
  }

  std::string converted;
  try {
    Utf8Converter converter(line.codePage);
    converted = modernizeGedcom(input, converter, GEDCONV_VERSION);
  } catch (const InputError& error) {
    err << kProgram << line.input << ":" << error.line() << ": " << error.what() << "\n";
    return kExitBadInput;
  } catch (const std::runtime_error& error) {
    err << kProgram << error.what() << "\n";
    return kExitBadInput;
  }

  std::error_code error;
  std::filesystem::path target = std::filesystem::absolute(line.output, error);
  if (error) {
    err << kProgram << "cannot write '" << line.output << "': " << error.message() << "\n";
    return kExitBadInput;
  }
  try {
    writeOutputFile(fileSystem, target.string(), converted);
  } catch (const RunEnd& end) {
    err << kProgram << "cannot write '" << line.output << "': " << failureText(end.failure())
        << "\n";
    return kExitBadInput;
  }
  out << line.output << " written (code page " << line.codePage.number()
      << " converted to UTF-8)\n";
  return kExitDone;
}

}  // namespace gedconv
