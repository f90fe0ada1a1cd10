/*
 * Starts a program in a child process with its input and output on a pseudo-terminal or on pipes,
 * and lets a test drive it from outside. Each of the four starters opens the descriptors, forks,
 * and hands back an object that owns the parent's ends and the process id. The waiting methods
 * poll in short steps and, in between, move what the program has written into screen_, since a
 * program whose screen is full would stop in its write. waitForEnd collects the wait status and
 * sets ended_; a run destroyed before that is killed and collected by the destructor.
 */
#include "platform/testing/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace gedconv::test {

namespace {

// In the child before exec: the signals as a shell would leave them, so
// that the program's own handling is what the test sees; and no core dump,
// which a signal such as SIGQUIT would leave in the scratch folder.
void resetSignals() {
  // The signal mask and ignored signals survive exec, unlike handlers. Without this the program
  // would inherit SIGPIPE ignored from onPipes, or the stop signals and SIGHUP ignored from
  // runShell.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int signal = 1; signal < NSIG; ++signal) {
    if (signal != SIGKILL && signal != SIGSTOP) std::signal(signal, SIG_DFL);
  }
  rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
}

// The arguments for execvp, made before the fork so that the child only
// calls what is safe between fork and exec.
std::vector<char*> argvOf(const std::vector<std::string>& command) {
  // The pointers lead into the strings of `command`, which must therefore outlive the result. The
  // closing null is what execvp stops at: two words give three entries.
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// Reports failure by exit code, as there is no other way back to the test: 126 when the folder
// cannot be entered, 127 when the program cannot be started. _exit leaves the exit handlers and
// the stdio buffers copied from the test alone; exit would run and flush them a second time.
[[noreturn]] void execProgram(const std::vector<char*>& argv, const std::string& folder) {
  if (chdir(folder.c_str()) != 0) _exit(126);
  resetSignals();
  execvp(argv[0], argv.data());
  _exit(127);
}

}  // namespace

// The program itself leads the session here, so pid_ and programPid_ are the same process. One
// descriptor, the master side, serves both as screen and as input.
ProgramRun ProgramRun::onTerminal(const std::vector<std::string>& command,
                                  const std::string& folder) {
  int master = -1;
  int terminal = -1;
  if (openpty(&master, &terminal, nullptr, nullptr, nullptr) != 0)
    throw std::runtime_error("no terminal");
  // Taken before the program can change it: read after the start, it could
  // already be the single-key mode of the banner's pause.
  termios modeAtStart{};
  tcgetattr(terminal, &modeAtStart);
  const std::vector<char*> argv = argvOf(command);
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("no process");
  if (pid == 0) {
    close(master);
    // Only a session leader without a terminal can take one as its controlling terminal, so setsid
    // comes before TIOCSCTTY. Without the pair, Ctrl-C typed on the master side would send no
    // signal to the program.
    setsid();
    ioctl(terminal, TIOCSCTTY, 0);
    // Only input and output move to the terminal. Standard error stays the test's own, so messages
    // written there do not show up in screen_.
    dup2(terminal, STDIN_FILENO);
    dup2(terminal, STDOUT_FILENO);
    // openpty may have returned a descriptor from 0 to 2 if the test had one of those closed;
    // closing it then would take away a standard stream.
    if (terminal > STDERR_FILENO) close(terminal);
    execProgram(argv, folder);
  }
  ProgramRun run;
  run.pid_ = pid;
  run.programPid_ = pid;
  run.screenFd_ = master;
  run.inputFd_ = master;
  run.terminalFd_ = terminal;
  run.modeAtStart_ = modeAtStart;
  return run;
}

