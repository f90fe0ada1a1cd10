/*
 * Checks the commands made with no settings, with a program folder and with a launcher alone. Each
 * test holds a Settings object for as long as its environment has to last, and that object also
 * unsets the variables a case leaves empty, so values from the surrounding shell cannot leak into
 * the result.
 */
#include "platform/testing/program_command.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/testing/scratch_folder.h"

namespace gedconv::test {
namespace {

// Sets the three settings for one test case and clears them afterwards.
class Settings {
 public:
  Settings(const char* launcher, const std::string& folder, const char* suffix) {
    set("GEDCONV_LAUNCHER", launcher);
    set("GEDCONV_PROGRAM_DIR", folder.c_str());
    set("GEDCONV_PROGRAM_SUFFIX", suffix);
  }
  ~Settings() {
    for (const char* name : {"GEDCONV_LAUNCHER", "GEDCONV_PROGRAM_DIR", "GEDCONV_PROGRAM_SUFFIX"})
      unsetenv(name);
  }
  // A copy's destructor would clear the variables while the first object still needs them.
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

 private:
  static void set(const char* name, const char* value) {
    if (value[0] != '\0') {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
};

TEST(ProgramCommand, TheBuiltProgramByDefault) {
  Settings none("", "", "");
  for (const char* name : {"stxged", "cogged", "arbged", "gedmodern"}) {
    SCOPED_TRACE(name);
    std::vector<std::string> command = programCommand(name, {"--help"});
    ASSERT_EQ(command.size(), 2u);
    // Only the end of the path is compared, since the folder in front depends on the build.
    EXPECT_TRUE(command[0].ends_with(std::string("/") + name)) << command[0];
    EXPECT_EQ(command[1], "--help");
  }
  EXPECT_THROW(programCommand("paf"), std::runtime_error);
}

TEST(ProgramCommand, SettingsNameAnotherBuild) {
  ScratchFolder build;
  // This file has to exist, because its presence selects the nested path; the other programs have
  // none and get the flat one.
  build.write("cogged/cogged.exe", "");  // a build folder: one folder per program
  const std::string dir = build.path().string();
  struct Case {
    const char* label;
    const char* launcher;
    const char* suffix;
    const char* program;
    std::vector<std::string> expected;
  };
  // In the launcher case the doubled and the trailing blank must not produce empty words. The "A"
  // at the end shows that arguments come after the program.
  const Case cases[] = {
      {"a folder of programs", "", "", "stxged", {dir + "/stxged", "A"}},
      {"with a suffix", "", ".js", "arbged", {dir + "/arbged.js", "A"}},
      {"with a launcher of several words",
       "node  --stack-size=8192 ",
       ".js",
       "gedmodern",
       {"node", "--stack-size=8192", dir + "/gedmodern.js", "A"}},
      {"a build folder", "wine", ".exe", "cogged", {"wine", dir + "/cogged/cogged.exe", "A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Settings settings(c.launcher, dir, c.suffix);
    EXPECT_EQ(programCommand(c.program, {"A"}), c.expected);
  }
}

TEST(ProgramCommand, ALauncherAloneGoesBeforeTheBuiltProgram) {
  Settings launcher("valgrind -q", "", "");
  std::vector<std::string> command = programCommand("stxged");
  // Two launcher words and the program; this overload adds no arguments.
  ASSERT_EQ(command.size(), 3u);
  EXPECT_EQ(command[0], "valgrind");
  EXPECT_EQ(command[1], "-q");
  EXPECT_TRUE(command[2].ends_with("/stxged")) << command[2];
}

}  // namespace
}  // namespace gedconv::test
