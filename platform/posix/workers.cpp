/*
 * Runs copies of this program as child processes and gathers what each writes to its standard
 * output. A start spawns the child with a pipe as its output and adds it to the host's list; a
 * wait polls the pipes of the whole list, stores the bytes as they come, and hands back one worker
 * once its pipe has ended and its process has been waited for. The signal clean-up's list of
 * children is kept in step: a child enters it at the spawn and leaves it after its wait.
 */
#include "platform/workers.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/posix/signal_cleanup.h"

extern char** environ;

namespace gedconv {

namespace {

struct Running {
  int id;
  pid_t process;
  int output;  // the reading end of the worker's standard output
  std::string bytes;
  bool outputEnded = false;
};

std::string programPath() {
  // The program file itself, whatever name or folder it was started by.
  std::string path(4096, '\0');
  // readlink cuts a long path without an error and adds no terminator, so a result that fills the
  // buffer counts as a failure: 4095 bytes pass, 4096 do not.
  ssize_t size = readlink("/proc/self/exe", path.data(), path.size());
  if (size <= 0 || static_cast<size_t>(size) >= path.size()) {
    throw std::runtime_error("cannot find the program's own file");
  }
  path.resize(static_cast<size_t>(size));
  return path;
}

}  // namespace

struct Workers::Host {
  std::string program = programPath();
  std::vector<Running> running;
  int nextId = 0;
};

Workers::Workers() : host_(std::make_unique<Host>()) { installSignalCleanup(); }

// Every worker is told to end before the first wait, so they end side by side. Closing the reading
// ends also frees a worker that is blocked writing to a full pipe.
Workers::~Workers() {
  for (Running& worker : host_->running) {
    kill(worker.process, SIGTERM);
    close(worker.output);
  }
  for (Running& worker : host_->running) {
    while (waitpid(worker.process, nullptr, 0) < 0 && errno == EINTR) {
    }
    removeSignalChild(worker.process);
  }
}

int Workers::start(const std::vector<std::string>& args) {
  int ends[2];
  // Close-on-exec keeps these ends out of workers started later: a copy of the writing end held
  // elsewhere would keep this worker's output from ending. The duplicate made as standard output
  // below does stay open in the worker.
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe for a worker");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  std::vector<char*> argv;
  argv.push_back(host_->program.data());
  std::vector<std::string> copies(args);
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // The worker starts with this process's signal mask as it is outside the
  // held scope below, not with the signals held.
  sigset_t mask;
  pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setsigmask(&attributes, &mask);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  pid_t process = 0;
  int error = 0;
  {
    // The worker is known to the signal handler from its first instant.
    SignalsHeld held;
    error =
        posix_spawn(&process, host_->program.c_str(), &actions, &attributes, argv.data(), environ);
    // A worker that cannot be put on the signal list is killed and waited for here, and the error
    // set takes the common failure path below.
    if (error == 0 && !addSignalChild(process)) {
      kill(process, SIGKILL);
      waitpid(process, nullptr, 0);
      error = EAGAIN;
    }
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // With this process's own writing end still open, the pipe would not report its end when the
  // worker exits.
  close(ends[1]);
  if (error != 0) {
    close(ends[0]);
    throw std::runtime_error("cannot start a worker process");
  }
  int id = host_->nextId++;
  host_->running.push_back(Running{id, process, ends[0], {}, false});
  return id;
}

// Needs at least one running worker, since the poll has no time limit. Workers whose output ended
// in the same round are returned one per call, found by the scan before any new poll.
WorkerEnd Workers::waitForOne() {
  std::vector<Running>& running = host_->running;
  // A worker has ended when its output has: then it is waited for. Reading
  // as the output comes keeps a worker from waiting on a full pipe.
  for (;;) {
    for (size_t i = 0; i < running.size(); ++i) {
      if (!running[i].outputEnded) continue;
      Running worker = std::move(running[i]);
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
      close(worker.output);
      int status = 0;
      while (waitpid(worker.process, &status, 0) < 0 && errno == EINTR) {
      }
      removeSignalChild(worker.process);
      WorkerEnd end;
      end.id = worker.id;
      // A worker that exits with 3 gives 3; one ended by a signal gives -1.
      end.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      end.output = std::move(worker.bytes);
      return end;
    }
    std::vector<pollfd> waiting;
    for (const Running& worker : running) waiting.push_back(pollfd{worker.output, POLLIN, 0});
    if (poll(waiting.data(), waiting.size(), -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("cannot wait for the workers");
    }
    // Nothing is erased between building the poll list and this loop, so index i means the same
    // worker in both.
    for (size_t i = 0; i < waiting.size(); ++i) {
      if (waiting[i].revents == 0) continue;
      char buffer[4096];
      ssize_t got = read(running[i].output, buffer, sizeof buffer);
      if (got > 0) {
        running[i].bytes.append(buffer, static_cast<size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        running[i].outputEnded = true;
      }
    }
  }
}

int Workers::running() const { return static_cast<int>(host_->running.size()); }

bool workersCanStart() { return true; }

// Counts the processors this process may run on, so a process bound to 2 of 8 gets 2. The fallback
// may answer 0 for unknown, which becomes 1.
int processorCount() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    int count = CPU_COUNT(&set);
    if (count > 0) return count;
  }
  unsigned count = std::thread::hardware_concurrency();
  return count > 0 ? static_cast<int>(count) : 1;
}

}  // namespace gedconv
