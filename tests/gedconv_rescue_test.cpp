// gedconv rescue run as a user runs it, over the samples, the large family
// and a generated tree of inputs of every format: each output byte for byte
// what the converter and gedmodern write when run by hand, the report's
// rows and the exit code right, the progress as a terminal and a pipe show
// it, and an interrupted rescue that leaves only whole outputs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/process.h"
#include "platform/testing/program_command.h"
#include "platform/testing/program_run.h"
#include "platform/testing/scratch_folder.h"
#include "tests/testing/sample_inputs.h"
#include "tools/samples/large_family.h"
#include "tools/samples/sample_files.h"

namespace gedconv::test {
namespace {

namespace fs = std::filesystem;

enum class Kind { kStirpex, kCognata, kArbolix };

// An input of the tree: a card file, or the folder of a set.
struct Input {
  std::string path;  // relative to the input folder
  Kind kind;
};

void writeSet(const ScratchFolder& scratch, const std::string& folder, const ArbolixFiles& files) {
  scratch.write(folder + "/PERSFILE", files.persfile);
  scratch.write(folder + "/MARRFILE", files.marrfile);
  scratch.write(folder + "/MINDEX", files.mindex);
  scratch.write(folder + "/PCINDEX", files.pcindex);
}

// What the converter and gedmodern write when a person runs them on
// `source` by hand, in a folder of their own.
struct ByHand {
  int converterExit = -1;
  int modernExit = -1;  // gedmodern's, when the converter finished
  std::string screen;   // the converter's
  std::string gedcom;   // "(none)" when it wrote none
  std::string modern;   // "(none)" when gedmodern wrote none
  std::string summary;  // gedmodern's
};

ByHand runByHand(Kind kind, const std::string& source) {
  ScratchFolder hand;
  const char* program = kind == Kind::kStirpex   ? "stxged"
                        : kind == Kind::kCognata ? "cogged"
                                                 : "arbged";
  const std::string answers =
      "Y\n" + source + (kind == Kind::kStirpex ? "\n\n\n" : "\n") + "OUT.GED\n";
  ProcessResult converted = runProcess(programCommand(program), hand.path(), answers);
  ByHand result;
  result.converterExit = converted.exitCode;
  result.screen = converted.out;
  result.gedcom = hand.read("OUT.GED");
  result.modern = "(none)";
  if (converted.exitCode == 0) {
    ProcessResult modernized =
        runProcess(programCommand("gedmodern", {"OUT.GED", "OUT-utf8.ged"}), hand.path());
    result.modernExit = modernized.exitCode;
    result.modern = hand.read("OUT-utf8.ged");
    result.summary = modernized.out;
  }
  return result;
}

// The number after "  LABEL:" in gedmodern's summary.
std::string countIn(const std::string& summary, const std::string& label) {
  size_t at = summary.find("  " + label + ":");
  if (at == std::string::npos) return "null";
  size_t start = summary.find_first_not_of(' ', at + label.size() + 3);
  return summary.substr(start, summary.find('\n', start) - start);
}

// The line of the report before "Hit any key to return to system".
std::string reportLine(const std::string& screen) {
  size_t end = screen.rfind("\nHit any key to return to system");
  if (end == std::string::npos) return "(no report)";
  size_t start = screen.rfind('\n', end - 1);
  return screen.substr(start + 1, end - start - 1);
}

std::string stemOf(const std::string& path, Kind kind) {
  std::string name = kind == Kind::kArbolix ? path : path.substr(0, path.rfind('.'));
  return name;
}

// Runs gedconv rescue over `in` into `out` and checks every input against
// a run by hand: the outputs byte for byte, the report's row, and the exit
// code.
void rescueAndCompare(const ScratchFolder& scratch, const std::vector<Input>& inputs,
                      const std::vector<std::string>& extraArgs, int expectedExit) {
  std::vector<std::string> args = {"rescue", "in", "--out", "out", "--report", "report.json"};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  ProcessResult rescue = runProcess(programCommand("gedconv", args), scratch.path());
  EXPECT_EQ(rescue.exitCode, expectedExit) << rescue.out << rescue.err;
  EXPECT_EQ(rescue.err, "");
  const std::string report = scratch.read("report.json");
  // The runs by hand, a few at once: each waits mostly for its files to
  // reach the disk.
  std::vector<ByHand> hands(inputs.size());
  std::atomic<size_t> next = 0;
  std::vector<std::thread> runners;
  for (int k = 0; k < 4; ++k) {
    runners.emplace_back([&] {
      for (size_t i; (i = next++) < inputs.size();) {
        hands[i] = runByHand(inputs[i].kind, (scratch.path() / "in" / inputs[i].path).string());
      }
    });
  }
  for (std::thread& runner : runners) runner.join();
  std::set<std::string> expectedOutputs;
  for (size_t i = 0; i < inputs.size(); ++i) {
    const Input& input = inputs[i];
    SCOPED_TRACE(input.path);
    const ByHand& hand = hands[i];
    const std::string stem = "out/" + stemOf(input.path, input.kind);
    const std::string row = "{\"input\": \"in/" + input.path + "\", ";
    size_t at = report.find(row);
    ASSERT_NE(at, std::string::npos) << report;
    const std::string line = report.substr(at, report.find('\n', at) - at);
    if (hand.converterExit == 0) {
      EXPECT_EQ(hand.modernExit, 0);
      EXPECT_EQ(scratch.read(stem + ".GED"), hand.gedcom);
      EXPECT_EQ(scratch.read(stem + "-utf8.ged"), hand.modern);
      expectedOutputs.insert(stem + ".GED");
      expectedOutputs.insert(stem + "-utf8.ged");
      EXPECT_NE(line.find("\"status\": \"rescued\", \"persons\": " +
                          countIn(hand.summary, "individuals") +
                          ", \"families\": " + countIn(hand.summary, "families") +
                          ", \"problems\": [], \"outputs\": [\"" + stem + ".GED\", \"" + stem +
                          "-utf8.ged\"], \"message\": null}"),
                std::string::npos)
          << line;
      EXPECT_NE(rescue.out.find("in/" + input.path + " "), std::string::npos);
    } else {
      EXPECT_EQ(scratch.read(stem + ".GED"), "(none)");
      EXPECT_EQ(scratch.read(stem + "-utf8.ged"), "(none)");
      EXPECT_NE(line.find("\"status\": \"failed\""), std::string::npos) << line;
      EXPECT_NE(line.find("\"message\": \"" + reportLine(hand.screen) + "\"}"), std::string::npos)
          << line;
    }
  }
  // Nothing else is in the output folder: no temporary file, no stray name.
  std::set<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(scratch.path() / "out")) {
    if (!entry.is_directory()) {
      found.insert(entry.path().lexically_relative(scratch.path()).generic_string());
    }
  }
  EXPECT_EQ(found, expectedOutputs);
}

TEST(GedconvRescue, RescuesTheSamplesAndTheLargeFamilyAsTheProgramsDo) {
  ScratchFolder scratch;
  samples::writeSamples(samples::sampleFamily(), scratch.path() / "in/samples");
  samples::writeSamples(samples::largeFamily(), scratch.path() / "in/large");
  std::vector<Input> inputs;
  for (const char* family : {"samples", "large"}) {
    inputs.push_back({std::string(family) + "/stirpex/MUELLER.CRD", Kind::kStirpex});
    inputs.push_back({std::string(family) + "/cognata/MUELLER.CRD", Kind::kCognata});
    inputs.push_back({std::string(family) + "/arbolix", Kind::kArbolix});
  }
  rescueAndCompare(scratch, inputs, {}, 0);
}

// A tree of 200 generated inputs of each format in folders up to three deep,
// inputs of one name in different folders, an unknown file and inputs the
// converters stop on.
TEST(GedconvRescue, RescuesAGeneratedTreeOfEveryFormat) {
  ScratchFolder scratch;
  std::mt19937 random(20270102);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::vector<Input> inputs;
  auto folder = [&]() {
    std::string path;
    for (int depth = below(4); depth > 0; --depth) path += "d" + std::to_string(below(3)) + "/";
    return path;
  };
  for (int i = 0; i < 200; ++i) {
    for (Kind kind : {Kind::kStirpex, Kind::kCognata, Kind::kArbolix}) {
      // Names repeat across folders: F0 .. F49.
      const std::string name = "F" + std::to_string(i % 50);
      std::string path = folder() + (kind == Kind::kStirpex   ? "stx/"
                                     : kind == Kind::kCognata ? "cog/"
                                                              : "arb/");
      if (kind == Kind::kArbolix) {
        path += name;
        if (std::find_if(inputs.begin(), inputs.end(),
                         [&](const Input& in) { return in.path == path; }) != inputs.end()) {
          continue;
        }
        writeSet(scratch, "in/" + path, arbolixSetOf(1 + below(12)));
      } else {
        path += name + ".CRD";
        if (fs::exists(scratch.path() / "in" / path)) continue;
        scratch.write("in/" + path, cardFileOf(kind == Kind::kStirpex, below(12), 1 + below(5)));
      }
      inputs.push_back({path, kind});
    }
  }
  // Over their limits: more marriages than the tables hold, more persons
  // than ARBGED's.
  scratch.write("in/stop/MANY.CRD", cardFileOf(false, 2000, 0));
  inputs.push_back({"stop/MANY.CRD", Kind::kCognata});
  writeSet(scratch, "in/stop/MANY", arbolixSetOf(1501));
  inputs.push_back({"stop/MANY", Kind::kArbolix});
  scratch.write("in/README.TXT", "Old files from the attic.\r\n");
  ASSERT_GE(inputs.size(), 500u);

  rescueAndCompare(scratch, inputs, {"--jobs", "4"}, 1);
  EXPECT_NE(scratch.read("report.json")
                .find("{\"input\": \"in/README.TXT\", \"format\": \"unknown\", \"status\": "
                      "\"skipped\""),
            std::string::npos);
}

// Unknown files taken to be Cognata files: the rescue runs COGGED on them as
// a person would, whatever it makes of them (here: files of no person).
TEST(GedconvRescue, TakesUnknownInputsToBeWhatAsSays) {
  ScratchFolder scratch;
  std::mt19937 random(7);
  std::string noise(3000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  scratch.write("in/NOISE.BIN", noise);
  scratch.write("in/LETTER.TXT", "Dear cousin, the tree is on the other disk.\r\n");
  rescueAndCompare(scratch, {{"LETTER.TXT", Kind::kCognata}, {"NOISE.BIN", Kind::kCognata}},
                   {"--as", "cognata"}, 0);
  const std::string report = scratch.read("report.json");
  EXPECT_NE(report.find("{\"input\": \"in/LETTER.TXT\", \"format\": \"cognata\""),
            std::string::npos)
      << report;
}

// Three small inputs, one of each format.
std::vector<Input> writeOneOfEach(const ScratchFolder& scratch) {
  scratch.write("in/stx/A.CRD", cardFileOf(true, 3, 1));
  scratch.write("in/cog/B.CRD", cardFileOf(false, 2, 2));
  writeSet(scratch, "in/arb/C", arbolixSetOf(4));
  return {{"stx/A.CRD", Kind::kStirpex}, {"cog/B.CRD", Kind::kCognata}, {"arb/C", Kind::kArbolix}};
}

TEST(GedconvRescue, ShowsAProgressLineOnATerminal) {
  ScratchFolder scratch;
  writeOneOfEach(scratch);
  ProgramRun run = ProgramRun::onTerminal(
      programCommand("gedconv", {"rescue", "in", "--jobs", "1"}), scratch.path().string());
  const int status = run.waitForEnd();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << describeStatus(status);
  const std::string& screen = run.screen();
  // One line counts up: each state begins at column 1 of a cleared line.
  // The set has 12 persons, the Cognata file 6, the Stirpex file 7. Each
  // state is written over the one before, from column 1, and the last is
  // blanked before the table.
  const std::string states[] = {
      "\r0 of 3 done, 0 persons  in/arb/C\r", "\r1 of 3 done, 12 persons  in/cog/B.CRD\r",
      "\r2 of 3 done, 18 persons  in/stx/A.CRD\r", "\r3 of 3 done, 25 persons  in/stx/A.CRD\r",
      "\r" + std::string(37, ' ') + "\rinput "};
  size_t at = 0;
  for (const std::string& state : states) {
    at = screen.find(state, at);
    EXPECT_NE(at, std::string::npos) << state;
  }
  EXPECT_EQ(screen.find('\x1b'), std::string::npos);
  EXPECT_EQ(screen.find("rescued in/"), std::string::npos);
  EXPECT_NE(screen.find("3 rescued (25 persons), 0 failed, 0 skipped\r\n"), std::string::npos);
}

TEST(GedconvRescue, ShowsPlainLinesOnAPipe) {
  ScratchFolder scratch;
  writeOneOfEach(scratch);
  ProcessResult rescue =
      runProcess(programCommand("gedconv", {"rescue", "in", "--jobs", "1"}), scratch.path());
  EXPECT_EQ(rescue.exitCode, 0);
  EXPECT_EQ(rescue.out.substr(0, rescue.out.find("\ninput ") + 1),
            "rescued in/arb/C -> rescued/arb/C.GED rescued/arb/C-utf8.ged\n"
            "rescued in/cog/B.CRD -> rescued/cog/B.GED rescued/cog/B-utf8.ged\n"
            "rescued in/stx/A.CRD -> rescued/stx/A.GED rescued/stx/A-utf8.ged\n");
  EXPECT_EQ(rescue.out.find('\r'), std::string::npos);
  EXPECT_EQ(rescue.out.find('\x1b'), std::string::npos);
}

TEST(GedconvRescue, ABadCommandLineEndsWithExitCodeTwo) {
  ScratchFolder scratch;
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{}, "gedconv: say what to do: identify or rescue\n"},
      {{"convert", "x"}, "gedconv: unknown command 'convert'\n"},
      {{"rescue"}, "gedconv: no file or folder to rescue\n"},
      {{"rescue", "x", "--jobs", "none"},
       "gedconv: --jobs takes a number from 1 to 256, not 'none'\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    ProcessResult run = runProcess(programCommand("gedconv", c.args), scratch.path());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err + "Try 'gedconv --help' for more information.\n");
  }
  EXPECT_EQ(scratch.names(), (std::set<std::string>{}));
  ProcessResult help = runProcess(programCommand("gedconv", {"--help"}), scratch.path());
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.substr(0, 38), "Usage: gedconv identify PATH... [--jso");
  ProcessResult version = runProcess(programCommand("gedconv", {"--version"}), scratch.path());
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.substr(0, 18), "gedconv (GEDCONV) ");
}

