/*
 * Checks the JSON list against converters(), the build's own list, and the lookup of a format by
 * command. The order and start of the lines are compared for all converters, the whole line for
 * three of them.
 */
#include "gedconv/program_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "common/converters.h"

namespace gedconv {
namespace {

// The line end that closes the text adds no empty line, so the size is the number of objects.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ProgramList, EachConverterOnceInTheBuildsOrder) {
  const std::string json = programListJson();
  ASSERT_FALSE(json.empty());
  EXPECT_EQ(json.back(), '\n');
  const std::vector<std::string> lines = linesOf(json);
  ASSERT_EQ(lines.size(), converters().size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const ProgramDescription& converter = *converters()[i];
    // Puts the texts in unescaped, which holds as long as no command or name has a character that
    // JSON escapes.
    const std::string start = "{\"command\":\"" + std::string(converter.command) +
                              "\",\"name\":\"" + std::string(converter.name) + "\",\"format\":";
    EXPECT_EQ(lines[i].substr(0, start.size()), start) << lines[i];
    EXPECT_EQ(lines[i].back(), '}') << lines[i];
  }
}

TEST(ProgramList, TheFormatIsTheIdentificationsNameOfTheFilesItReads) {
  const std::vector<std::string> lines = linesOf(programListJson());
  for (const char* line : {R"({"command":"stxged","name":"Stirpex","format":"stirpex"})",
                           R"({"command":"cogged","name":"Cognata","format":"cognata"})",
                           R"({"command":"arbged","name":"Arbolix","format":"arbolix"})"}) {
    EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line;
  }
}

TEST(ProgramList, FormatReadByFollowsTheRescue) {
  EXPECT_EQ(formatReadBy("stxged"), "stirpex");
  EXPECT_EQ(formatReadBy("cogged"), "cognata");
  EXPECT_EQ(formatReadBy("arbged"), "arbolix");
  // No format has this command as its converter, so there is no name to give.
  EXPECT_EQ(formatReadBy("gedmodern"), std::nullopt);
  EXPECT_EQ(formatReadBy(""), std::nullopt);
  EXPECT_EQ(formatReadBy("STXGED"), std::nullopt);
}

}  // namespace
}  // namespace gedconv
