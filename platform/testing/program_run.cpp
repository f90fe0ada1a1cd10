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
#include <stdexcept>
#include <thread>
#include <vector>

namespace gedconv::test {

namespace {

// In the child before exec: the signals as a shell would leave them, so
// that the program's own handling is what the test sees; and no core dump,
// which a signal such as SIGQUIT would leave in the scratch folder.
void resetSignals() {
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
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  return argv;
}

[[noreturn]] void execProgram(const std::vector<char*>& argv, const std::string& folder) {
  if (chdir(folder.c_str()) != 0) _exit(126);
  resetSignals();
  execvp(argv[0], argv.data());
  _exit(127);
}

}  // namespace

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
    setsid();
    ioctl(terminal, TIOCSCTTY, 0);
    dup2(terminal, STDIN_FILENO);
    dup2(terminal, STDOUT_FILENO);
    if (terminal > STDERR_FILENO) close(terminal);
    execProgram(argv, folder);
  }
  ProgramRun run;
  run.pid_ = pid;
  run.screenFd_ = master;
  run.inputFd_ = master;
  run.terminalFd_ = terminal;
  run.modeAtStart_ = modeAtStart;
  return run;
}

ProgramRun ProgramRun::onPipe(const std::vector<std::string>& command, const std::string& folder,
                              const std::string& answers, long long fileSizeLimit) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("no pipe");
  fcntl(fds[0], F_SETPIPE_SZ, 4096);
  const std::vector<char*> argv = argvOf(command);
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("no process");
  if (pid == 0) {
    close(fds[0]);
    int input = open(answers.c_str(), O_RDONLY);
    if (input < 0) _exit(125);
    dup2(input, STDIN_FILENO);
    dup2(fds[1], STDOUT_FILENO);
    close(input);
    close(fds[1]);
    if (fileSizeLimit >= 0) {
      const auto bytes = static_cast<rlim_t>(fileSizeLimit);
      const rlimit limit{bytes, bytes};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(124);
    }
    execProgram(argv, folder);
  }
  close(fds[1]);
  ProgramRun run;
  run.pid_ = pid;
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
    close(input[1]);
    close(screen[0]);
    dup2(input[0], STDIN_FILENO);
    dup2(screen[1], STDOUT_FILENO);
    close(input[0]);
    close(screen[1]);
    execProgram(argv, folder);
  }
  close(input[0]);
  close(screen[1]);
  ProgramRun run;
  run.pid_ = pid;
  run.screenFd_ = screen[0];
  run.inputFd_ = input[1];
  return run;
}

ProgramRun::ProgramRun(ProgramRun&& other) noexcept
    : pid_(other.pid_),
      screenFd_(other.screenFd_),
      terminalFd_(other.terminalFd_),
      inputFd_(other.inputFd_),
      ended_(other.ended_),
      screen_(std::move(other.screen_)) {
  other.pid_ = -1;
  other.screenFd_ = -1;
  other.terminalFd_ = -1;
  other.inputFd_ = -1;
}

ProgramRun::~ProgramRun() {
  if (pid_ > 0 && !ended_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (screenFd_ >= 0) close(screenFd_);
  if (terminalFd_ >= 0) close(terminalFd_);
  if (inputFd_ >= 0 && inputFd_ != screenFd_) close(inputFd_);
}

bool ProgramRun::readSome(int waitMs) {
  if (screenFd_ < 0) return false;
  pollfd ready{screenFd_, POLLIN, 0};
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

bool ProgramRun::inKeyMode() const { return (mode().c_lflag & ICANON) == 0; }

bool ProgramRun::writesIn(const std::string& folder) const {
  const std::string descriptors = "/proc/" + std::to_string(pid_) + "/fdinfo";
  std::error_code error;
  const std::string where = std::filesystem::canonical(folder, error).string() + "/";
  for (const auto& entry : std::filesystem::directory_iterator(descriptors, error)) {
    const std::string fd = entry.path().filename().string();
    std::ifstream info(entry.path());
    std::string key;
    std::string flags;
    while (info >> key && key != "flags:") {
    }
    if (!(info >> flags)) continue;
    if ((std::stoul(flags, nullptr, 8) & O_ACCMODE) == O_RDONLY) continue;
    const std::filesystem::path target =
        std::filesystem::read_symlink("/proc/" + std::to_string(pid_) + "/fd/" + fd, error);
    if (!error && target.string().starts_with(where)) return true;
  }
  return false;
}

void ProgramRun::sendSignal(int signal) { kill(pid_, signal); }

void ProgramRun::closeScreen() {
  if (inputFd_ == screenFd_) inputFd_ = -1;
  close(screenFd_);
  screenFd_ = -1;
}

int ProgramRun::waitForEnd(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  for (;;) {
    pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) break;
    if (std::chrono::steady_clock::now() > deadline) {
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
    pollfd ready{screenFd_, POLLIN, 0};
    if (poll(&ready, 1, 0) <= 0 || !readSome(0)) break;
  }
  return status;
}

bool endedBySignal(int status, int signal) {
  return status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == signal;
}

std::string describeStatus(int status) {
  if (status == -1) return "still running";
  if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

}  // namespace gedconv::test
