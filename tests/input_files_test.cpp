// The inputs of whole conversions on real files in a scratch folder: only a
// regular file is an input, an input that changes during the run gives no
// GEDCOM file, and the GEDCOM file never replaces an input.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "platform/host_file_system.h"
#include "platform/testing/forwarding_file_calls.h"
#include "platform/testing/scratch_folder.h"
#include "platform/testing/scripted_console.h"
#include "tests/testing/programs_under_test.h"

namespace gedconv::test {
namespace {

// Stands in OUT.GED before every run, so a run that must fail can be checked to have left the
// earlier output byte for byte as it was.
constexpr const char* kOldGedcom = "0 HEAD\r\n0 TRLR\r\n";

// The report a run ended with: its last two lines.
std::string reportOf(const std::string& screen) {
  // The search starts before the screen's final newline, so it finds the one that ends the line
  // before last. With "a\nb\nc\n" (6 characters) it starts at 4 and finds 3; the next search, from
  // 2, finds 1, and the result is "b\nc\n".
  size_t end = screen.rfind('\n', screen.size() - 2);
  end = end == std::string::npos ? 0 : screen.rfind('\n', end - 1);
  // When exactly two lines were printed there is no newline before them, and the whole screen is
  // the report.
  return end == std::string::npos ? screen : screen.substr(end + 1);
}

// Builds the text that reportOf cuts from a screen, with the closing newline, so the two can be
// compared for equality.
std::string report(const std::string& message) {
  return message + "\nHit any key to return to system\n";
}

// The phase in which `input` of a program is opened.
std::string openingPhase(const std::string& input) {
  // A card file is reported in general words, a file of a set by its own name: "A/B" gives
  // "opening B". Without a slash, npos + 1 wraps to 0 and the whole name is kept.
  if (input == "SMITH.CRD") return "opening the card file";
  return "opening " + input.substr(input.find('/') + 1);
}

// The names a run may leave in the scratch folder: the inputs (the top
// folder of each) and OUT.GED.
std::set<std::string> namesOf(const ProgramUnderTest& program) {
  // OUT.GED is always expected because putInputs writes it before the run. Files of one folder
  // collapse into a single name in the set, and a temporary file left behind makes the comparison
  // with folder.names() fail.
  std::set<std::string> names = {"OUT.GED"};
  for (const auto& [path, bytes] : program.inputs) names.insert(path.substr(0, path.find('/')));
  return names;
}

// Call this first in a test: it lays down regular files, which the test then removes, links or
// changes for its case.
void putInputs(const ScratchFolder& folder, const ProgramUnderTest& program) {
  for (const auto& [path, bytes] : program.inputs) folder.write(path, bytes);
  folder.write("OUT.GED", kOldGedcom);
}

// Replaces one input at a time and leaves the others intact, so the phase in the report shows
// which file was refused. Opening a FIFO for reading normally waits for a writer, and the two
// devices never reach an end, so a program that took them as inputs could hang here instead of
// failing.
TEST(InputFiles, OnlyARegularFileIsAnInput) {
  struct Kind {
    const char* label;
    std::function<void(const std::string& path)> make;
  };
  const Kind kinds[] = {
      {"a FIFO with no writer",
       [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }},
      {"a device",
       [](const std::string& path) { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); }},
      {"a device of random bytes",
       [](const std::string& path) { ASSERT_EQ(symlink("/dev/urandom", path.c_str()), 0); }},
      {"a folder", [](const std::string& path) { ASSERT_EQ(mkdir(path.c_str(), 0755), 0); }},
  };
  for (const ProgramUnderTest& program : programsUnderTest()) {
    for (const auto& [input, bytes] : program.inputs) {
      for (const Kind& kind : kinds) {
        SCOPED_TRACE(std::string(program.name) + ", " + input + " " + kind.label);
        ScratchFolder folder;
        putInputs(folder, program);
        // mkfifo, symlink and mkdir all fail on a path that exists, so the regular file has to go
        // first.
        ASSERT_EQ(unlink((folder / input).c_str()), 0);
        kind.make(folder / input);
        auto fileSystem = makeHostFileSystem(systemFileCalls(), folder.path());
        ScriptedConsole console(program.answers);
        EXPECT_EQ(program.convert(console, *fileSystem), 1);
        EXPECT_EQ(reportOf(console.transcript()),
                  report("Path/File access error in " + openingPhase(input)));
        EXPECT_EQ(folder.names(), namesOf(program));
        EXPECT_EQ(folder.read("OUT.GED"), kOldGedcom);
      }
    }
  }
}

TEST(InputFiles, AFifoWithAWriterIsNotRead) {
  // What a writer put into the FIFO stays there for a reader that wants it.
  for (const ProgramUnderTest& program : programsUnderTest()) {
    const std::string input = program.inputs.begin()->first;
    SCOPED_TRACE(std::string(program.name) + ", " + input);
    ScratchFolder folder;
    putInputs(folder, program);
    ASSERT_EQ(unlink((folder / input).c_str()), 0);
    ASSERT_EQ(mkfifo((folder / input).c_str(), 0644), 0);
    // On Linux, opening a FIFO for both reading and writing succeeds without waiting for a peer,
    // and the same descriptor can read the bytes back later. O_NONBLOCK makes that read return at
    // once, rather than hang the test, if the FIFO was drained.
    const int writer = open((folder / input).c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(write(writer, "cards", 5), 5);
    auto fileSystem = makeHostFileSystem(systemFileCalls(), folder.path());
    ScriptedConsole console(program.answers);
    EXPECT_EQ(program.convert(console, *fileSystem), 1);
    EXPECT_EQ(reportOf(console.transcript()),
              report("Path/File access error in " + openingPhase(input)));
    char left[8] = {};
    // The buffer has room for 8 bytes, so a result of exactly 5 means that the run took nothing
    // out.
    EXPECT_EQ(read(writer, left, sizeof left), 5);
    close(writer);
    EXPECT_EQ(folder.read("OUT.GED"), kOldGedcom);
  }
}

// The host's calls, with `change` made once, right before the first bytes
// of the output file are written.
class ChangeWhileWriting : public test::ForwardingFileCalls {
 public:
  // An empty `change` is allowed: the object then only forwards its calls.
  explicit ChangeWhileWriting(std::function<void()> change) : change_(std::move(change)) {}
  int write(FileHandle fd, const uint8_t* data, size_t size, size_t* written) override {
    // The member is emptied before the function runs, so later writes go straight through and the
    // change happens once.
    if (change_) std::exchange(change_, nullptr)();
    return ForwardingFileCalls::write(fd, data, size, written);
  }

 private:
  std::function<void()> change_;
};

// A console that makes `change` once, right before the last answer (the
// GEDCOM file's name) is read.
class ChangeAtTheLastQuestion : public ScriptedConsole {
 public:
  // Each answer ends in a newline, so the number of newlines is the number of lines the program
  // will read. `change` must be callable, since readLine calls it without a test for an empty
  // function.
  ChangeAtTheLastQuestion(const std::string& answers, std::function<void()> change)
      : ScriptedConsole(answers),
        questionsLeft_(static_cast<int>(std::count(answers.begin(), answers.end(), '\n'))),
        change_(std::move(change)) {}
  std::optional<std::string> readLine() override {
    // Counting down comes before reading: with three answers the counter goes 2, 1, 0, and the
    // change is made before the third is handed over. Further reads make it negative and don't
    // repeat the change.
    if (--questionsLeft_ == 0) change_();
    return ScriptedConsole::readLine();
  }

 private:
  int questionsLeft_;
  std::function<void()> change_;
};

// Tries every change at two moments, and the report tells them apart: an input changed before the
// GEDCOM name is read stops the run in creating the file, one changed at the first write stops it
// in completing the file. Either way the old OUT.GED must survive and no other name may appear.
TEST(InputFiles, AnInputThatChangesDuringTheRunGivesNoGedcomFile) {
  struct Change {
    const char* label;
    void (*make)(const std::string& path, const std::string& bytes);
  };
  const Change changes[] = {
      {"truncated",
       [](const std::string& path, const std::string& bytes) {
         ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(bytes.size() / 2)), 0);
       }},
      {"grown", [](const std::string& path,
                   const std::string&) { std::ofstream(path, std::ios::app) << "grown"; }},
      {"replaced by a copy",
       [](const std::string& path, const std::string& bytes) {
         // The copy has the same bytes but is another file under the old name, so comparing
         // contents or size would not reveal it. The temporary stream closes at the end of this
         // statement, so the bytes are written before the rename, which also removes the ".new"
         // name.
         std::ofstream(path + ".new", std::ios::binary) << bytes;
         ASSERT_EQ(rename((path + ".new").c_str(), path.c_str()), 0);
       }},
  };
  for (const ProgramUnderTest& program : programsUnderTest()) {
    for (const auto& [input, bytes] : program.inputs) {
      for (const Change& change : changes) {
        for (bool whileWriting : {false, true}) {
          SCOPED_TRACE(
              std::string(program.name) + ", " + input + " " + change.label +
              (whileWriting ? " while the GEDCOM file is written" : " at the GEDCOM question"));
          ScratchFolder folder;
          putInputs(folder, program);
          const std::string path = folder / input;
          // `bytes` is a structured binding, which C++17 lambdas can't capture directly, hence the
          // named reference. Everything is held by reference, which works because both users of
          // the lambda end with this loop pass.
          auto makeChange = [&, &bytes = bytes] { change.make(path, bytes); };
          ChangeWhileWriting calls(whileWriting ? std::function<void()>(makeChange) : nullptr);
          auto fileSystem = makeHostFileSystem(calls, folder.path());
          // Exactly one of the two objects gets the real change. The console gets a lambda that
          // does nothing, not nullptr, because it calls its function unconditionally.
          ChangeAtTheLastQuestion console(program.answers,
                                          whileWriting ? [] {} : std::function<void()>(makeChange));
          EXPECT_EQ(program.convert(console, *fileSystem), 1);
          EXPECT_EQ(
              reportOf(console.transcript()),
              report(std::string("Device I/O error in ") +
                     (whileWriting ? "completing the Gedcom file" : "creating the Gedcom file")));
          EXPECT_EQ(folder.names(), namesOf(program));
          EXPECT_EQ(folder.read("OUT.GED"), kOldGedcom);
        }
      }
    }
  }
}

