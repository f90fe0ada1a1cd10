// A rescue job run in a worker process of its own: the arguments that start
// it, the worker's side, and its result as the worker prints it on standard
// output and the rescue reads it back.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gedconv/rescue_job.h"

namespace gedconv {

// The first argument that makes gedconv a worker.
inline constexpr std::string_view kWorkerArgument = "--rescue-worker";

// The arguments after the program name that run `job` in a worker.
std::vector<std::string> workerArguments(const RescueJob& job);

// The job that the arguments after kWorkerArgument describe; nullopt when
// they describe none.
std::optional<RescueJob> jobOfWorkerArguments(const std::vector<std::string>& args);

// The result as the worker prints it: a line per field, each text on one
// line and at most kResultTextLimit bytes.
std::string resultText(const JobResult& result);
inline constexpr size_t kResultTextLimit = 1000;

// Reads resultText back; a worker that printed nothing readable (it was
// killed, or crashed) gives a result that says how it ended.
JobResult resultOfWorker(int exitCode, std::string_view output);

}  // namespace gedconv