namespace {

// The job-control shell of asJob, in the forked child that becomes the
// terminal's session leader. Only calls that are safe between fork and exec.
[[noreturn]] void runShell(const std::vector<char*>& argv, const std::string& folder, int terminal,
                           const termios& lineMode, int report, int control) {
  setsid();
  ioctl(terminal, TIOCSCTTY, 0);
  // As an interactive shell: not stopped by its own terminal, and not ended
  // when it hangs up (nor does it pass the hang-up on).
  for (int ignored : {SIGTTOU, SIGTTIN, SIGTSTP, SIGHUP}) std::signal(ignored, SIG_IGN);
  // The job inherits the ignored signals set above and keeps them until execProgram resets them.
  const pid_t job = fork();
  if (job < 0) _exit(125);
  if (job == 0) {
    close(report);
    close(control);
    setpgid(0, 0);
    // The job is still in a background group here, where tcsetpgrp raises SIGTTOU; that signal is
    // still ignored, so the call goes through instead of stopping the job.
    tcsetpgrp(terminal, getpid());
    dup2(terminal, STDIN_FILENO);
    dup2(terminal, STDOUT_FILENO);
    if (terminal > STDERR_FILENO) close(terminal);
    execProgram(argv, folder);
  }
  // Both sides, as shells do: whichever runs first.
  setpgid(job, job);
  tcsetpgrp(terminal, job);
  // The first thing on the report pipe is the job's process id as raw bytes; after it comes one
  // 's' for each stop. asJob reads the first, waitForStop the others.
  if (write(report, &job, sizeof job) != static_cast<ssize_t>(sizeof job)) _exit(125);
  for (;;) {
    int status = 0;
    // WUNTRACED makes waitpid return for a stopped job too, not only for an ended one.
    if (waitpid(job, &status, WUNTRACED) < 0) {
      if (errno == EINTR) continue;
      _exit(125);
    }
    if (WIFSTOPPED(status)) {
      // The shell takes the terminal back before it reports, so a test that sees the report finds
      // the job in the background already.
      tcsetpgrp(terminal, getpgrp());
      const char stopped = 's';
      char order = 0;
      // The shell sleeps in this read until continueInForeground writes a byte. When the test has
      // closed its ends instead, the read gives 0 and the shell leaves with 125.
      if (write(report, &stopped, 1) != 1 || read(control, &order, 1) != 1) _exit(125);
      // Line mode and the foreground come before SIGCONT, so the program wakes to a terminal in
      // the shell's mode and has to set its own again. The negative id sends SIGCONT to the whole
      // process group of the job.
      tcsetattr(terminal, TCSADRAIN, &lineMode);
      tcsetpgrp(terminal, job);
      kill(-job, SIGCONT);
      continue;
    }
    if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
    // Ended by a signal: the shell ends by it too, so that its status is
    // the job's.
    const int signal = WTERMSIG(status);
    // The signal may be one the shell ignores, such as SIGHUP, or one blocked in the test, so both
    // are undone before the shell sends it to itself. The _exit after it is reached only if the
    // signal did not end the shell.
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    kill(getpid(), signal);
    _exit(125);
  }
}

}  // namespace

// Here pid_ is the shell and programPid_ its child, the job. The test can wait only for the shell,
// which is why runShell passes the job's exit code or signal on as its own.
ProgramRun ProgramRun::asJob(const std::vector<std::string>& command, const std::string& folder) {
  int master = -1;
  int terminal = -1;
  if (openpty(&master, &terminal, nullptr, nullptr, nullptr) != 0)
    throw std::runtime_error("no terminal");
  termios modeAtStart{};
  tcgetattr(terminal, &modeAtStart);
  int report[2];
  int control[2];
  if (pipe(report) != 0 || pipe(control) != 0) throw std::runtime_error("no pipe");
  const std::vector<char*> argv = argvOf(command);
  // No core file in the scratch folder from the shell either.
  rlimit noCore{0, 0};
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("no process");
  if (pid == 0) {
    setrlimit(RLIMIT_CORE, &noCore);
    close(master);
    close(report[0]);
    close(control[1]);
    runShell(argv, folder, terminal, modeAtStart, report[1], control[0]);
  }
  // With the parent's copies closed, the read below ends when the shell goes without reporting. If
  // the parent kept report[1] open, that read would wait for ever.
  close(report[1]);
  close(control[0]);
  ProgramRun run;
  run.pid_ = pid;
  run.screenFd_ = master;
  run.inputFd_ = master;
  run.terminalFd_ = terminal;
  run.modeAtStart_ = modeAtStart;
  run.shellReportFd_ = report[0];
  run.shellControlFd_ = control[1];
  pid_t job = -1;
  if (read(report[0], &job, sizeof job) != static_cast<ssize_t>(sizeof job))
    throw std::runtime_error("no job");
  run.programPid_ = job;
  return run;
}

// Keeps reading the screen while it waits, so that a program busy writing can get as far as its
// stop. The report byte is used up: a second call waits for the next stop.
bool ProgramRun::waitForStop(std::chrono::milliseconds limit) {
  char stopped = 0;
  return waitUntil(
      [&] {
        pollfd ready{shellReportFd_, POLLIN, 0};
        return poll(&ready, 1, 0) > 0 && read(shellReportFd_, &stopped, 1) == 1;
      },
      true, limit);
}

void ProgramRun::continueInForeground() {
  // The shell reads one byte for each stop and does not look at its value. A byte sent before a
  // stop stays in the pipe and would continue the job at once when it next stops.
  const char order = 'f';
  if (write(shellControlFd_, &order, 1) != 1) throw std::runtime_error("no shell");
}

