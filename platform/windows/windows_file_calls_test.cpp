// The file system on the Windows calls, on real files, run under Windows or
// Wine.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/host_file_calls.h"
#include "platform/host_file_system.h"
#include "platform/testing/chunk_cases.h"
#include "platform/testing/end_of.h"
#include "platform/testing/forwarding_file_calls.h"
#include "platform/testing/scratch_folder.h"

namespace gedconv {
namespace {

using test::endOf;

constexpr unsigned kDosLatinUs = 437;

std::string readAll(InputFile& file) {
  std::string bytes(static_cast<size_t>(file.length()), '\0');
  file.readAt(0, std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
  return bytes;
}

// The first drive letter that names no drive, as text ("A").
std::string unusedDrive() {
  // Bit 0 stands for A and bit 25 for Z. With only C: and Z: present the mask is 0x2000004, bit 0
  // is clear, and the result is "A".
  DWORD drives = GetLogicalDrives();
  for (int letter = 0; letter < 26; ++letter) {
    if ((drives & (1u << letter)) == 0) return std::string(1, static_cast<char>('A' + letter));
  }
  return {};
}

enum class Call { kCreateNew, kWrite, kFlush, kClose, kReplace };

// The system's calls for names typed in code page 437.
FileCalls& windowsCalls() {
  // One instance serves all tests and lasts until the program exits, so the reference that each
  // FaultyCalls is built on stays valid.
  static HostFileCalls calls(kDosLatinUs);
  return calls;
}

// The system's calls, each of which can be made to fail once with a chosen
// error.
class FaultyCalls : public test::ForwardingFileCalls {
 public:
  // One error is kept per kind of call: a second failNext() for the same kind, before the first
  // has struck, replaces it.
  void failNext(Call call, uint32_t error) { faults_[call] = error; }

  FaultyCalls() : ForwardingFileCalls(windowsCalls()) {}

  int createNew(const std::string& path, FileHandle* file) override {
    // Noted before the fault is looked up, so a refused name is listed as well as the one that
    // succeeds.
    created.push_back(path);
    if (int e = injected(Call::kCreateNew)) return e;
    return ForwardingFileCalls::createNew(path, file);
  }
  int write(FileHandle file, const uint8_t* data, size_t size, size_t* written) override {
    writeSizes.push_back(size);
    if (int e = injected(Call::kWrite)) return e;
    return ForwardingFileCalls::write(file, data, size, written);
  }
  int flush(FileHandle file) override {
    if (int e = injected(Call::kFlush)) return e;
    return ForwardingFileCalls::flush(file);
  }
  int close(FileHandle file) override {
    // A failing close still closes, as the system's does.
    int e = injected(Call::kClose);
    // If this were skipped, the handle would stay open, and a file set to be deleted with its
    // handle would stay in the folder.
    int result = ForwardingFileCalls::close(file);
    return e != 0 ? e : result;
  }
  int rename(const std::string& from, const std::string& to) override {
    if (int e = injected(Call::kReplace)) return e;
    return ForwardingFileCalls::rename(from, to);
  }

  // Every name a creation was asked for, in turn.
  std::vector<std::string> created;
  // The size of every write asked for, in turn.
  std::vector<size_t> writeSizes;

 private:
  // Takes out the error set for this kind of call, or gives 0 when there is none. Since it is
  // erased here, a retry or a clean-up after the failure reaches the real system call.
  int injected(Call call) {
    auto it = faults_.find(call);
    if (it == faults_.end()) return 0;
    int error = static_cast<int>(it->second);
    faults_.erase(it);
    return error;
  }
  std::map<Call, uint32_t> faults_;
};

class WindowsFileCallsTest : public ::testing::Test {
 protected:
  // The name of `relative` in the scratch folder, with its drive letter.
  std::string name(const std::string& relative) const { return folder_ / relative; }
  std::wstring folderPath() const { return folder_.path().wstring(); }
  void put(const std::string& relative, const std::string& bytes) {
    folder_.write(relative, bytes);
  }
  std::string read(const std::string& relative) const { return folder_.read(relative); }
  std::set<std::string> names() const { return folder_.names(); }
  void makeFolder(const std::string& relative) { folder_.makeFolder(relative); }
  void makeReadOnly(const std::string& relative) {
    std::wstring path = (folder_.path() / relative).wstring();
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
  }
  // FILE_ATTRIBUTE_NORMAL stands alone: setting it clears the read-only attribute along with the
  // others.
  void makeWritable(const std::string& relative) {
    std::wstring path = (folder_.path() / relative).wstring();
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  }

  // Must stay declared before files_, which is built on it and has to be destroyed first. Files
  // opened in a test are locals of its body, so they are closed before any of these members goes.
  FaultyCalls calls_;
  std::unique_ptr<FileSystem> files_ = makeHostFileSystem(calls_);

 private:
  test::ScratchFolder folder_;
};

TEST_F(WindowsFileCallsTest, OpensInputsByTheSystemsOwnNames) {
  put("SMITH.CRD", "cards");
  makeFolder("OLD");
  put("OLD/MARRFILE", "marriages");
  struct Case {
    const char* label;
    std::string name;
    std::string bytes;
  };
  const Case cases[] = {
      {"as stored", name("SMITH.CRD"), "cards"},
      {"in another case", name("smith.crd"), "cards"},
      {"backslashes", name("OLD\\MARRFILE"), "marriages"},
      {"slashes and another case", name("old/marrfile"), "marriages"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::unique_ptr<InputFile> file = files_->openInput(c.name);
    EXPECT_EQ(readAll(*file), c.bytes);
  }
}

TEST_F(WindowsFileCallsTest, ReadsZerosOutsideTheFile) {
  put("DATA", "abc");
  std::unique_ptr<InputFile> file = files_->openInput(name("DATA"));
  uint8_t bytes[6];
  // Six bytes from offset -2 cover offsets -2 to 3: two zeros before the file, "abc" at 0 to 2,
  // and one zero past its end.
  file->readAt(-2, bytes);
  EXPECT_EQ(std::string(bytes, bytes + 6), std::string("\0\0abc\0", 6));
  // The buffer still holds "abc" from the read before, so six zeros show that it was overwritten
  // and not merely left alone.
  file->readAt(10, bytes);
  EXPECT_EQ(std::string(bytes, bytes + 6), std::string(6, '\0'));
  EXPECT_EQ(file->length(), 3);
}

TEST_F(WindowsFileCallsTest, ReportsWhyAnInputCannotBeOpened) {
  put("DATA.CRD", "cards");
  makeFolder("SUB");
  const std::string noDrive = unusedDrive();
  // Without a free letter the drive case would become ":\X.CRD", which names no drive at all.
  ASSERT_FALSE(noDrive.empty()) << "every drive letter is in use";
  struct Case {
    const char* label;
    std::string name;
    const char* message;
  };
  // Two different things end as "Path not found": the system's ERROR_PATH_NOT_FOUND for a folder,
  // and hasDrive() answering false in splitName(), which comes before any attempt to open the
  // file.
  const Case cases[] = {
      {"missing file", name("NONE.CRD"), "File not found"},
      {"missing folder", name("NOPE\\X.CRD"), "Path not found"},
      {"a file used as a folder", name("DATA.CRD\\X"), "Path not found"},
      {"a drive that does not exist", noDrive + ":\\X.CRD", "Path not found"},
      {"a folder", name("SUB"), "Path/File access error"},
      {"a device", "NUL", "Path/File access error"},
      {"no file part", name("SUB\\"), "Bad file name"},
      {"a drive alone", "C:", "Bad file name"},
      {"a wildcard", name("*.CRD"), "Bad file name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(endOf([&] { files_->openInput(c.name); }), c.message);
  }
}

TEST_F(WindowsFileCallsTest, AMissingOptionalInputIsNoFile) {
  // isMissing() accepts ERROR_FILE_NOT_FOUND alone, so null means that the folder is there and the
  // file is not. An absent folder or drive still ends the run, as the next two checks show.
  EXPECT_EQ(files_->openInputIfPresent(name("MARRFILE")), nullptr);
  EXPECT_EQ(endOf([&] { files_->openInputIfPresent(name("NOPE\\MARRFILE")); }), "Path not found");
  EXPECT_EQ(endOf([&] { files_->openInputIfPresent(unusedDrive() + ":MARRFILE"); }),
            "Path not found");
  EXPECT_TRUE(names().empty());
}

TEST_F(WindowsFileCallsTest, WinesDriveZReachesTheLinuxRoot) {
  using UnixName = char*(CDECL*)(const WCHAR*);
  // Wine's kernel32.dll exports this function and that of Windows does not, so a null pointer
  // tells the two apart. The step through void* avoids compiler warnings about casting between
  // unlike function types.
  auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (unixName == nullptr) GTEST_SKIP() << "not running under Wine: no drive Z: of its making";
  // The tests run in their build folder, which Wine shows on drive Z:.
  std::wstring here = std::filesystem::current_path().wstring();
  if (here.rfind(L"Z:\\", 0) != 0) GTEST_SKIP() << "the current folder is not on drive Z:";
  char* linuxPath = unixName(here.c_str());
  ASSERT_NE(linuxPath, nullptr);
  const std::string linuxHere = linuxPath;
  // Wine allocates the returned string on the process heap and leaves it to the caller to free.
  HeapFree(GetProcessHeap(), 0, linuxPath);
  ASSERT_EQ(linuxHere.rfind('/', 0), 0u) << linuxHere;

  // The process id keeps test programs that run at the same time in one build folder from using
  // the same file.
  const std::string file = "drive-z-" + std::to_string(GetCurrentProcessId()) + ".crd";
  std::ofstream(std::filesystem::current_path() / file, std::ios::binary) << "cards";
  // Drive Z: shows the Linux root, so an absolute Linux path can follow the colon directly:
  // "/tmp/build" gives "Z:/tmp/build/" and then the file name.
  std::unique_ptr<InputFile> input = files_->openInput("Z:" + linuxHere + "/" + file);
  EXPECT_EQ(readAll(*input), "cards");
  // openRead() shares the file for reading only, so the removal below would fail while the input
  // is open.
  input.reset();
  std::filesystem::remove(std::filesystem::current_path() / file);
}

TEST_F(WindowsFileCallsTest, CommitMovesTheFinishedFileOverTheTarget) {
  put("OUT.GED", "old");
  std::unique_ptr<OutputFile> out = files_->createOutput(name("OUT.GED"));
  out->write("0 HEAD\n");
  // The bytes go to a temporary file until commit() renames it over the target, so the old
  // contents can still be read here.
  EXPECT_EQ(read("OUT.GED"), "old");
  out->write("0 TRLR\n");
  out->commit();
  EXPECT_EQ(read("OUT.GED"), "0 HEAD\n0 TRLR\n");
  EXPECT_EQ(names(), std::set<std::string>{"OUT.GED"});
}

TEST_F(WindowsFileCallsTest, WholeChunksGoStraightOut) {
  constexpr size_t kChunk = 64 * 1024;
  for (const test::ChunkCase& c : test::chunkCases(kChunk)) {
    SCOPED_TRACE(c.label);
    std::unique_ptr<OutputFile> out = files_->createOutput(name("OUT.GED"));
    EXPECT_EQ(out->chunkSize(), kChunk);
    // Drops the sizes noted in the previous case, so the list holds only what writePieces()
    // causes.
    calls_.writeSizes.clear();
    const std::string expected = test::writePieces(*out, c);
    // Compared before commit(), which may write a remainder and add its size to the list.
    EXPECT_EQ(calls_.writeSizes, c.before);
    out->commit();
    EXPECT_EQ(read("OUT.GED"), expected);
  }
}

TEST_F(WindowsFileCallsTest, AReplacedFileKeepsTheNameItIsStoredUnder) {
  put("smith.ged", "old");
  std::unique_ptr<OutputFile> out = files_->createOutput(name("SMITH.GED"));
  out->write("new");
  out->commit();
  // This comparison heeds case although the lookup does not. storedName() fetches the spelling on
  // disk; renaming to the typed "SMITH.GED" instead could change it.
  EXPECT_EQ(names(), std::set<std::string>{"smith.ged"});
  EXPECT_EQ(read("smith.ged"), "new");
}

TEST_F(WindowsFileCallsTest, AnUnfinishedFileLeavesNothingBehind) {
  put("OUT.GED", "old");
  {
    std::unique_ptr<OutputFile> out = files_->createOutput(name("OUT.GED"));
    // With chunks of 65536 bytes this is three whole chunks (196608) and 3392 bytes more, so part
    // of the output has already left the buffer when the object is destroyed without a commit.
    out->write(std::string(200000, 'x'));
  }
  EXPECT_EQ(read("OUT.GED"), "old");
  EXPECT_EQ(names(), std::set<std::string>{"OUT.GED"});
}

TEST_F(WindowsFileCallsTest, ReportsWhyAnOutputCannotBeCreated) {
  put("READONLY.GED", "kept");
  makeReadOnly("READONLY.GED");
  put("DATA.CRD", "cards");
  makeFolder("SUB.GED");
  // Must be opened before the cases run: "data.crd" is an ordinary writable file and is refused
  // only because it is an input of files_.
  std::unique_ptr<InputFile> input = files_->openInput(name("DATA.CRD"));
  struct Case {
    const char* label;
    std::string name;
    const char* message;
  };
  // splitName() refuses NUL and the missing drive. checkWritable() gives ERROR_ACCESS_DENIED for
  // the read-only file but lets a folder pass, so the refusal of SUB.GED has to come from another
  // step.
  const Case cases[] = {
      {"a read-only target", name("READONLY.GED"), "Path/File access error"},
      {"a folder", name("SUB.GED"), "Path/File access error"},
      {"the input, in another case", name("data.crd"), "Path/File access error"},
      {"a device", "NUL", "Path/File access error"},
      {"a missing folder", name("NOPE\\OUT.GED"), "Path not found"},
      {"a drive that does not exist", unusedDrive() + ":OUT.GED", "Path not found"},
      {"a stream of a file", name("OUT.GED:MORE"), "Bad file name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(endOf([&] { files_->createOutput(c.name); }), c.message);
  }
  EXPECT_TRUE(files_->isInput(name("DATA.CRD")));
  EXPECT_FALSE(files_->isInput(name("READONLY.GED")));
  EXPECT_EQ(read("READONLY.GED"), "kept");
  EXPECT_EQ(read("DATA.CRD"), "cards");
  EXPECT_EQ(names(), (std::set<std::string>{"DATA.CRD", "READONLY.GED", "SUB.GED"}));
  // DeleteFileW refuses a read-only file, so the attribute is taken off again to let the file be
  // deleted after the test.
  makeWritable("READONLY.GED");
}

// Waits until the system's time is well past the last status change of
// `path`, so that a change made now gets a later time however coarse the
// clock that stamps it.
void waitForTheFileClock(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // A failed ASSERT leaves only this function: the test is marked as failed, but the caller goes
  // on.
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  FILE_BASIC_INFO basic{};
  const bool known = GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic);
  CloseHandle(file);
  ASSERT_TRUE(known);
  constexpr int64_t kMargin = 50 * 10000;  // 50 ms in steps of 100 ns
  for (;;) {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const int64_t at =
        static_cast<int64_t>((static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime);
    // ChangeTime and the system time both count 100 ns steps since 1601, so they compare directly.
    // The loop polls without sleeping until the margin has passed.
    if (at > basic.ChangeTime.QuadPart + kMargin) return;
  }
}

TEST_F(WindowsFileCallsTest, AnInputThatChangesEndsTheRunWithNoFile) {
  struct Change {
    const char* label;
    // Must return void, because the ASSERT macros used in some of these functions leave with a
    // bare return.
    std::function<void()> make;
  };
  // The changes leave different traces in EntryInfo: growing and truncating alter the size, a
  // replacement has another identity, and the last two keep size, identity and time of writing, so
  // that only statusChanged tells.
  const Change changes[] = {
      {"grown", [&] { put("DATA.CRD", "cards and more"); }},
      {"truncated", [&] { put("DATA.CRD", "car"); }},
      {"replaced by another file of the same bytes",
       [&] {
         put("OTHER.CRD", "cards");
         std::filesystem::rename(folderPath() + L"\\OTHER.CRD", folderPath() + L"\\DATA.CRD");
       }},
      {"removed", [&] { std::filesystem::remove(folderPath() + L"\\DATA.CRD"); }},
      {"rewritten in place, its time of change put back",
       [&] {
         const std::wstring path = folderPath() + L"\\DATA.CRD";
         waitForTheFileClock(path);
         HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
         ASSERT_NE(file, INVALID_HANDLE_VALUE);
         FILETIME written{};
         // Read before the write, which would otherwise move the very time that is to be put back.
         GetFileTime(file, nullptr, nullptr, &written);
         DWORD count = 0;
         // Five bytes over the five of "cards", so the length stays the same.
         WriteFile(file, "CARDS", 5, &count, nullptr);
         SetFileTime(file, nullptr, nullptr, &written);
         CloseHandle(file);
       }},
      {"a hard link made to it",
       [&] {
         const std::wstring path = folderPath() + L"\\DATA.CRD";
         // CreateHardLinkW fails on a name that exists, and the second pass finds the link of the
         // first. The wait comes afterwards because removing a link changes the file's status too.
         DeleteFileW((folderPath() + L"\\LINK.CRD").c_str());  // the link of an earlier case
         waitForTheFileClock(path);
         ASSERT_TRUE(
             CreateHardLinkW((folderPath() + L"\\LINK.CRD").c_str(), path.c_str(), nullptr));
       }},
  };
  for (const Change& change : changes) {
    for (bool beforeCommit : {false, true}) {
      SCOPED_TRACE(std::string(change.label) +
                   (beforeCommit ? ", before the commit" : ", before the output"));
      put("DATA.CRD", "cards");
      // A new file system for each pass: files_ would still remember inputs of earlier passes, and
      // their changes could end this one for the wrong reason.
      std::unique_ptr<FileSystem> files = makeHostFileSystem(calls_);
      std::unique_ptr<InputFile> input = files->openInput(name("DATA.CRD"));
      // While the input is open it is shared for reading only, and writing, replacing or removing
      // DATA.CRD would be refused.
      input.reset();  // closed inputs are remembered too
      if (!beforeCommit) {
        change.make();
        EXPECT_EQ(endOf([&] { files->createOutput(name("OUT.GED")); }), "Device I/O error");
      } else {
        std::unique_ptr<OutputFile> out = files->createOutput(name("OUT.GED"));
        out->write("0 HEAD\n0 TRLR\n");
        change.make();
        EXPECT_EQ(endOf([&] { out->commit(); }), "Device I/O error");
      }
      std::set<std::string> left = names();
      left.erase("DATA.CRD");
      left.erase("LINK.CRD");
      // The message is built only when the check fails, and then the set has a first element.
      EXPECT_TRUE(left.empty()) << *left.begin();
    }
  }
}

TEST_F(WindowsFileCallsTest, AFailedStepRemovesTheTemporaryFile) {
  struct Case {
    const char* label;
    Call call;
    uint32_t error;
    const char* message;
  };
  // The same code can mean different things at different steps: ERROR_SHARING_VIOLATION is an
  // access error for a rename but would be a device error for a write.
  const Case cases[] = {
      {"write on a full disk", Call::kWrite, ERROR_DISK_FULL, "Disk full"},
      {"write on a failing device", Call::kWrite, ERROR_IO_DEVICE, "Device I/O error"},
      {"flush", Call::kFlush, ERROR_IO_DEVICE, "Device I/O error"},
      {"close on a full disk", Call::kClose, ERROR_HANDLE_DISK_FULL, "Disk full"},
      {"replace, the target in use", Call::kReplace, ERROR_SHARING_VIOLATION,
       "Path/File access error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    put("OUT.GED", "old");
    std::unique_ptr<OutputFile> out = files_->createOutput(name("OUT.GED"));
    out->write("0 HEAD\n");
    // Set only now, so that creating the file does not meet it. The 7 bytes written above are less
    // than a chunk and are still held back, so a kWrite fault strikes inside commit().
    calls_.failNext(c.call, c.error);
    EXPECT_EQ(endOf([&] { out->commit(); }), c.message);
    out.reset();
    EXPECT_EQ(read("OUT.GED"), "old");
    EXPECT_EQ(names(), std::set<std::string>{"OUT.GED"});
  }
}

TEST_F(WindowsFileCallsTest, ATemporaryNameInUseGivesWayToTheNext) {
  // ERROR_FILE_EXISTS is what CREATE_NEW reports for a name in use, and isTaken() accepts it. No
  // such file exists here; the fault alone makes the first name look taken.
  calls_.failNext(Call::kCreateNew, ERROR_FILE_EXISTS);
  std::unique_ptr<OutputFile> out = files_->createOutput(name("OUT.GED"));
  out->write("done");
  out->commit();
  ASSERT_EQ(calls_.created.size(), 2u);
  EXPECT_NE(calls_.created[0], calls_.created[1]);
  EXPECT_EQ(read("OUT.GED"), "done");
  EXPECT_EQ(names(), std::set<std::string>{"OUT.GED"});
}

}  // namespace
}  // namespace gedconv
