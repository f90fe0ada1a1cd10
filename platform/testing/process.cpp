/*
 * Runs a child by fork and exec with its standard streams tied to scratch files, which are read
 * back once it has ended. With files in place of pipes, nothing has to be fed or drained while the
 * child runs.
 */
#include "platform/testing/process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <stdexcept>

#include "platform/testing/file_bytes.h"
#include "platform/testing/scratch_folder.h"

namespace gedconv::test {

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
  std::optional<std::string> bytes = fileBytes(path);
  if (!bytes) throw std::runtime_error("cannot read " + path.string());
  return *bytes;
}

}  // namespace

ProcessResult runProcess(const std::vector<std::string>& command, const fs::path& folder,
                         std::string_view input) {
  // The child's standard streams are files in a folder of their own, so the
  // run's folder holds only what the program itself writes.
  ScratchFolder streams;
  fs::path in = streams.write("stdin", input);
  fs::path out = streams.path() / "stdout";
  fs::path err = streams.path() / "stderr";

  std::vector<char*> args;
  // The pointers lead into the strings of `command`, which stay alive throughout the call.
  for (const std::string& arg : command) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    int inFd = open(in.c_str(), O_RDONLY);
    int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The streams are opened before chdir, so their paths need not be absolute; a relative program
    // path, however, is looked up from `folder`. _exit skips the exit handlers and buffered output
    // copied from the parent.
    if (inFd < 0 || outFd < 0 || errFd < 0 || chdir(folder.c_str()) != 0) _exit(126);
    dup2(inFd, 0);
    dup2(outFd, 1);
    dup2(errFd, 2);
    execvp(args[0], args.data());
    // Reached only when execvp fails; the caller sees exit code 127, not an exception.
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  ProcessResult result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = readFile(out);
  result.err = readFile(err);
  return result;
}

}  // namespace gedconv::test
