// gedconv: the front door to the converters. For now it answers
// "identify PATH... [--json]".
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "gedconv/identification_output.h"
#include "gedconv/identify.h"

namespace {

constexpr std::string_view kUsage = "usage: gedconv identify PATH... [--json]\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] != "identify") {
    std::fwrite(kUsage.data(), 1, kUsage.size(), stderr);
    return 2;
  }
  bool json = false;
  std::vector<std::string> paths;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--json") {
      json = true;
    } else {
      paths.push_back(args[i]);
    }
  }
  if (paths.empty()) {
    std::fwrite(kUsage.data(), 1, kUsage.size(), stderr);
    return 2;
  }
  for (const gedconv::Identification& result : gedconv::identifyPaths(paths)) {
    const std::string text =
        json ? gedconv::identificationJson(result) : gedconv::identificationLine(result);
    std::fwrite(text.data(), 1, text.size(), stdout);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