// The counterpart of the failing cases: with the same inputs and answers left alone, the run
// succeeds and leaves no additional name in the folder.
TEST(InputFiles, AnUnchangedInputIsConverted) {
  for (const ProgramUnderTest& program : programsUnderTest()) {
    SCOPED_TRACE(program.name);
    ScratchFolder folder;
    putInputs(folder, program);
    auto fileSystem = makeHostFileSystem(systemFileCalls(), folder.path());
    ScriptedConsole console(program.answers);
    EXPECT_EQ(program.convert(console, *fileSystem), 0);
    EXPECT_TRUE(console.transcript().ends_with("FINISHED\n"));
    EXPECT_TRUE(folder.read("OUT.GED").ends_with("\r\n0 TRLR\r\n"));
    EXPECT_EQ(folder.names(), namesOf(program));
  }
}

TEST(InputFiles, TheGedcomFileNeverReplacesAnInput) {
  struct Form {
    const char* label;
    const char* answer;  // the GEDCOM name typed
    const char* stored;  // the name of the link in the folder
    // Has the signature of the POSIX calls link and symlink, so both fit in the table directly.
    int (*make)(const char* input, const char* link);
  };
  const Form forms[] = {
      {"a hard link", "LINK.GED", "LINK.GED", link},
      {"a symbolic link, typed in another case", "sym.ged", "SYM.GED", symlink},
  };
  struct Case {
    std::string label;
    std::string answer;
    const Form* form;  // nullptr: the input itself is named like a GEDCOM file
  };
  for (const ProgramUnderTest& program : programsUnderTest()) {
    for (const auto& [input, bytes] : program.inputs) {
      std::vector<Case> cases;
      for (const Form& form : forms) cases.push_back({form.label, form.answer, &form});
      // Only the card file is also tried under a GEDCOM name; its name is part of the typed
      // answers, so it can be replaced there.
      const bool cardFile = input == "SMITH.CRD";
      if (cardFile) {
        // A card file that is named like a GEDCOM file, answered as it is
        // named and in another case.
        cases.push_back({"the same name", "SAME.GED", nullptr});
        cases.push_back({"the same name in another case", "b:same.ged", nullptr});
        cases.push_back({"the same name from the root", "\\SAME.GED", nullptr});
      }
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(program.name) + ", " + input + ", " + c.label);
        ScratchFolder folder;
        putInputs(folder, program);
        std::string answers = program.answers;
        std::string inputPath = input;
        if (c.form == nullptr) {
          // The file and the answer that names it must change together, or the run would stop at
          // opening the card file and never reach the GEDCOM question.
          ASSERT_EQ(rename((folder / input).c_str(), (folder / "SAME.GED").c_str()), 0);
          inputPath = "SAME.GED";
          answers.replace(answers.find("SMITH.CRD"), 9, "SAME.GED");
        } else {
          ASSERT_EQ(c.form->make((folder / input).c_str(), (folder / c.form->stored).c_str()), 0);
        }
        // Searching from the end finds the last OUT.GED in the answers, the one typed for the
        // GEDCOM file; 7 is its length.
        answers.replace(answers.rfind("OUT.GED"), 7, c.answer);
        // Taken after the link or rename, since namesOf knows neither the link nor SAME.GED.
        std::set<std::string> names = folder.names();
        auto fileSystem = makeHostFileSystem(systemFileCalls(), folder.path());
        ScriptedConsole console(answers);
        EXPECT_EQ(program.convert(console, *fileSystem), 1);
        EXPECT_EQ(reportOf(console.transcript()),
                  report("Path/File access error in creating the Gedcom file"));
        EXPECT_EQ(folder.names(), names);
        // Comparing inside EXPECT_TRUE keeps a failure from printing the whole contents of both
        // files.
        EXPECT_TRUE(folder.read(inputPath) == bytes) << "the input changed";
      }
    }
  }
}

}  // namespace
}  // namespace gedconv::test
