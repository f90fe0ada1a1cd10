// The Windows console when input and output are pipes (the plain
// rendering), run under Windows or Wine.
#include "platform/windows/windows_console.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/testing/end_of.h"

namespace gedconv {
namespace {

using test::endOf;

// A pipe that holds what a test writes into it until it is read.
class Pipe {
 public:
  Pipe() {
    if (!CreatePipe(&read_, &write_, nullptr, 1 << 20)) throw std::runtime_error("no pipe");
  }
  ~Pipe() {
    closeWriting();
    closeReading();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  HANDLE reading() const { return read_; }
  HANDLE writing() const { return write_; }

  void put(const std::string& bytes) {
    DWORD written = 0;
    WriteFile(write_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  }
  void closeWriting() {
    if (write_ != nullptr) CloseHandle(write_);
    write_ = nullptr;
  }
  void closeReading() {
    if (read_ != nullptr) CloseHandle(read_);
    read_ = nullptr;
  }
  // Everything written, once the writing end is closed.
  std::string drain() {
    closeWriting();
    std::string bytes;
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(read_, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
    return bytes;
  }

 private:
  HANDLE read_ = nullptr;
  HANDLE write_ = nullptr;
};

TEST(WindowsConsole, PlainRenderingSendsEveryByteAsItIs) {
  Pipe input;
  Pipe output;
  input.closeWriting();
  {
    std::unique_ptr<Console> console = makeWindowsConsole(input.reading(), output.writing());
    // A pipe is no console: what is written is held back, and its callers
    // may hold back their bytes as well.
    EXPECT_TRUE(console->holdsBackWrites());
    console->clearScreen();
    console->write("line\n\rback\x07 \x81\x94\n");
  }
  EXPECT_EQ(output.drain(), "line\n\rback\x07 \x81\x94\n");
}

TEST(WindowsConsole, ReadsLinesAndEchoesThemWhenInputIsNoConsole) {
  Pipe input;
  Pipe output;
  input.put("Y\r\nSMITH.CRD\nlast\rline");
  input.closeWriting();
  std::unique_ptr<Console> console = makeWindowsConsole(input.reading(), output.writing());
  console->write("? ");
  EXPECT_EQ(console->readLine(), "Y");
  // Nothing is read for a pause or a key wait: the next line is still there.
  console->pause(5);
  console->waitForKey();
  EXPECT_EQ(console->readLine(), "SMITH.CRD");
  EXPECT_EQ(console->readLine(), "last\rline");
  EXPECT_EQ(console->readLine(), std::nullopt);
  EXPECT_EQ(console->readLine(), std::nullopt);
  console.reset();
  EXPECT_EQ(output.drain(), "? Y\nSMITH.CRD\nlast\rline\n");
}

TEST(WindowsConsole, AScreenThatIsGoneEndsTheRun) {
  Pipe input;
  Pipe output;
  input.closeWriting();
  output.closeReading();
  std::unique_ptr<Console> console = makeWindowsConsole(input.reading(), output.writing());
  console->write("banner\n");
  EXPECT_EQ(endOf([&] { console->readLine(); }), "Device I/O error");
}

}  // namespace
}  // namespace gedconv
