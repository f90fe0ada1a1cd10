/*
 * Drives makeHostFileSystem through names, input files and the output file, on real scratch
 * folders and mostly through a FailingCalls table. That table counts the host calls, can fail
 * chosen ones with a given errno, and can cut reads and writes into small pieces. Most tests fill
 * a folder, open or create through the file system, then compare both the bytes on disk and the
 * calls made. endOf turns the way a body ends into a text, "completed" or the failure's message,
 * so one table can hold successes and failures. Several tests run twice, with output files that
 * have no name until the commit and with ones named from the start. Some change state of the whole
 * process, such as the current folder, the umask or a forked child, and must put it back or reap
 * it.
 */
#include "platform/host_file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/system.h"
#include "platform/testing/chunk_cases.h"
#include "platform/testing/end_of.h"
#include "platform/testing/failing_calls.h"
#include "platform/testing/scratch_folder.h"

namespace gedconv {
namespace {

using test::endOf;
using test::FailingCalls;
using test::ScratchFolder;
using Op = test::FileOperation;

// `times` calls of `operation` on any file, after `skip` that go through,
// fail with `error`.
test::Fault fault(Op operation, int error, int skip = 0, int times = 1) {
  // With the defaults the first matching call fails and the next ones work again; fault(Op::kRead,
  // EIO, 1) lets one read through and fails the second.
  return {operation, error, test::FileRole::kAny, skip, times};
}

// Asks the length first and then reads everything at offset 0 in one call, so it makes a length
// call on the host as well as the reads.
std::string contentOf(InputFile& file) {
  std::string bytes(static_cast<size_t>(file.length()), '\0');
  file.readAt(0, std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
  return bytes;
}

// The buffer starts as '?' and not as zeros, so a byte that readAt leaves untouched shows up in
// the comparison and cannot pass for a zero it was meant to store.
std::string readBytes(InputFile& file, int64_t offset, size_t size) {
  std::string bytes(size, '?');
  file.readAt(offset, std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()), size));
  return bytes;
}

// The size check keeps out the name ".tmp" itself, which both starts with a dot and ends in ".tmp"
// but has nothing in between.
bool isTemporaryName(const std::string& name) {
  return name.size() > 4 && name[0] == '.' && name.ends_with(".tmp");
}

// Every file in the scratch folder except the temporary ones.
int temporaryFiles(const ScratchFolder& folder) {
  int found = 0;
  // Adds one for each name that isTemporaryName accepts, so a result of 0 means that no temporary
  // file is left in the folder.
  for (const std::string& name : folder.names()) found += isTemporaryName(name) ? 1 : 0;
  return found;
}

// The effective user is the one whose rights count when a file is opened, and for the superuser
// the permission bits refuse neither reading nor writing.
bool runningAsRoot() { return geteuid() == 0; }

// True when the file system of `folder` makes files with no name.
bool unnamedFilesIn(const std::string& folder) {
  // Asks the system's own table and not a FailingCalls, because the answer depends on the disk
  // under the folder. The probe leaves no name behind, so closing its descriptor is all the
  // cleaning up it needs.
  FileCalls& host = systemFileCalls();
  FileHandle fd = -1;
  if (host.createUnnamed(folder, &fd) != 0) return false;
  host.close(fd);
  return true;
}

// ---- Names ---------------------------------------------------------------

TEST(HostFileSystem, OpensDosNamesBelowTheBaseFolder) {
  // Each file is written with its own path as its content, so the bytes read back tell which of
  // several matching files was opened.
  struct Case {
    const char* label;
    std::vector<std::string> files;  // each holds its own path
    std::string name;
    std::string opened;
  };
  // Where several entries match ignoring case, the lowest in byte order wins: capitals sort before
  // small letters, so "SMITH.crd" comes before "Smith.Crd" and "smith.crd", and "DATA" before
  // "Data" and "data". An entry spelled exactly as typed is taken before that rule applies.
  const Case cases[] = {
      {"drive letter", {"SMITH.CRD"}, "B:SMITH.CRD", "SMITH.CRD"},
      {"typed in lower case", {"SMITH.CRD"}, "smith.crd", "SMITH.CRD"},
      {"root of the drive", {"SMITH.CRD"}, "\\SMITH.CRD", "SMITH.CRD"},
      {"drive root with slash", {"SMITH.CRD"}, "b:/SMITH.CRD", "SMITH.CRD"},
      {"lower case on disk", {"smith.crd"}, "B:SMITH.CRD", "smith.crd"},
      {"folder below", {"ARB/MARRFILE"}, "C:\\ARB\\MARRFILE", "ARB/MARRFILE"},
      {"folder and file in other case", {"arb/marrfile"}, "C:\\ARB\\MARRFILE", "arb/marrfile"},
      {"prefix joined to the name", {"ARB/PERSFILE"}, "c:\\arb\\PERSFILE", "ARB/PERSFILE"},
      {"several matches: first byte by byte",
       {"smith.crd", "Smith.Crd", "SMITH.crd"},
       "SMITH.CRD",
       "SMITH.crd"},
      {"exact name wins", {"SMITH.CRD", "Smith.crd"}, "Smith.crd", "Smith.crd"},
      {"several folders match", {"data/X", "DATA/X", "Data/X"}, "dAtA\\X", "DATA/X"},
      {"dot-dot part", {"SMITH.CRD", "SUB/OTHER"}, "SUB\\..\\SMITH.CRD", "SMITH.CRD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchFolder folder;
    for (const std::string& file : c.files) folder.write(file, file);
    FailingCalls calls;
    // The scratch folder stands in for the root of every drive, which is why "B:", "C:\" and a
    // bare "\" all lead into it.
    auto fileSystem = makeHostFileSystem(calls, folder.path());
    std::unique_ptr<InputFile> input = fileSystem->openInput(c.name);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(contentOf(*input), c.opened);
  }
}

// The message tells which part of the name failed: no usable file part, a folder on the way, or
// the file itself. A change in how names are split would show here first.
TEST(HostFileSystem, NamesThatCannotBeOpened) {
  struct Case {
    const char* label;
    std::vector<std::string> files;
    std::string name;
    const char* message;
  };
  // The name with a NUL gets its length of 3 spelled out, since a string built from the bare
  // literal would stop after the "A". The 300 letters exceed the 255 bytes that common file
  // systems allow for one name, so there the refusal comes from the host.
  const Case cases[] = {
      {"drive alone", {}, "B:", "Bad file name"},
      {"empty name", {}, "", "Bad file name"},
      {"folder with separator", {"SUB/X"}, "SUB\\", "Bad file name"},
      {"NUL in the name", {}, std::string("A\0B", 3), "Bad file name"},
      {"name too long for the host", {}, std::string(300, 'N'), "Bad file name"},
      {"missing file", {"OTHER.CRD"}, "B:SMITH.CRD", "File not found"},
      {"missing file below a folder", {"ARB/PERSFILE"}, "C:\\ARB\\MARRFILE", "File not found"},
      {"missing folder", {"SMITH.CRD"}, "C:\\ARB\\SMITH.CRD", "Path not found"},
      {"missing folder deeper", {"ARB/X"}, "ARB\\NONE\\X", "Path not found"},
      {"name of a folder", {"SUB/X"}, "B:SUB", "Path/File access error"},
      {"name of a folder in other case", {"SUB/X"}, "sub", "Path/File access error"},
      {"file used as a folder", {"SMITH.CRD"}, "SMITH.CRD\\X", "Path not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchFolder folder;
    for (const std::string& file : c.files) folder.write(file, file);
    FailingCalls calls;
    auto fileSystem = makeHostFileSystem(calls, folder.path());
    EXPECT_EQ(endOf([&] { fileSystem->openInput(c.name); }), c.message);
    // Looking for an input must not bring a file into being, even when the name is missing.
    EXPECT_EQ(calls.calls(Op::kCreate), 0);
  }
}

// Only a missing file gives a null pointer. A missing folder, or a folder where the file should
// be, still ends in a failure, so a caller can take null to mean that the file is absent and
// nothing else.
TEST(HostFileSystem, FileThatMayBeMissing) {
  ScratchFolder folder;
  folder.write("ARB/MINDEX", "3\r\n");
  FailingCalls calls;
  auto fileSystem = makeHostFileSystem(calls, folder.path());

  EXPECT_EQ(fileSystem->openInputIfPresent("C:\\ARB\\MARRFILE"), nullptr);
  std::unique_ptr<InputFile> present = fileSystem->openInputIfPresent("c:\\arb\\mindex");
  ASSERT_NE(present, nullptr);
  EXPECT_EQ(contentOf(*present), "3\r\n");
  EXPECT_EQ(endOf([&] { fileSystem->openInputIfPresent("C:\\NONE\\MARRFILE"); }), "Path not found");
  EXPECT_EQ(endOf([&] { fileSystem->openInputIfPresent("C:\\ARB"); }), "Path/File access error");
  // Nothing came into being for the missing file.
  EXPECT_EQ(folder.names("ARB"), (std::set<std::string>{"MINDEX"}));
}

// The base folder is an empty one, so the file can be found only if the path is followed from the
// host's own root.
TEST(HostFileSystem, NativeAbsolutePathIgnoresTheBaseFolder) {
  ScratchFolder data;
  ScratchFolder elsewhere;
  data.write("OLD/SMITH.CRD", "cards");
  FailingCalls calls;
  auto fileSystem = makeHostFileSystem(calls, elsewhere.path());
  EXPECT_EQ(contentOf(*fileSystem->openInput(data / "OLD/SMITH.CRD")), "cards");
  // The case-blind lookup works for the parts of a native path too, not just for names below the
  // base folder.
  EXPECT_EQ(contentOf(*fileSystem->openInput(data / "old/smith.crd")), "cards");
  // A leading backslash makes the name start at the base folder again, and there the first folder
  // of the path does not exist.
  EXPECT_EQ(endOf([&] { fileSystem->openInput("\\" + (data / "OLD/SMITH.CRD")); }),
            "Path not found");
}

// Runs `body` with the process's current folder set to `folder`.
template <typename Body>
void inFolder(const std::string& folder, Body&& body) {
  // Taken before the change, since the current folder belongs to the whole process and the old one
  // could not be asked for afterwards.
  std::string previous = std::filesystem::current_path().string();
  std::filesystem::current_path(folder);
  // The folder is put back on both ways out. Without the catch, a failure in the body would leave
  // the tests that follow resolving relative names in this folder.
  try {
    body();
  } catch (...) {
    std::filesystem::current_path(previous);
    throw;
  }
  std::filesystem::current_path(previous);
}

// The one test that goes through makeSystemFileSystem, so it runs on the host's real calls with no
// base folder given. It therefore has to move the process itself into the scratch folder.
TEST(HostFileSystem, SystemFileSystemStartsAtTheCurrentFolder) {
  ScratchFolder folder;
  folder.write("smith.crd", "cards");
  folder.makeFolder("OUT");
  inFolder(folder.path(), [] {
    auto fileSystem = makeSystemFileSystem();
    EXPECT_EQ(contentOf(*fileSystem->openInput("B:SMITH.CRD")), "cards");
    EXPECT_EQ(contentOf(*fileSystem->openInput("\\SMITH.CRD")), "cards");
    // The folder part "out" matches the existing OUT ignoring case, while the file part matches
    // nothing and so keeps the case it was typed in.
    std::unique_ptr<OutputFile> output = fileSystem->createOutput("A:\\out\\Smith.Ged");
    output->write("0 HEAD\r\n");
    output->commit();
  });
  EXPECT_EQ(folder.read("OUT/Smith.Ged"), "0 HEAD\r\n");
  EXPECT_EQ(folder.names("OUT"), (std::set<std::string>{"Smith.Ged"}));
}

// ---- Input files -----------------------------------------------------------

TEST(HostFileSystem, InputIsOnlyRead) {
  ScratchFolder folder;
  folder.write("SMITH.CRD", "cards");
  // With no write bit set, an open that asked for more than reading would be refused for an
  // ordinary user.
  ASSERT_EQ(chmod((folder / "SMITH.CRD").c_str(), 0444), 0);
  struct stat before {};
  ASSERT_EQ(stat((folder / "SMITH.CRD").c_str(), &before), 0);
  FailingCalls calls;
  auto fileSystem = makeHostFileSystem(calls, folder.path());
  {
    // The inner block ends the input's life before the second stat, so the comparison covers the
    // close as well, and the close count below has its final value.
    std::unique_ptr<InputFile> input = fileSystem->openInput("smith.crd");
    EXPECT_EQ(contentOf(*input), "cards");
  }
  struct stat after {};
  ASSERT_EQ(stat((folder / "SMITH.CRD").c_str(), &after), 0);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  // The nanoseconds are compared as well, because a change within the same second would leave
  // tv_sec equal.
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(folder.names(), (std::set<std::string>{"SMITH.CRD"}));
  EXPECT_EQ(calls.calls(Op::kCreate), 0);
  EXPECT_EQ(calls.calls(Op::kWrite), 0);
  EXPECT_EQ(calls.calls(Op::kClose), 1);
}

// Names are tried as written, in another case, through a symbolic link and as absolute device
// paths, since each takes its own way through the lookup and all must end in the same refusal.
TEST(HostFileSystem, OnlyAFileIsAnInput) {
  // A FIFO would hang the open, or have its data taken away by the reads; a
  // device never ends. Each is refused at once, under any name.
  ScratchFolder folder;
  // This FIFO has no writer, so a plain blocking open for reading would wait here without end and
  // the test would hang.
  ASSERT_EQ(mkfifo((folder / "LONELY.CRD").c_str(), 0644), 0);
  ASSERT_EQ(mkfifo((folder / "FED.CRD").c_str(), 0644), 0);
  // Opened for reading and writing, the FIFO has both ends held by this one descriptor, so on
  // Linux the open does not wait for a partner and the five bytes stay in the pipe until they are
  // read back below.
  const int writer = ::open((folder / "FED.CRD").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::write(writer, "cards", 5), 5);
  folder.makeFolder("CARDS");
  // The link is an ordinary entry of the folder but leads to a device, so the refusal has to go by
  // what the name leads to.
  ASSERT_EQ(::symlink("/dev/zero", (folder / "ZERO.CRD").c_str()), 0);
  const char* const names[] = {"LONELY.CRD", "fed.crd",      "CARDS",    "ZERO.CRD",
                               "/dev/zero",  "/dev/urandom", "/dev/null"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    FailingCalls calls;
    auto fileSystem = makeHostFileSystem(calls, folder.path());
    EXPECT_EQ(endOf([&] { fileSystem->openInput(name); }), "Path/File access error");
    EXPECT_EQ(endOf([&] { fileSystem->openInputIfPresent(name); }), "Path/File access error");
    // Even if the kind of file is learned only from an open descriptor, that descriptor must be
    // closed again before the failure goes out.
    EXPECT_EQ(calls.openDescriptors(), 0u);
  }
  char left[8] = {};
  // Reads through the descriptor that wrote the data. As it does not block, a drained FIFO gives
  // -1 here and not a hang.
  EXPECT_EQ(::read(writer, left, sizeof left), 5) << "the FIFO's data was taken";
  ::close(writer);
}

// The ways an input changes on disk while a run has it open.
struct InputChange {
  const char* label;
  // A plain function pointer is enough because the lambdas capture nothing. They return void so
  // that they can use ASSERT_, which on a failure returns from the lambda only; the test that
  // called it goes on.
  void (*change)(const std::string& path);
};
// The entries differ in what gives the change away: the length (5 bytes cut to 3, or grown),
// another file under the same name, the time alone, or a name that is gone.
const InputChange kInputChanges[] = {
    {"truncated", [](const std::string& path) { ASSERT_EQ(::truncate(path.c_str(), 3), 0); }},
    {"grown", [](const std::string& path) { std::ofstream(path, std::ios::app) << "more cards"; }},
    {"replaced",
     [](const std::string& path) {
       // The stream is a temporary object, destroyed at the end of the statement, so the bytes are
       // written and the file closed before the rename below.
       std::ofstream(path + ".new") << "other cards";
       ASSERT_EQ(::rename((path + ".new").c_str(), path.c_str()), 0);
     }},
    {"rewritten in place",
     [](const std::string& path) {
       // The same length; only the time of the change tells.
       const timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
       // Opening for both reading and writing keeps the old bytes from being cut off, and "CARDS"
       // covers "cards" exactly. The time is set only after this, since the write would move it
       // again; UTIME_OMIT leaves the access time alone.
       std::fstream(path, std::ios::in | std::ios::out) << "CARDS";
       ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
     }},
    {"removed", [](const std::string& path) { ASSERT_EQ(::unlink(path.c_str()), 0); }},
};

// Runs 5 changes x 2 moments x 2 states of the input, 20 in all. A closed input is still checked,
// because its data may already be part of the output.
TEST(HostFileSystem, AnInputThatChangedIsNotConverted) {
  for (const InputChange& c : kInputChanges) {
    for (bool whileWriting : {false, true}) {
      for (bool stillOpen : {true, false}) {
        SCOPED_TRACE(std::string(c.label) +
                     (whileWriting ? " while the output is written" : " before it is created") +
                     (stillOpen ? ", still open" : ", closed"));
        ScratchFolder folder;
        folder.write("SMITH.CRD", "cards");
        folder.write("OUT.GED", "old file");
        FailingCalls calls;
        auto fileSystem = makeHostFileSystem(calls, folder.path());
        std::unique_ptr<InputFile> input = fileSystem->openInput("SMITH.CRD");
        EXPECT_EQ(contentOf(*input), "cards");
        if (!stillOpen) input.reset();
        std::unique_ptr<OutputFile> output;
        // Created before the change, the output file can only learn of it at the commit. In the
        // other pass createOutput runs after the change, inside the checked body below.
        if (whileWriting) {
          output = fileSystem->createOutput("OUT.GED");
          output->write("0 HEAD\r\n");
        }
        c.change(folder / "SMITH.CRD");
        // The body covers both creating and committing, so the test holds whichever of the two
        // reports the change.
        EXPECT_EQ(endOf([&] {
                    if (!output) output = fileSystem->createOutput("OUT.GED");
                    output->commit();
                  }),
                  "Device I/O error");
        output.reset();
        // A changed input must cost the user neither the old output file nor leave a half-made one
        // beside it.
        EXPECT_EQ(folder.read("OUT.GED"), "old file");
        EXPECT_EQ(temporaryFiles(folder), 0);
      }
    }
  }
}

TEST(HostFileSystem, AnUnchangedInputIsConverted) {
  // Reading an input, closing it, or reading it again changes nothing.
  ScratchFolder folder;
  folder.write("SMITH.CRD", "cards");
  FailingCalls calls;
  auto fileSystem = makeHostFileSystem(calls, folder.path());
  // The returned object is dropped at once, so this input is already closed when the same file is
  // opened again under its other spelling. Two records of one file must not count as a change.
  fileSystem->openInput("smith.crd");
  std::unique_ptr<InputFile> input = fileSystem->openInput("SMITH.CRD");
  std::unique_ptr<OutputFile> output = fileSystem->createOutput("OUT.GED");
  // Read after the output was created, because a read may move the file's access time, and that
  // must not be taken for a change of its data.
  EXPECT_EQ(contentOf(*input), "cards");
  output->write("0 TRLR\r\n");
  EXPECT_EQ(endOf([&] { output->commit(); }), "completed");
  EXPECT_EQ(folder.read("OUT.GED"), "0 TRLR\r\n");
}

TEST(HostFileSystem, BytesOutsideTheFileAreZero) {
  ScratchFolder folder;
  folder.write("F", "abcdef");
  FailingCalls calls;
  auto fileSystem = makeHostFileSystem(calls, folder.path());
  std::unique_ptr<InputFile> input = fileSystem->openInput("F");
  EXPECT_EQ(input->length(), 6);
  struct Case {
    const char* label;
    int64_t offset;
    size_t size;
    std::string bytes;
  };
  // With offset -2 and size 5 the range covers positions -2 to 2: two zeros, then "abc". With
  // offset 4 and size 5 it is "ef" and three zeros. The lowest int64_t is there because its
  // negation does not fit the type, so bounds worked out by negating the offset would overflow.
  // Texts holding a NUL give their length, or the literal would end early.
  const Case cases[] = {
      {"inside", 1, 3, "bcd"},
      {"whole file", 0, 6, "abcdef"},
      {"starts before the start", -2, 5, std::string("\0\0abc", 5)},
      {"wholly before the start", -10, 4, std::string(4, '\0')},
      {"far before the start", std::numeric_limits<int64_t>::min(), 3, std::string(3, '\0')},
      {"runs past the end", 4, 5, std::string("ef\0\0\0", 5)},
      {"beyond the end", 100, 3, std::string(3, '\0')},
      {"covers it all", -1, 8, std::string("\0abcdef\0", 8)},
      {"nothing asked", 2, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // readBytes fills its buffer with '?', so the zeros expected here must have been stored by
    // readAt.
    EXPECT_EQ(readBytes(*input, c.offset, c.size), c.bytes);
  }
}

TEST(HostFileSystem, ShortReadsAreCompleted) {
  ScratchFolder folder;
  folder.write("F", "0123456789");
  FailingCalls calls;
  // The table now hands over at most three bytes a read, as a host may do at its own choice.
  calls.readChunk = 3;
  auto fileSystem = makeHostFileSystem(calls, folder.path());
  std::unique_ptr<InputFile> input = fileSystem->openInput("F");
  // From offset 1 the file still has nine of the twelve bytes asked for; the last three positions
  // lie past the end and must come back as zeros. A read that gives fewer bytes than asked is not
  // the end, only one that gives none.
  EXPECT_EQ(readBytes(*input, 1, 12), std::string("123456789\0\0\0", 12));
  EXPECT_EQ(calls.calls(Op::kRead), 4);  // 3 + 3 + 3 bytes, then the end
}

TEST(HostFileSystem, InjectedFailuresOfFindingAndReading) {
  struct Case {
    const char* label;
    Op call;
    int error;
    std::string name;
    const char* message;
  };
  // The rows that fail the listing use "smith.crd", since a name found exactly as written is
  // opened without listing the folder. The row that fails the inspection has a folder part, so
  // there is something to look into first.
  const Case cases[] = {
      {"open refused", Op::kOpen, EACCES, "SMITH.CRD", "Path/File access error"},
      {"open not permitted", Op::kOpen, EPERM, "SMITH.CRD", "Path/File access error"},
      {"no descriptor left", Op::kOpen, EMFILE, "SMITH.CRD", "Too many files"},
      {"no file left in the system", Op::kOpen, ENFILE, "SMITH.CRD", "Too many files"},
      {"name refused", Op::kOpen, EINVAL, "SMITH.CRD", "Bad file name"},
      {"name in no encoding", Op::kOpen, EILSEQ, "SMITH.CRD", "Bad file name"},
      {"device fails", Op::kOpen, EIO, "SMITH.CRD", "Device I/O error"},
      {"looking into a folder refused", Op::kInspect, EACCES, "ARB\\MARRFILE",
       "Path/File access error"},
      {"listing refused", Op::kListFolder, EACCES, "smith.crd", "Path/File access error"},
      {"listing fails", Op::kListFolder, EIO, "smith.crd", "Device I/O error"},
      {"open file cannot be described", Op::kLength, EIO, "SMITH.CRD", "Device I/O error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchFolder folder;
    folder.write("SMITH.CRD", "cards");
    folder.write("ARB/MARRFILE", "marriages");
    FailingCalls calls;
    // Set before anything is opened, so the first call of the chosen kind is the one that fails.
    // In the kLength row a descriptor is already open by then, which is the case the check for
    // open descriptors is there for.
    calls.fail(fault(c.call, c.error));
    auto fileSystem = makeHostFileSystem(calls, folder.path());
    EXPECT_EQ(endOf([&] { fileSystem->openInput(c.name); }), c.message);
    // A descriptor that was opened is closed again.
    EXPECT_EQ(calls.openDescriptors(), 0u);
  }
}

TEST(HostFileSystem, InjectedFailuresOfAnOpenFile) {
  ScratchFolder folder;
  folder.write("F", std::string(10000, 'x'));
  FailingCalls calls;
  auto fileSystem = makeHostFileSystem(calls, folder.path());
  std::unique_ptr<InputFile> input = fileSystem->openInput("F");

  // Each fault is used up by one call, so the faults set below do not mix with this one.
  calls.fail(fault(Op::kRead, EIO));
  EXPECT_EQ(endOf([&] { readBytes(*input, 0, 10); }), "Device I/O error");
  // In chunks of 4096 the 8192 bytes take two reads; the first goes through and the second fails.
  // Half a result must not be passed off as a whole one.
  calls.fail(fault(Op::kRead, EIO, /*skip=*/1));
  calls.readChunk = 4096;
  EXPECT_EQ(endOf([&] { readBytes(*input, 0, 8192); }), "Device I/O error");
  // The file was opened without trouble, so the failure shows that length() asks the host again on
  // this call.
  calls.fail(fault(Op::kLength, EIO));
  EXPECT_EQ(endOf([&] { input->length(); }), "Device I/O error");
  // The file still works once the device does.
  EXPECT_EQ(input->length(), 10000);
  // Position 9998 is two bytes before the end, hence two letters and two zeros.
  EXPECT_EQ(readBytes(*input, 9998, 4), std::string("xx\0\0", 4));
}

// ---- The output file -------------------------------------------------------

TEST(HostFileSystem, OutputIsHeldBackThenRenamedOntoTheTarget) {
  for (bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed until complete" : "named from the start");
    ScratchFolder folder;
    // Not every file system can make files without a name, and there the first pass would have
    // nothing to show.
    if (unnamed && !unnamedFilesIn(folder.path())) continue;
    FailingCalls calls;
    calls.unnamedFiles = unnamed;
    auto fileSystem = makeHostFileSystem(calls, folder.path());
    std::unique_ptr<OutputFile> output = fileSystem->createOutput("B:OUT.GED");

    std::string expected;
    // The counter puts every byte value from 0 to 255 into the text many times over, NUL and line
    // ends among them, so a translation of line ends or a stop at a NUL would change the result.
    for (int line = 0; line < 20000; ++line) {
      std::string piece =
          "1 NOTE " + std::to_string(line) + std::string(1, static_cast<char>(line % 256)) + "\r\n";
      output->write(piece);
      expected += piece;
    }
    // Before the commit the target does not exist; what was written out so
    // far is in a file with no name, or in one hidden temporary file beside
    // the target.
    EXPECT_EQ(folder.read("OUT.GED"), "(none)");
    // Taken while the output is still open; a file with no name does not appear in a listing of
    // the folder.
    std::set<std::string> before = folder.names();
    if (unnamed) {
      EXPECT_TRUE(before.empty());
    } else {
      ASSERT_EQ(before.size(), 1u);
      const std::string temporary = *before.begin();
      // The target's name is part of the temporary one, which lets a later run for the same target
      // recognise what was left behind.
      EXPECT_TRUE(temporary.starts_with(".OUT.GED.")) << temporary;
      EXPECT_TRUE(isTemporaryName(temporary)) << temporary;
    }
    // Written out in blocks of the buffer's size, not piece by piece.
    ASSERT_FALSE(calls.writeSizes.empty());
    for (size_t size : calls.writeSizes) EXPECT_GE(size, kOutputBufferSize);
    // The pieces add up to 288890 bytes and 288890 / 65536 is 4, so at most four writes may have
    // been made. Whatever is left over is still in the buffer.
    EXPECT_LT(calls.writeSizes.size(), expected.size() / kOutputBufferSize + 1);

    output->commit();
    EXPECT_EQ(folder.names(), (std::set<std::string>{"OUT.GED"}));
    EXPECT_EQ(folder.read("OUT.GED"), expected);
    // One flush for the whole file, then one rename. An unnamed file needs a link first, because a
    // rename works on names, and a link cannot take the place of a target that already exists.
    EXPECT_EQ(calls.calls(Op::kFlush), 1);
    EXPECT_EQ(calls.calls(Op::kRename), 1);
    EXPECT_EQ(calls.calls(Op::kLink), unnamed ? 1 : 0);
    // After a commit, dropping the object must not clean up as it does for an unfinished file.
    output.reset();
    EXPECT_EQ(folder.read("OUT.GED"), expected);
  }
}

TEST(HostFileSystem, SmallOutputIsWrittenAtCommit) {
  ScratchFolder folder;
  FailingCalls calls;
  auto fileSystem = makeHostFileSystem(calls, folder.path());
  std::unique_ptr<OutputFile> output = fileSystem->createOutput("OUT.GED");
  output->write("0 HEAD\r\n");
  output->write("0 TRLR\r\n");
  // 16 bytes are far below the buffer's size, so nothing goes to the host yet.
  EXPECT_EQ(calls.calls(Op::kWrite), 0);
  output->commit();
  // The two pieces of 8 bytes reach the host together, as one write of 16.
  EXPECT_EQ(calls.writeSizes, (std::vector<size_t>{16}));
  EXPECT_EQ(folder.read("OUT.GED"), "0 HEAD\r\n0 TRLR\r\n");
}

// Runs the shared chunk cases with the output's own buffer size as the chunk, so callers that rely
// on chunkSize() and the file that gives it are held to the same rule.
TEST(HostFileSystem, WholeChunksGoStraightOut) {
  constexpr size_t kChunk = kOutputBufferSize;
  for (const test::ChunkCase& c : test::chunkCases(kChunk)) {
    SCOPED_TRACE(c.label);
    ScratchFolder folder;
    FailingCalls calls;
    auto fileSystem = makeHostFileSystem(calls, folder.path());
    std::unique_ptr<OutputFile> output = fileSystem->createOutput("OUT.GED");
    EXPECT_EQ(output->chunkSize(), kChunk);
    const std::string expected = test::writePieces(*output, c);
    // Compared before the commit on purpose: c.before lists only the writes made so far, and the
    // commit would add one for the bytes still held back.
    EXPECT_EQ(calls.writeSizes, c.before);
    output->commit();
    EXPECT_EQ(folder.read("OUT.GED"), expected);
  }
}

TEST(HostFileSystem, TheHostStartsWritingEachStepAsItIsWrittenOut) {
  // Three and a half steps, in whole chunks (each written out as it comes)
  // and in small pieces (written out a buffer at a time).
  constexpr size_t kTotal = 7 * static_cast<size_t>(kStartWritingStep) / 2;
  for (size_t piece : {kOutputBufferSize, size_t{1000}}) {
    SCOPED_TRACE(piece);
    ScratchFolder folder;
    FailingCalls calls;
    auto fileSystem = makeHostFileSystem(calls, folder.path());
    std::unique_ptr<OutputFile> output = fileSystem->createOutput("OUT.GED");
    std::string expected;
    while (expected.size() < kTotal) {
      // The last piece is cut to fit: with pieces of 1000 there are 3670 whole ones and one of 16
      // bytes. Neighbouring pieces carry different letters, so a lost or swapped one shows in the
      // final comparison.
      const std::string bytes(std::min(piece, kTotal - expected.size()),
                              static_cast<char>('a' + expected.size() / piece % 26));
      output->write(bytes);
      expected += bytes;
    }
    // Each range follows the one before it and was asked for as soon as a
    // step more had been written out: within one write-out of the step.
    ASSERT_EQ(calls.writingStarted.size(), 3u);
    int64_t next = 0;
    for (const auto& [offset, size] : calls.writingStarted) {
      // A gap here would leave bytes that the host was not asked to write early, and an overlap
      // would ask twice.
      EXPECT_EQ(offset, next);
      EXPECT_GE(size, kStartWritingStep);
      // A step is noticed only after the write-out that completes it, so a range may run past the
      // step by less than one write-out, which is at most about a buffer plus one piece.
      EXPECT_LT(size, kStartWritingStep + static_cast<int64_t>(kOutputBufferSize + piece));
      next = offset + size;
    }
    // 16 chunks of 65536 make exactly one step, so here nothing runs over: the third range starts
    // at 2097152 and is 1048576 long.
    if (piece == kOutputBufferSize) {
      EXPECT_EQ(calls.writingStarted.back(),
                std::make_pair(2 * kStartWritingStep, kStartWritingStep));
    }
    // The rest is left to the flush, which still makes the whole file durable.
    EXPECT_EQ(calls.calls(Op::kFlush), 0);
    output->commit();
    EXPECT_EQ(calls.calls(Op::kFlush), 1);
    // The commit writes and flushes the rest itself and asks for no further early start.
    EXPECT_EQ(calls.writingStarted.size(), 3u);
    EXPECT_EQ(folder.read("OUT.GED"), expected);
  }
}

TEST(HostFileSystem, ShortWritesAreCompleted) {
  ScratchFolder folder;
  FailingCalls calls;
  // The table accepts at most five bytes a write.
  calls.writeChunk = 5;
  auto fileSystem = makeHostFileSystem(calls, folder.path());
  std::unique_ptr<OutputFile> output = fileSystem->createOutput("OUT.GED");
  output->write("0 HEAD\r\n0 TRLR\r\n");
  output->commit();
  EXPECT_EQ(folder.read("OUT.GED"), "0 HEAD\r\n0 TRLR\r\n");
  // The sizes are those asked for, not those taken: after each write of 5 the remainder is offered
  // again, so 16, 11, 6 and 1.
  EXPECT_EQ(calls.writeSizes, (std::vector<size_t>{16, 11, 6, 1}));
}

TEST(HostFileSystem, ReplacesALongerFileCompletely) {
  ScratchFolder folder;
  // The old file is 100000 bytes and the new one 16, so writing over it in place would leave the
  // tail of the old text behind the new.
  folder.write("OUT.GED", std::string(100000, 'o'));
  FailingCalls calls;
  auto fileSystem = makeHostFileSystem(calls, folder.path());
  std::unique_ptr<OutputFile> output = fileSystem->createOutput("OUT.GED");
  output->write("0 HEAD\r\n0 TRLR\r\n");
  // Until the commit a reader still finds the whole old file under the target's name.
  EXPECT_EQ(folder.read("OUT.GED"), std::string(100000, 'o'));
  output->commit();
  EXPECT_EQ(folder.read("OUT.GED"), "0 HEAD\r\n0 TRLR\r\n");
  EXPECT_EQ(folder.names(), (std::set<std::string>{"OUT.GED"}));
}

// The output follows the same lookup as the inputs, so a run replaces the file the user already
// has and does not put a second one beside it that differs only in case.
TEST(HostFileSystem, TargetNameAsTypedUnlessAFileMatchesIgnoringCase) {
  struct Case {
    const char* label;
    std::vector<std::string> files;
    std::string name;
    std::set<std::string> after;
    std::string written;  // the file that holds the new bytes
  };
  // With "smith.ged" and "Smith.ged" both present and neither typed exactly, "Smith.ged" is
  // replaced, as a capital S sorts before a small one. In the last row the new file lies inside
  // the folder, so the list of names shows the folder alone.
  const Case cases[] = {
      {"new file keeps the typed case", {}, "b:Smith.Ged", {"Smith.Ged"}, "Smith.Ged"},
      {"existing file in other case is replaced",
       {"smith.ged"},
       "B:SMITH.GED",
       {"smith.ged"},
       "smith.ged"},
      {"exact name wins",
       {"SMITH.GED", "smith.ged"},
       "smith.ged",
       {"SMITH.GED", "smith.ged"},
       "smith.ged"},
      {"first match byte by byte",
       {"smith.ged", "Smith.ged"},
       "SMITH.GED",
       {"Smith.ged", "smith.ged"},
       "Smith.ged"},
      {"folder in other case",
       {"gedcom/KEEP"},
       "C:\\GEDCOM\\OUT.GED",
       {"gedcom"},
       "gedcom/OUT.GED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchFolder folder;
    for (const std::string& file : c.files) folder.write(file, "old");
    FailingCalls calls;
    auto fileSystem = makeHostFileSystem(calls, folder.path());
    std::unique_ptr<OutputFile> output = fileSystem->createOutput(c.name);
    output->write("new");
    output->commit();
    EXPECT_EQ(folder.names(), c.after);
    EXPECT_EQ(folder.read(c.written), "new");
    for (const std::string& file : c.files) {
      // Files that match ignoring case but were not chosen must keep their old bytes.
      if (file != c.written) {
        EXPECT_EQ(folder.read(file), "old") << file;
      }
    }
  }
}

// Compares what a name leads to with the inputs opened so far, since one file can be reached by
// many spellings and links.
TEST(HostFileSystem, AnInputIsNeverReplacedUnderAnyName) {
  struct Case {
    const char* label;
    std::string output;
    bool isInput;
  };
  const Case cases[] = {
      {"the name it was opened by", "IN.GED", true},
      {"another case", "b:in.ged", true},
      {"through dot and dot-dot", "Sub\\..\\.\\IN.GED", true},
      {"a hard link in a folder named in another case", "sub\\LINK.GED", true},
      {"a symbolic link", "sym.ged", true},
      {"another file", "OTHER.GED", false},
      {"a new name", "IN-utf8.ged", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchFolder folder;
    folder.write("IN.GED", "input");
    folder.write("OTHER.GED", "other");
    folder.makeFolder("Sub");
    // A hard link has a path of its own and nothing in it points to IN.GED, so comparing names,
    // however well resolved, would miss it. Only the identity of the file tells.
    ASSERT_EQ(::link((folder / "IN.GED").c_str(), (folder / "Sub/LINK.GED").c_str()), 0);
    ASSERT_EQ(::symlink((folder / "IN.GED").c_str(), (folder / "sym.ged").c_str()), 0);
    FailingCalls calls;
    auto fileSystem = makeHostFileSystem(calls, folder.path());
    EXPECT_FALSE(fileSystem->isInput(c.output)) << "nothing has been opened yet";
    // A closed input counts as well: it is still the data of the run.
    fileSystem->openInput("IN.GED");
    EXPECT_EQ(fileSystem->isInput(c.output), c.isInput);
    // createOutput must refuse by itself, whether or not its caller asked isInput first.
    std::string failure = endOf([&] { fileSystem->createOutput(c.output)->commit(); });
    EXPECT_EQ(failure, c.isInput ? "Path/File access error" : "completed");
    EXPECT_EQ(folder.read("IN.GED"), "input");
  }
}

// isInput resolves the name as createOutput does and lets the failure out. An answer of false
// would claim something about a name that could not be resolved.
TEST(HostFileSystem, IsInputFailsLikeCreatingForAMissingFolder) {
  ScratchFolder folder;
  folder.write("IN.GED", "input");
  FailingCalls calls;
  auto fileSystem = makeHostFileSystem(calls, folder.path());
  fileSystem->openInput("IN.GED");
  EXPECT_EQ(endOf([&] { fileSystem->isInput("NOWHERE\\IN.GED"); }), "Path not found");
  EXPECT_EQ(endOf([&] { fileSystem->isInput("B:"); }), "Bad file name");
}

TEST(HostFileSystem, DroppedWithoutCommitLeavesNoTrace) {
  for (bool unnamed : {true, false})
    for (bool targetExists : {false, true}) {
      SCOPED_TRACE(std::string(targetExists ? "existing target" : "new target") +
                   (unnamed ? ", unnamed" : ", named"));
      ScratchFolder folder;
      if (targetExists) folder.write("OUT.GED", "old file");
      FailingCalls calls;
      calls.unnamedFiles = unnamed;
      auto fileSystem = makeHostFileSystem(calls, folder.path());
      {
        std::unique_ptr<OutputFile> output = fileSystem->createOutput("OUT.GED");
        // Three buffers' worth, so that bytes have really gone to the temporary file before the
        // object is dropped; less than one buffer would leave the disk untouched.
        output->write(std::string(3 * kOutputBufferSize, 'n'));
      }
      EXPECT_EQ(temporaryFiles(folder), 0);
      EXPECT_EQ(folder.read("OUT.GED"), targetExists ? "old file" : "(none)");
      EXPECT_EQ(calls.calls(Op::kRename), 0);
      // An unnamed file goes with its descriptor.
      EXPECT_EQ(calls.calls(Op::kRemove), unnamed ? 0 : 1);
      EXPECT_EQ(calls.openDescriptors(), 0u);
    }
}

TEST(HostFileSystem, NewFileGetsThePermissionsOfAnyNewFile) {
  ScratchFolder folder;
  // The scratch folder is made before the mask changes, so that its own permissions are not
  // affected.
  mode_t mask = umask(027);
  FailingCalls calls;
  auto fileSystem = makeHostFileSystem(calls, folder.path());
  std::unique_ptr<OutputFile> output = fileSystem->createOutput("OUT.GED");
  output->commit();
  // Restored before the first ASSERT_, which would return from the test and leave the mask set for
  // every later one.
  umask(mask);
  struct stat status {};
  ASSERT_EQ(stat((folder / "OUT.GED").c_str(), &status), 0);
  // A new file asks for 0666, and the mask 027 takes away the group's write bit and all bits of
  // the others: 0640. A temporary file made for its owner only would fail here after the rename.
  EXPECT_EQ(status.st_mode & 0777, 0640u);
  EXPECT_TRUE(S_ISREG(status.st_mode));
}

TEST(HostFileSystem, NamesUnderWhichNoFileCanBeCreated) {
  struct Case {
    const char* label;
    std::vector<std::string> files;
    std::string name;
    const char* message;
  };
  const Case cases[] = {
      {"drive alone", {}, "B:", "Bad file name"},
      {"empty name", {}, "", "Bad file name"},
      {"folder with separator", {"SUB/X"}, "SUB\\", "Bad file name"},
      {"name too long for the host", {}, std::string(300, 'G') + ".GED", "Bad file name"},
      {"missing folder", {}, "C:\\NONE\\OUT.GED", "Path not found"},
      {"file used as a folder", {"SMITH.CRD"}, "SMITH.CRD\\OUT.GED", "Path not found"},
      {"target is a folder", {"OUT.GED/X"}, "OUT.GED", "Path/File access error"},
      {"target is a folder in other case", {"out.ged/X"}, "OUT.GED", "Path/File access error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchFolder folder;
    for (const std::string& file : c.files) folder.write(file, file);
    // Listed before the attempt, as the folder is not empty in every case.
    std::set<std::string> before = folder.names();
    FailingCalls calls;
    auto fileSystem = makeHostFileSystem(calls, folder.path());
    EXPECT_EQ(endOf([&] { fileSystem->createOutput(c.name); }), c.message);
    EXPECT_EQ(folder.names(), before);
    EXPECT_EQ(calls.calls(Op::kCreate), 0);
  }
}

TEST(HostFileSystem, InjectedFailuresOfCreating) {
  struct Case {
    const char* label;
    bool targetExists;
    Op call;
    int error;
    int skip;
    int times;
    const char* message;
  };
  // In the row of the read-only target one writability check is let through: the first concerns
  // the folder and the second the target. The row with 1000 refusals checks that the search for a
  // free temporary name gives up in the end.
  const Case cases[] = {
      {"folder not writable", false, Op::kCheckWritable, EACCES, 0, 1, "Path/File access error"},
      {"folder on a read-only disk", false, Op::kCheckWritable, EROFS, 0, 1,
       "Path/File access error"},
      {"target read-only", true, Op::kCheckWritable, EACCES, 1, 1, "Path/File access error"},
      {"looking at the target refused", true, Op::kInspect, EACCES, 0, 1, "Path/File access error"},
      {"creating refused", false, Op::kCreate, EACCES, 0, 1, "Path/File access error"},
      {"no descriptor left", true, Op::kCreate, EMFILE, 0, 1, "Too many files"},
      {"no file left in the system", false, Op::kCreate, ENFILE, 0, 1, "Too many files"},
      {"no room for a new entry", true, Op::kCreate, ENOSPC, 0, 1, "Disk full"},
      {"quota reached", false, Op::kCreate, EDQUOT, 0, 1, "Disk full"},
      {"device fails", true, Op::kCreate, EIO, 0, 1, "Device I/O error"},
      {"folder went away", false, Op::kCreate, ENOENT, 0, 1, "Path not found"},
      {"every temporary name taken", true, Op::kCreate, EEXIST, 0, 1000, "Device I/O error"},
  };
  for (const Case& c : cases)
    for (bool unnamed : {true, false}) {
      // Every temporary name taken matters only to a file that has one.
      if (unnamed && c.error == EEXIST) continue;
      SCOPED_TRACE(std::string(c.label) + (unnamed ? ", unnamed" : ", named"));
      ScratchFolder folder;
      if (c.targetExists) folder.write("OUT.GED", "old file");
      FailingCalls calls;
      calls.unnamedFiles = unnamed;
      // An unnamed output is made by another host call, so in that pass a fault meant for creating
      // is moved to that call. The messages must be the same either way.
      calls.fail(fault(unnamed && c.call == Op::kCreate ? Op::kCreateUnnamed : c.call, c.error,
                       c.skip, c.times));
      auto fileSystem = makeHostFileSystem(calls, folder.path());
      EXPECT_EQ(endOf([&] { fileSystem->createOutput("OUT.GED"); }), c.message);
      EXPECT_EQ(calls.openDescriptors(), 0u);
      // The listing must hold the old target or nothing, which also rules out a temporary file
      // left by the failed attempt.
      EXPECT_EQ(folder.names(),
                c.targetExists ? std::set<std::string>{"OUT.GED"} : std::set<std::string>{});
      if (c.targetExists) {
        EXPECT_EQ(folder.read("OUT.GED"), "old file");
      }
    }
}

TEST(HostFileSystem, TemporaryNameInUseIsPassedOver) {
  for (bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed" : "named");
    // The name is taken when the file is created, or when an unnamed one
    // is linked into the folder.
    const Op naming = unnamed ? Op::kLink : Op::kCreate;
    ScratchFolder folder;
    FailingCalls calls;
    calls.unnamedFiles = unnamed;
    // Two names in a row are refused as taken, and the third is free.
    calls.fail(fault(naming, EEXIST, 0, 2));
    auto fileSystem = makeHostFileSystem(calls, folder.path());
    std::unique_ptr<OutputFile> output = fileSystem->createOutput("OUT.GED");
    output->write("0 TRLR\r\n");
    output->commit();
    // Refused calls are counted too: two refusals and the one that went through.
    EXPECT_EQ(calls.calls(naming), 3);
    EXPECT_EQ(folder.names(), (std::set<std::string>{"OUT.GED"}));
    EXPECT_EQ(folder.read("OUT.GED"), "0 TRLR\r\n");
  }
}

// A process number that no process has: that of a child that has ended.
long endedProcess() {
  // The child leaves by _exit so that it does not flush copies of the parent's output buffers or
  // run its exit handlers.
  pid_t child = fork();
  if (child == 0) _exit(0);
  // Until it is waited for, an ended child remains in the process table and its number still
  // counts as in use.
  waitpid(child, nullptr, 0);
  return static_cast<long>(child);
}

// Removing too much would destroy the file of another run or of the user, so the list of what must
// stay is longer than that of what must go.
TEST(HostFileSystem, TemporaryFilesOfEndedRunsAreRemoved) {
  const std::string ended = std::to_string(endedProcess());
  // The parent of the test is another process that is running, so its number stands for a run that
  // has not ended.
  const std::string running = std::to_string(static_cast<long>(getppid()));
  for (bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed" : "named");
    ScratchFolder folder;
    // To be removed, a file must have the dot, this target's whole name, the number of an ended
    // process, a dash, a number and ".tmp" at the end. Each entry here breaks at least one of
    // these conditions.
    const std::set<std::string> kept = {
        ".OUT.GED." + running + "-1.tmp",  // a run that still goes on
        ".OUT.GED." + ended + ".tmp",      // not a temporary name
        ".OUT.GED." + ended + "-x.tmp",
        "OUT.GED." + ended + "-1.tmp",
        ".OUT.GED." + ended + "-1.tmp.bak",
        ".NOTES." + ended + "-2.tmp",  // a folder of that name
        "OTHER.GED",
        // The temporary names of other targets, which only a run that writes
        // them may take for its own.
        ".family.ged." + ended + "-17.tmp",
        ".OUT.GEDX." + ended + "-1.tmp",
        ".XOUT.GED." + ended + "-1.tmp",
        ".OUT.GED.BAK." + ended + "-1.tmp",
    };
    for (const std::string& name : kept) {
      if (name.starts_with(".NOTES.")) {
        folder.makeFolder(name);
      } else {
        folder.write(name, "kept");
      }
    }
    folder.write(".OUT.GED." + ended + "-1.tmp", "left by a killed run");
    // Target names are compared ignoring case here too, because "out.ged" and "OUT.GED" would lead
    // to the same file.
    folder.write(".out.ged." + ended + "-3.tmp", "left by a killed run, typed in lower case");
    FailingCalls calls;
    calls.unnamedFiles = unnamed;
    auto fileSystem = makeHostFileSystem(calls, folder.path());
    std::unique_ptr<OutputFile> output = fileSystem->createOutput("OUT.GED");
    output->write("0 TRLR\r\n");
    output->commit();
    std::set<std::string> expected = kept;
    expected.insert("OUT.GED");
    // Comparing the full set checks both directions at once: the two leftovers are gone and
    // nothing from the kept list is missing.
    EXPECT_EQ(folder.names(), expected);
  }
}

TEST(HostFileSystem, KilledWhileWritingUnderATemporaryNameTheNextRunCleansUp) {
  for (bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed" : "named");
    ScratchFolder folder;
    if (unnamed && !unnamedFilesIn(folder.path())) continue;
    folder.write("OUT.GED", "old file");
    // The run to be killed has to be a process of its own. Its scratch folder is the parent's, so
    // the parent can look at what it left.
    pid_t child = fork();
    if (child == 0) {
      FailingCalls calls;
      calls.unnamedFiles = unnamed;
      auto fileSystem = makeHostFileSystem(calls, folder.path());
      std::unique_ptr<OutputFile> output = fileSystem->createOutput("OUT.GED");
      // More than the buffer holds, so the child dies with data already written out and no commit
      // made.
      output->write(std::string(3 * kOutputBufferSize, 'g'));
      // The signal cannot be caught, so neither the output file's destructor nor a signal handler
      // gets to clean up.
      raise(SIGKILL);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Makes sure that the child died of the signal and did not end earlier through a failure,
    // which would prove nothing about leftovers.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // No handler runs for SIGKILL: only a file with no name is gone with it.
    EXPECT_EQ(temporaryFiles(folder), unnamed ? 0 : 1);
    EXPECT_EQ(folder.read("OUT.GED"), "old file");
    // The next run that writes this target removes what the killed one
    // left; one that writes another target leaves it alone.
    FailingCalls calls;
    auto fileSystem = makeHostFileSystem(calls, folder.path());
    fileSystem->createOutput("OTHER.GED")->commit();
    EXPECT_EQ(temporaryFiles(folder), unnamed ? 0 : 1);
    fileSystem->createOutput("OUT.GED")->commit();
    EXPECT_EQ(folder.names(), (std::set<std::string>{"OTHER.GED", "OUT.GED"}));
  }
}

TEST(HostFileSystem, ReadOnlyFolderAndTargetOnTheHost) {
  if (runningAsRoot()) {
    GTEST_SKIP() << "permission bits do not stop the superuser; "
                    "InjectedFailuresOfCreating covers these refusals";
  }
  ScratchFolder folder;
  folder.write("RO/KEEP", "k");
  folder.write("OLD.GED", "old file");
  // Without the write bit on the folder no entry can be added to it, whatever the rights of the
  // files inside.
  ASSERT_EQ(chmod((folder / "RO").c_str(), 0555), 0);
  ASSERT_EQ(chmod((folder / "OLD.GED").c_str(), 0444), 0);
  FailingCalls calls;
  auto fileSystem = makeHostFileSystem(calls, folder.path());
  EXPECT_EQ(endOf([&] { fileSystem->createOutput("RO\\OUT.GED"); }), "Path/File access error");
  // The rename alone would succeed, since it needs rights on the folder and not on the file it
  // replaces. The target's own write permission must therefore be checked, and on the file that
  // matches in another case.
  EXPECT_EQ(endOf([&] { fileSystem->createOutput("old.ged"); }), "Path/File access error");
  EXPECT_EQ(folder.names("RO"), (std::set<std::string>{"KEEP"}));
  EXPECT_EQ(folder.read("OLD.GED"), "old file");
}

TEST(HostFileSystem, FailuresWhileWritingLeaveNoTrace) {
  struct Case {
    const char* label;
    Op call;
    int error;
    int skip;
    size_t bytes;  // written before the commit
    const char* message;
  };
  const size_t big = 3 * kOutputBufferSize;
  // A count of 100 leads to a single piece of 1000 bytes, which stays in the buffer, so the first
  // write falls in the commit. The larger count gives 197 pieces; with one write let through, the
  // second one fails while write() is still being called.
  const Case cases[] = {
      {"no space at the commit", Op::kWrite, ENOSPC, 0, 100, "Disk full"},
      {"quota at the commit", Op::kWrite, EDQUOT, 0, 100, "Disk full"},
      {"device error at the commit", Op::kWrite, EIO, 0, 100, "Device I/O error"},
      {"no space while writing", Op::kWrite, ENOSPC, 1, big, "Disk full"},
      {"device error while writing", Op::kWrite, EIO, 1, big, "Device I/O error"},
      {"file too large (the file-size limit)", Op::kWrite, EFBIG, 0, big, "Disk full"},
      {"flush finds no space", Op::kFlush, ENOSPC, 0, 100, "Disk full"},
      {"flush fails", Op::kFlush, EIO, 0, 100, "Device I/O error"},
      {"close finds no space", Op::kClose, EDQUOT, 0, 100, "Disk full"},
      {"close fails", Op::kClose, EIO, 0, 100, "Device I/O error"},
      {"rename refused", Op::kRename, EACCES, 0, 100, "Path/File access error"},
      {"rename not permitted", Op::kRename, EPERM, 0, 100, "Path/File access error"},
      {"rename onto a folder", Op::kRename, EISDIR, 0, 100, "Path/File access error"},
      {"rename fails", Op::kRename, EIO, 0, 100, "Device I/O error"},
      {"naming the unnamed file finds no space", Op::kLink, ENOSPC, 0, 100, "Disk full"},
      {"naming the unnamed file refused", Op::kLink, EACCES, 0, 100, "Path/File access error"},
      {"naming the unnamed file fails", Op::kLink, EIO, 0, 100, "Device I/O error"},
  };
  for (const Case& c : cases)
    for (bool unnamed : {true, false}) {
      if (!unnamed && c.call == Op::kLink) continue;
      // An unnamed file has a name to remove only once it is linked, right
      // before it is closed and renamed.
      const bool named = !unnamed || c.call == Op::kClose || c.call == Op::kRename;
      for (bool targetExists : {false, true}) {
        SCOPED_TRACE(std::string(c.label) + (targetExists ? ", existing target" : ", new target") +
                     (unnamed ? ", unnamed" : ", named"));
        ScratchFolder folder;
        if (targetExists) folder.write("OUT.GED", "old file");
        FailingCalls calls;
        calls.unnamedFiles = unnamed;
        auto fileSystem = makeHostFileSystem(calls, folder.path());
        std::unique_ptr<OutputFile> output = fileSystem->createOutput("OUT.GED");
        // Set only after createOutput has returned, so that the fault meets the calls of writing
        // and committing and not a close made while the file was being created.
        calls.fail(fault(c.call, c.error, c.skip));
        std::string message = endOf([&] {
          // In pieces, as the writer sends its lines.
          for (size_t done = 0; done < c.bytes; done += 1000) output->write(std::string(1000, 'g'));
          output->commit();
        });
        EXPECT_EQ(message, c.message);
        // Removed at the failure, not only when the object goes.
        EXPECT_EQ(temporaryFiles(folder), 0);
        EXPECT_EQ(folder.read("OUT.GED"), targetExists ? "old file" : "(none)");
        // A failed file stays failed.
        EXPECT_EQ(endOf([&] { output->write("more"); }), c.message);
        EXPECT_EQ(endOf([&] { output->commit(); }), c.message);
        output.reset();
        EXPECT_EQ(folder.names(),
                  targetExists ? std::set<std::string>{"OUT.GED"} : std::set<std::string>{});
        // Exactly one removal: the failure cleans up, and neither the repeated calls nor the
        // destructor tries again.
        EXPECT_EQ(calls.calls(Op::kRemove), named ? 1 : 0);
        // The descriptor must be given up even when the close itself is what failed.
        EXPECT_EQ(calls.openDescriptors(), 0u);
      }
    }
}

TEST(HostFileSystem, DeviceThatTakesNothingIsAnError) {
  ScratchFolder folder;
  FailingCalls calls;
  // The write succeeds but takes no bytes, so a loop that merely offers the rest again would not
  // end.
  calls.writeChunk = 0;
  auto fileSystem = makeHostFileSystem(calls, folder.path());
  std::unique_ptr<OutputFile> output = fileSystem->createOutput("OUT.GED");
  output->write("0 HEAD\r\n");
  EXPECT_EQ(endOf([&] { output->commit(); }), "Device I/O error");
  // One attempt without progress is enough to give up.
  EXPECT_EQ(calls.writeSizes.size(), 1u);
  EXPECT_TRUE(folder.names().empty());
}

TEST(HostFileSystem, CommittedFileTakesNoMoreBytes) {
  ScratchFolder folder;
  FailingCalls calls;
  auto fileSystem = makeHostFileSystem(calls, folder.path());
  std::unique_ptr<OutputFile> output = fileSystem->createOutput("OUT.GED");
  output->write("0 TRLR\r\n");
  output->commit();
  // The finished file already stands under the target's name, so late bytes have nowhere to go and
  // are reported, not dropped in silence.
  EXPECT_EQ(endOf([&] { output->write("x"); }), "Device I/O error");
  output.reset();
  // Neither the refused write nor the end of the object may touch the committed file.
  EXPECT_EQ(folder.read("OUT.GED"), "0 TRLR\r\n");
}

}  // namespace
}  // namespace gedconv