ProgramRun ProgramRun::onPipe(const std::vector<std::string>& command, const std::string& folder,
                              const std::string& answers, long long fileSizeLimit) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("no pipe");
  // Set before the fork, so the small size holds from the program's first write.
  fcntl(fds[0], F_SETPIPE_SZ, 4096);
  const std::vector<char*> argv = argvOf(command);
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("no process");
  if (pid == 0) {
    // If the program kept a reading end of its own screen, its writes would not fail after
    // closeScreen.
    close(fds[0]);
    // Opened before execProgram changes folder, so a relative `answers` is taken from the test's
    // current folder, not from `folder`.
    int input = open(answers.c_str(), O_RDONLY);
    if (input < 0) _exit(125);
    dup2(input, STDIN_FILENO);
    dup2(fds[1], STDOUT_FILENO);
    close(input);
    close(fds[1]);
    if (fileSizeLimit >= 0) {
      // Soft and hard limit are both set, so an ordinary process cannot raise it again. A negative
      // `fileSizeLimit` leaves the inherited limit alone, while 0 forbids any growth of a file.
      const auto bytes = static_cast<rlim_t>(fileSizeLimit);
      const rlimit limit{bytes, bytes};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(124);
    }
    execProgram(argv, folder);
  }
  // The reading end reports the end of the screen only when no writing end is left, the test's own
  // copy included.
  close(fds[1]);
  ProgramRun run;
  run.pid_ = pid;
  run.programPid_ = pid;
  run.screenFd_ = fds[0];
  return run;
}

ProgramRun ProgramRun::onPipes(const std::vector<std::string>& command, const std::string& folder) {
  int input[2];
  int screen[2];
  if (pipe(input) != 0) throw std::runtime_error("no pipe");
  if (pipe(screen) != 0) throw std::runtime_error("no pipe");
  fcntl(screen[0], F_SETPIPE_SZ, 4096);
  // Keys typed after the program has gone fail instead of ending the test.
  std::signal(SIGPIPE, SIG_IGN);
  const std::vector<char*> argv = argvOf(command);
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("no process");
  if (pid == 0) {
    // A writing end left open in the program would keep it from ever seeing the end of its own
    // input.
    close(input[1]);
    close(screen[0]);
    dup2(input[0], STDIN_FILENO);
    dup2(screen[1], STDOUT_FILENO);
    close(input[0]);
    close(screen[1]);
    execProgram(argv, folder);
  }
  // Once the program has gone no reading end is left, so a write in type() fails with EPIPE and
  // throws.
  close(input[0]);
  close(screen[1]);
  ProgramRun run;
  run.pid_ = pid;
  run.programPid_ = pid;
  run.screenFd_ = screen[0];
  run.inputFd_ = input[1];
  return run;
}

// The source gives up its process and descriptors; otherwise its destructor would kill the program
// and close the files under the new owner.
ProgramRun::ProgramRun(ProgramRun&& other) noexcept
    : pid_(other.pid_),
      programPid_(other.programPid_),
      screenFd_(other.screenFd_),
      terminalFd_(other.terminalFd_),
      inputFd_(other.inputFd_),
      shellReportFd_(other.shellReportFd_),
      shellControlFd_(other.shellControlFd_),
      ended_(other.ended_),
      screen_(std::move(other.screen_)),
      modeAtStart_(other.modeAtStart_) {
  other.pid_ = -1;
  other.programPid_ = -1;
  other.screenFd_ = -1;
  other.terminalFd_ = -1;
  other.inputFd_ = -1;
  other.shellReportFd_ = -1;
  other.shellControlFd_ = -1;
}

