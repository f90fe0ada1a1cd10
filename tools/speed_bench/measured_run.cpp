/*
 * Starts peak_run as a child process, waits for it and reads back the line it leaves in a result
 * file; a set of such times is then reduced to its median.
 */
#include "tools/speed_bench/measured_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace gedconv {

MeasuredRun measuredRun(const std::filesystem::path& folder, const std::vector<std::string>& argv,
                        const std::filesystem::path& input) {
  const std::filesystem::path result = folder / "RUN.RESULT";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in the order they are added: `input` is opened before the change of folder, so
  // a relative path counts from the caller's folder.
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  std::vector<std::string> all = {PEAK_RUN_PATH, result.string()};
  all.insert(all.end(), argv.begin(), argv.end());
  std::vector<char*> args;
  for (const std::string& arg : all) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  MeasuredRun run;
  pid_t child = 0;
  if (posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ) == 0) {
    int status = 0;
    waitpid(child, &status, 0);
    std::ifstream in(result);
    if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
          in >> run.seconds >> run.peakKiB >> run.exitCode)) {
      // Clears what was already read from an incomplete line, so that the exit code is -1 again.
      run = MeasuredRun{};
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

// `values` must not be empty. An even count averages the two middle values: 4, 1, 3, 2 gives 2.5.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace gedconv
