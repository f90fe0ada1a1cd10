/*
 * Joins the launcher's words, the program's path and the arguments into one command. The
 * environment is read anew at each call, so a test can change the settings between calls.
 */
#include "platform/testing/program_command.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "platform/testing/built_programs.h"

namespace gedconv::test {

namespace {

// An unset variable and an empty one give the same result.
std::string setting(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string programPath(std::string_view name) {
  const std::string folder = setting("GEDCONV_PROGRAM_DIR");
  if (folder.empty()) {
    for (const BuiltProgram& program : builtPrograms()) {
      if (program.name == name) return std::string(program.path);
    }
    throw std::runtime_error("no program " + std::string(name) + " in this build");
  }
  const std::string file = std::string(name) + setting("GEDCONV_PROGRAM_SUFFIX");
  // The build folder layout is tried first: DIR/cogged/cogged.exe, if that file exists, otherwise
  // DIR/cogged.exe, which is returned without a look at whether it is there.
  const std::filesystem::path inBuildFolder = std::filesystem::path(folder) / name / file;
  if (std::filesystem::is_regular_file(inBuildFolder)) return inBuildFolder.string();
  return (std::filesystem::path(folder) / file).string();
}

}  // namespace

std::vector<std::string> programCommand(std::string_view name) { return programCommand(name, {}); }

std::vector<std::string> programCommand(std::string_view name,
                                        const std::vector<std::string>& arguments) {
  std::vector<std::string> command;
  std::istringstream launcher(setting("GEDCONV_LAUNCHER"));
  // Splitting at blanks swallows repeated ones; quotes have no special meaning.
  for (std::string word; launcher >> word;) command.push_back(word);
  command.push_back(programPath(name));
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

}  // namespace gedconv::test