// How an interrupt reaches the rescue.
struct InterruptCase {
  const char* label;
  bool onTerminal;  // else the screen is a pipe
  int signal;       // sent to gedconv alone; 0: Ctrl-C typed on the terminal
};

TEST(GedconvRescue, AnInterruptLeavesOnlyWholeOutputs) {
  const InterruptCase cases[] = {
      {"Ctrl-C on the terminal", true, 0},
      {"SIGINT to gedconv alone", false, SIGINT},
      {"SIGTERM to gedconv alone", false, SIGTERM},
      {"SIGHUP to gedconv alone", true, SIGHUP},
  };
  for (const InterruptCase& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchFolder scratch;
    std::vector<Input> inputs;
    for (int i = 0; i < 24; ++i) {
      const std::string name = (i % 2 == 0 ? "STX" : "COG") + std::to_string(i) + ".CRD";
      scratch.write("in/" + name, cardFileOf(i % 2 == 0, 1200, 0));
      inputs.push_back({name, i % 2 == 0 ? Kind::kStirpex : Kind::kCognata});
    }
    scratch.makeFolder("out");
    scratch.write("answers", "");
    const std::vector<std::string> command =
        programCommand("gedconv", {"rescue", "in", "--out", "out", "--jobs", "2"});
    ProgramRun run = c.onTerminal ? ProgramRun::onTerminal(command, scratch.path().string())
                                  : ProgramRun::onPipe(command, scratch.path().string(),
                                                       (scratch.path() / "answers").string());
    // The interrupt comes after one input is done, while a worker writes the
    // outputs of another.
    const std::string out = (scratch.path() / "out").string();
    std::vector<pid_t> workers;
    ASSERT_TRUE(run.waitUntil(
        [&] {
          if (run.screen().find(c.onTerminal ? "1 of 24 done" : "rescued in/") ==
              std::string::npos) {
            return false;
          }
          workers = run.children();
          for (pid_t worker : workers) {
            if (processWritesIn(worker, out)) return true;
          }
          return false;
        },
        true))
        << run.screen();
    if (c.signal == 0) {
      run.type("\x03");
    } else {
      run.sendSignal(c.signal);
    }
    const int status = run.waitForEnd();
    EXPECT_TRUE(endedBySignal(status, c.signal == 0 ? SIGINT : c.signal)) << describeStatus(status);
    // No worker outlives gedconv.
    for (pid_t worker : workers) EXPECT_NE(kill(worker, 0), 0) << worker;

    // What is there is whole, in pairs; at least the input done before.
    std::set<std::string> names = scratch.names("out");
    EXPECT_GE(names.size(), 2u);
    for (const Input& input : inputs) {
      const std::string stem = input.path.substr(0, input.path.rfind('.'));
      const bool gedcom = names.erase(stem + ".GED") == 1;
      const bool modern = names.erase(stem + "-utf8.ged") == 1;
      EXPECT_EQ(gedcom, modern) << stem;
      if (!gedcom) continue;
      const ByHand hand = runByHand(input.kind, (scratch.path() / "in" / input.path).string());
      EXPECT_EQ(scratch.read("out/" + stem + ".GED"), hand.gedcom) << stem;
      EXPECT_EQ(scratch.read("out/" + stem + "-utf8.ged"), hand.modern) << stem;
    }
    EXPECT_EQ(names, (std::set<std::string>{}));
  }
}

}  // namespace
}  // namespace gedconv::test
