// A converter started as its own process in a scratch folder, for the
// interrupt tests: on a new pseudo-terminal (standard input and output the
// terminal, the program its session leader, so that pauses really wait and
// Ctrl-C reaches it through the terminal), as the job of a job-control
// shell on a new terminal (so that Ctrl-Z stops it and the shell continues
// it), or with its answers from a file and its screen a pipe. The test reads the screen as it
// comes, types, watches the terminal's mode and sends signals.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace gedconv::test {

class ProgramRun {
 public:
  // Starts `command` (programCommand) in `folder` on a new terminal.
  static ProgramRun onTerminal(const std::vector<std::string>& command, const std::string& folder);
  // Starts `command` (programCommand) in `folder`, standard input the file `answers` (a path)
  // and standard output a pipe that holds a single page (4096 bytes), so
  // that a program whose screen is not read soon waits in its next write.
  // A `fileSizeLimit` of 0 or more is the program's limit on the size of the
  // files it writes, in bytes (its RLIMIT_FSIZE); a pipe is no such file.
  static ProgramRun onPipe(const std::vector<std::string>& command, const std::string& folder,
                           const std::string& answers, long long fileSizeLimit = -1);
  // Starts `command` (programCommand) in `folder` on a new terminal as the
  // foreground job of a small job-control shell, as an interactive shell
  // runs it: the program in a process group of its own, the shell the
  // terminal's session leader. The shell ignores SIGHUP and passes on no
  // signal; when the job stops it takes the terminal back, and
  // continueInForeground() puts the terminal in the shell's line mode (the
  // mode at start) and gives it back to the job. The run ends as the job
  // ends (waitForEnd() gives the job's wait status).
  static ProgramRun asJob(const std::vector<std::string>& command, const std::string& folder);
  // Starts `command` (programCommand) in `folder` with standard input a pipe that type()
  // writes to, and standard output a pipe as in onPipe.
  static ProgramRun onPipes(const std::vector<std::string>& command, const std::string& folder);
  ~ProgramRun();
  ProgramRun(ProgramRun&& other) noexcept;
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;
  ProgramRun& operator=(ProgramRun&&) = delete;

  // Reads the screen until it holds `text`; false after `limit`.
  bool waitForScreen(const std::string& text,
                     std::chrono::milliseconds limit = std::chrono::seconds(10));
  // Waits, reading the screen only when `reading`, until `condition` holds;
  // false after `limit`.
  bool waitUntil(const std::function<bool()>& condition, bool reading,
                 std::chrono::milliseconds limit = std::chrono::seconds(10));
  // Sends bytes to the terminal as typed keys (or to the input pipe).
  void type(const std::string& keys);
  // The terminal's mode now (the terminal of onTerminal).
  termios mode() const;
  // The terminal's mode before the program started, which it must leave
  // behind.
  const termios& modeAtStart() const { return modeAtStart_; }
  // True while the terminal is in the single-key mode of a pause.
  bool inKeyMode() const;
  // True while the program has a file open for writing in `folder`: the
  // GEDCOM file being written, whether it has a name yet or not.
  bool writesIn(const std::string& folder) const;
  // The processes the program has started and not yet waited for.
  std::vector<pid_t> children() const;
  // Sends `signal` to the program (the job of asJob).
  void sendSignal(int signal);
  // The job of asJob: true once it has stopped (false after `limit`), and
  // the continue, with the terminal in the shell's line mode.
  bool waitForStop(std::chrono::milliseconds limit = std::chrono::seconds(10));
  void continueInForeground();
  // Closes the terminal (a hangup) or the reading end of the screen pipe.
  void closeScreen();
  // Reads the rest of the screen and waits for the end of the process;
  // returns its wait status, or -1 when it has not ended within `limit`
  // (it is then killed).
  int waitForEnd(std::chrono::milliseconds limit = std::chrono::seconds(10));

  const std::string& screen() const { return screen_; }

 private:
  ProgramRun() = default;
  // Reads what is there within `waitMs`; false at the end of the screen.
  bool readSome(int waitMs);

  pid_t pid_ = -1;           // the program, or the shell of asJob
  pid_t programPid_ = -1;    // the program
  int screenFd_ = -1;        // the terminal's master side, or the pipe's reading end
  int terminalFd_ = -1;      // the terminal's side of the program, kept to watch its mode
  int inputFd_ = -1;         // where typed keys go: the terminal's master side or the input pipe
  int shellReportFd_ = -1;   // asJob: the shell tells of each stop here
  int shellControlFd_ = -1;  // asJob: and waits here to continue the job
  bool ended_ = false;
  std::string screen_;
  termios modeAtStart_{};
};

// True while `process` has a file open for writing in `folder` or below it,
// whether the file has a name yet or not.
bool processWritesIn(pid_t process, const std::string& folder);

// True when the wait status says the process was ended by `signal`.
bool endedBySignal(int status, int signal);
// The wait status in words, for failure messages.
std::string describeStatus(int status);

}  // namespace gedconv::test
