// How a test starts one of the suite's programs. By default the program
// this build made; settings in the environment replace that, so that the
// same end-to-end tests run another build of the programs:
//
//   GEDCONV_PROGRAM_DIR     the folder of the programs: a program is
//                           DIR/<name><suffix>, or DIR/<name>/<name><suffix>
//                           as in a build folder
//   GEDCONV_PROGRAM_SUFFIX  what ends each program's file name (".js", ".exe")
//   GEDCONV_LAUNCHER        a command put before the program, its words
//                           split at blanks ("node --stack-size=8192", "wine")
//
// For example GEDCONV_LAUNCHER=wine GEDCONV_PROGRAM_DIR=build-windows
// GEDCONV_PROGRAM_SUFFIX=.exe runs the Windows programs under Wine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gedconv::test {

// The words of the command that starts the program `name` ("stxged",
// "cogged", "arbged", "gedmodern"); arguments go after them. Throws
// std::runtime_error for a name this build does not know.
std::vector<std::string> programCommand(std::string_view name);

// The same with `arguments` after the program.
std::vector<std::string> programCommand(std::string_view name,
                                        const std::vector<std::string>& arguments);

}  // namespace gedconv::test
