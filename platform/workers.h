// This program started again as worker processes, each with arguments of its
// own, its standard output read back when it ends; and the number of cores
// that workers can run on.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace gedconv {

// How a worker ended.
struct WorkerEnd {
  int id = 0;          // what start() returned
  int exitCode = -1;   // -1 when it did not exit by itself (a signal, a crash)
  std::string output;  // its standard output, whole
};

// The running workers. While any runs, a signal or console event that ends
// this process ends them first and waits for them (signal_cleanup.h), so
// that none outlives it; a worker's standard input is empty and its
// standard error this process's.
class Workers {
 public:
  Workers();
  ~Workers();  // ends the workers still running and waits for them
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  // Starts this program with `args` (after the program name). Returns the
  // worker's id. Throws std::runtime_error when it cannot be started.
  int start(const std::vector<std::string>& args);
  // Waits until one of the running workers ends. Requires running() > 0.
  WorkerEnd waitForOne();
  int running() const;

  struct Host;

 private:
  std::unique_ptr<Host> host_;
};

// False where this host starts no processes (the web edition): the work is
// then done in this process.
bool workersCanStart();

// The cores this process may run on (at least 1).
int processorCount();

}  // namespace gedconv
