/*
 * Sorts the words after the command into paths and settings in one pass from left to right. An
 * option takes its value from its own word or from the next, and then the index moves on by two.
 * Values are checked as they are met, so the first bad word decides the error; only the test for
 * at least one path waits for the end. An option given twice keeps its last value.
 */
#include "gedconv/rescue_command_line.h"

#include <charconv>
#include <string_view>

#include "gedmodern/code_page.h"

namespace gedconv {

RescueCommandLine parseRescueCommandLine(const std::vector<std::string>& args) {
  RescueCommandLine line;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // An empty word and a lone "-" count as paths, not as options.
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      line.paths.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // Without a "=", find gives npos and the whole word is the name; "--jobs=4" gives "--jobs".
    std::string_view name = arg.substr(0, arg.find('='));
    if (name != "--out" && name != "--from" && name != "--as" && name != "--jobs" &&
        name != "--report") {
      throw RescueUsageError("unknown option '" + std::string(arg) + "'");
    }
    std::string value;
    if (name.size() < arg.size()) {
      value = arg.substr(name.size() + 1);
    } else if (i + 1 < args.size()) {
      // The next word is the value even if it starts with "-": "--out --jobs" names a folder
      // "--jobs".
      value = args[++i];
    } else {
      throw RescueUsageError("option '" + std::string(name) + "' needs a value");
    }
    if (value.empty()) throw RescueUsageError("option '" + std::string(name) + "' needs a value");
    if (name == "--out") {
      line.out = value;
    } else if (name == "--report") {
      line.report = value;
    } else if (name == "--from") {
      if (!CodePage::named(value)) throw RescueUsageError("unknown code page '" + value + "'");
      line.codePage = value;
    } else if (name == "--as") {
      if (value == "stirpex") {
        line.as = SourceFormat::kStirpex;
      } else if (value == "cognata") {
        line.as = SourceFormat::kCognata;
      } else if (value == "arbolix") {
        line.as = SourceFormat::kArbolix;
      } else {
        throw RescueUsageError("--as takes stirpex, cognata or arbolix, not '" + value + "'");
      }
    } else {
      int jobs = 0;
      auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), jobs);
      // from_chars stops at the first character that is no part of a number: "2x" reads as 2 and
      // is refused because the end is not reached. A number too large for an int sets the error.
      if (error != std::errc() || end != value.data() + value.size() || jobs < 1 ||
          jobs > kMostJobs) {
        throw RescueUsageError("--jobs takes a number from 1 to " + std::to_string(kMostJobs) +
                               ", not '" + value + "'");
      }
      line.jobs = jobs;
    }
  }
  if (line.paths.empty()) throw RescueUsageError("no file or folder to rescue");
  return line;
}

}  // namespace gedconv
