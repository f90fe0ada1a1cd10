/*
 * Turns the argument words into a CommandLine and builds the texts that go with it: usage errors,
 * the default output name and the help. parseCommandLine goes over the words twice, first for help
 * and version, then for options and names, and checks the names only after the last word. A
 * refusal at any depth leaves through usageError, so no error value is passed back up. Code pages
 * are checked and listed from CodePage::knownNumbers(), which keeps the errors and the help in
 * step with what is accepted.
 */
#include "gedmodern/command_line.h"

#include <optional>

#include "gedmodern/early_end.h"
#include "gedmodern/run_gedmodern.h"

namespace gedconv {

namespace {

// Being noreturn matters to the callers: codePageOf reads its optional right after the check, and
// the parser goes on to use names[0].
[[noreturn]] void usageError(const std::string& why) {
  endGedmodern(kExitBadUsage, why + "\nTry 'gedmodern --help' for more information.");
}

std::string knownList() {
  std::string list;
  for (int number : CodePage::knownNumbers()) {
    if (!list.empty()) list += ", ";
    list += std::to_string(number);
  }
  return list;
}

// The name is quoted as typed, prefix included, so "cp851" is reported as 'cp851'.
CodePage codePageOf(std::string_view name) {
  std::optional<CodePage> codePage = CodePage::named(name);
  if (!codePage) {
    usageError("unknown code page '" + std::string(name) + "' (known: " + knownList() + ")");
  }
  return *codePage;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  for (const std::string& arg : args) {
    // Words after "--" are file names, so the search for help and version has to stop there as
    // well.
    if (arg == "--") break;
    if (arg == "--help" || arg == "-h") {
      // Returning here, before the second pass, keeps a bad option elsewhere on the line from
      // being reported instead of the help. Input and output stay empty in this result.
      line.action = CommandLine::Action::kHelp;
      return line;
    }
    if (arg == "--version") {
      line.action = CommandLine::Action::kVersion;
      return line;
    }
  }

  std::vector<std::string> names;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" and an empty word count as names. The empty test must come before arg[0] is
    // looked at; the empty name itself is refused after the loop.
    if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
      names.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--from" || arg == "-f") {
      if (i + 1 == args.size()) usageError("option '" + arg + "' needs a code page");
      // Takes the next word whatever it looks like: "--from -q" reports '-q' as an unknown code
      // page. A later --from replaces an earlier one.
      line.codePage = codePageOf(args[++i]);
    } else if (arg == "--quiet" || arg == "-q") {
      line.quiet = true;
    } else if (arg.starts_with("--from=")) {
      // 7 is the length of "--from=". With nothing after it the name is empty and refused as
      // unknown code page ''.
      line.codePage = codePageOf(std::string_view(arg).substr(7));
    } else {
      usageError("unknown option '" + arg + "'");
    }
  }
  if (names.empty()) usageError("no input file given");
  // names[2] is the first name too many, the one the message quotes.
  if (names.size() > 2) usageError("too many file names: '" + names[2] + "'");
  for (const std::string& name : names) {
    if (name.empty()) usageError("an empty file name");
  }
  line.input = names[0];
  // The input name is known to be non-empty by now, so the default has a name to build on.
  line.output = names.size() == 2 ? names[1] : defaultOutputName(line.input);
  return line;
}

std::string defaultOutputName(std::string_view input) {
  size_t slash = input.rfind('/');
  size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  size_t dot = input.rfind('.');
  // A dot that starts the name (".ged") or lies in a folder name is no
  // extension.
  size_t stemEnd = (dot == std::string_view::npos || dot <= nameStart) ? input.size() : dot;
  // The result never equals the input: the part cut off is empty or starts with a dot, while the
  // part added starts with "-". So "A-utf8.ged" gives "A-utf8-utf8.ged".
  return std::string(input.substr(0, stemEnd)) + "-utf8.ged";
}

std::string helpText() {
  std::string codePages = "Code pages:";
  size_t lineStart = 0;
  for (int number : CodePage::knownNumbers()) {
    std::string item = std::to_string(number);
    item.insert(item.begin(), ' ');
    // The 1 is room for the comma. After the 11 characters of the heading each number takes 5, so
    // the twelfth ends at column 71 and the thirteenth, which would reach 76, opens a new line.
    if (codePages.size() + item.size() + 1 - lineStart > 72) {
      codePages += "\n           ";
      // The 11 blanks just added belong to the new line and count toward its width, so its start
      // lies before them.
      lineStart = codePages.size() - 11;
    }
    codePages += item;
    if (number != CodePage::knownNumbers().back()) codePages += ",";
  }
  return "Usage: gedmodern [--quiet] [--from CODEPAGE] IN.GED [OUT.GED]\n"
         "\n"
         "Turns a GEDCOM file written by STXGED, COGGED or ARBGED (a bare header,\n"
         "text in a DOS code page) into GEDCOM 5.5.1 in UTF-8, for today's\n"
         "genealogy programs. Without OUT.GED the new file is written beside the\n"
         "input as NAME-utf8.ged. The input is never written over. Notes are\n"
         "joined, dates put in the 5.5.1 grammar, control bytes replaced; a summary\n"
         "tells what the file holds and the problems readers will trip on.\n"
         "\n"
         "  -f, --from CODEPAGE  the DOS code page of the text (default 437)\n"
         "  -q, --quiet          show only the problems of the file\n"
         "  -h, --help           show this text and end\n"
         "      --version        show the version and end\n"
         "\n" +
         codePages +
         "\n"
         "\n"
         "Exit status: 0 done, 1 bad input or a file that cannot be read or\n"
         "written, 2 bad command line.\n";
}

}  // namespace gedconv