ProgramRun::~ProgramRun() {
  // Once ended_ is set the process has been collected and its id may belong to another process, so
  // no signal may go to it.
  if (pid_ > 0 && !ended_) {
    if (programPid_ != pid_) kill(programPid_, SIGKILL);
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (shellReportFd_ >= 0) close(shellReportFd_);
  if (shellControlFd_ >= 0) close(shellControlFd_);
  if (screenFd_ >= 0) close(screenFd_);
  if (terminalFd_ >= 0) close(terminalFd_);
  // On a terminal, input and screen are one descriptor, which must not be closed twice: the number
  // could already stand for another file.
  if (inputFd_ >= 0 && inputFd_ != screenFd_) close(inputFd_);
}

bool ProgramRun::readSome(int waitMs) {
  if (screenFd_ < 0) return false;
  pollfd ready{screenFd_, POLLIN, 0};
  // True means only that reading may go on: nothing came in time, or a signal cut the wait short.
  if (poll(&ready, 1, waitMs) <= 0) return true;
  char bytes[4096];
  ssize_t got = read(screenFd_, bytes, sizeof bytes);
  if (got > 0) {
    screen_.append(bytes, static_cast<size_t>(got));
    return true;
  }
  if (got < 0 && errno == EINTR) return true;
  return false;  // the end of the screen (EIO on a terminal whose program has gone)
}

bool ProgramRun::waitUntil(const std::function<bool()>& condition, bool reading,
                           std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the clock, so it is looked at once even with a limit of 0.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (reading) {
      readSome(1);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  return true;
}

bool ProgramRun::waitForScreen(const std::string& text, std::chrono::milliseconds limit) {
  // Searches everything read since the start, so text that was already on the screen counts at
  // once.
  return waitUntil([&] { return screen_.find(text) != std::string::npos; }, true, limit);
}

void ProgramRun::type(const std::string& keys) {
  if (write(inputFd_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
    throw std::runtime_error("typing failed");
  }
}

termios ProgramRun::mode() const {
  termios now{};
  tcgetattr(terminalFd_, &now);
  return now;
}

// In line mode (ICANON set) the terminal holds typed bytes back until the line ends; with it
// cleared each key reaches the program at once.
bool ProgramRun::inKeyMode() const { return (mode().c_lflag & ICANON) == 0; }

bool ProgramRun::writesIn(const std::string& folder) const {
  return processWritesIn(programPid_, folder);
}

std::vector<pid_t> ProgramRun::children() const {
  std::vector<pid_t> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    // Only the folders in /proc with all-digit names are processes.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // After the name in parentheses (which may hold anything): the state,
    // then the parent.
    size_t close = line.rfind(')');
    // A process that ended during the walk leaves an empty line and is passed over.
    if (close == std::string::npos) continue;
    // The last parenthesis is the one that counts: "812 (a) b) S 700 ..." gives state "S" and
    // parent 700.
    std::istringstream rest(line.substr(close + 1));
    std::string state;
    long parent = 0;
    if (rest >> state >> parent && parent == programPid_) found.push_back(std::stoi(name));
  }
  return found;
}

bool processWritesIn(pid_t process, const std::string& folder) {
  const std::string descriptors = "/proc/" + std::to_string(process) + "/fdinfo";
  std::error_code error;
  // The closing slash keeps a neighbour out: "/tmp/a/" does not match a file in "/tmp/ab".
  // canonical resolves links, because the targets under /proc are resolved paths too.
  const std::string where = std::filesystem::canonical(folder, error).string() + "/";
  for (const auto& entry : std::filesystem::directory_iterator(descriptors, error)) {
    const std::string fd = entry.path().filename().string();
    std::ifstream info(entry.path());
    std::string key;
    std::string flags;
    while (info >> key && key != "flags:") {
    }
    if (!(info >> flags)) continue;
    // The flags are octal text: 0100001 has access mode 1, write only, and goes on to the path
    // check. Files open for both reading and writing count as well.
    if ((std::stoul(flags, nullptr, 8) & O_ACCMODE) == O_RDONLY) continue;
    const std::filesystem::path target =
        std::filesystem::read_symlink("/proc/" + std::to_string(process) + "/fd/" + fd, error);
    if (!error && target.string().starts_with(where)) return true;
  }
  return false;
}

void ProgramRun::sendSignal(int signal) { kill(programPid_, signal); }

void ProgramRun::closeScreen() {
  // Forgetting the shared descriptor keeps the destructor from closing it again. A separate input
  // pipe stays open.
  if (inputFd_ == screenFd_) inputFd_ = -1;
  close(screenFd_);
  screenFd_ = -1;
}

int ProgramRun::waitForEnd(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  for (;;) {
    // WNOHANG returns at once while the process runs, so the loop can read the screen in between;
    // a program stuck on a full pipe would otherwise never end.
    pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) break;
    if (std::chrono::steady_clock::now() > deadline) {
      // The job is in a process group of its own and would outlive its shell, so it is killed
      // separately.
      if (programPid_ != pid_) kill(programPid_, SIGKILL);
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      ended_ = true;
      return -1;
    }
    readSome(1);
  }
  ended_ = true;
  // What the program wrote last is still on its way.
  while (screenFd_ >= 0) {
    // With a wait of 0 the loop stops as soon as nothing is ready, even if another holder of the
    // writing side keeps the end of the screen from coming.
    pollfd ready{screenFd_, POLLIN, 0};
    if (poll(&ready, 1, 0) <= 0 || !readSome(0)) break;
  }
  return status;
}

bool endedBySignal(int status, int signal) {
  // -1 is waitForEnd's mark for a run that took too long, not a wait status, so it is ruled out
  // before the macros.
  return status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == signal;
}

std::string describeStatus(int status) {
  if (status == -1) return "still running";
  // A raw status of 256 gives "exit code 1", and 9 gives "ended by signal 9".
  if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

}  // namespace gedconv::test
