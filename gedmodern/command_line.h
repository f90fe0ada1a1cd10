// The command line of gedmodern: gedmodern [--quiet] [--from CODEPAGE] IN.GED
// [OUT.GED], --help and --version.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gedmodern/code_page.h"

namespace gedconv {

struct CommandLine {
  enum class Action { kConvert, kHelp, kVersion };
  Action action = Action::kConvert;
  CodePage codePage = CodePage::standard();
  bool quiet = false;  // only the problems of the file are shown
  std::string input;
  std::string output;  // as given, or the name beside the input
};

// Reads the arguments after the program name. "--from 850", "--from=850",
// "-f 850" choose the code page; "--quiet" or "-q" asks for quiet; "--" ends the options. --help or
// --version anywhere wins over everything else. Ends the run with kExitBadUsage (early_end.h) for
// an unknown option, a missing or unknown code page, no input or more than two names: a line that
// says why, then a line that points to --help.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// The output name for an input without one: in the input's folder, its name
// without the extension followed by "-utf8.ged" ("old/SMITH.GED" gives
// "old/SMITH-utf8.ged").
std::string defaultOutputName(std::string_view input);

// The text of --help, ending with a line end.
std::string helpText();

}  // namespace gedconv
