/*
 * Carries a job to a worker process as command line arguments, and its result back as lines of a
 * key, a blank and a value. workerArguments and jobOfWorkerArguments must agree on the order and
 * number of arguments, resultText and resultOfWorker on the keys. A result counts only when its
 * status line arrived whole and the exit code agrees with it; otherwise a failure takes its place
 * that tells how the worker ended.
 */
#include "gedconv/rescue_worker.h"

#include <charconv>

namespace gedconv {

namespace {

// One line of text: line ends become blanks, and the text is cut at the limit.
std::string oneLine(std::string_view text) {
  std::string line(text.substr(0, kResultTextLimit));
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return line;
}

std::optional<int> numberOf(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so the end is checked too: "12x"
  // gives nullopt, as do an empty text and a number too large for an int.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::vector<std::string> workerArguments(const RescueJob& job) {
  return {std::string(kWorkerArgument),
          std::string(formatName(sourceFormatOf(job.format))),
          job.source,
          job.gedcom,
          job.modern,
          job.codePage};
}

std::optional<RescueJob> jobOfWorkerArguments(const std::vector<std::string>& args) {
  // workerArguments gives six; kWorkerArgument has been taken off by now.
  if (args.size() != 5) return std::nullopt;
  const std::optional<RescueFormat> format = rescueFormatNamed(args[0]);
  if (!format) return std::nullopt;
  RescueJob job;
  job.format = *format;
  job.source = args[1];
  job.gedcom = args[2];
  job.modern = args[3];
  job.codePage = args[4];
  return job;
}

std::string resultText(const JobResult& result) {
  std::string text = result.rescued ? "rescued\n" : "failed\n";
  if (!result.message.empty()) text += "message " + oneLine(result.message) + "\n";
  if (result.persons) text += "persons " + std::to_string(*result.persons) + "\n";
  if (result.families) text += "families " + std::to_string(*result.families) + "\n";
  for (const std::string& problem : result.problems) text += "problem " + oneLine(problem) + "\n";
  return text;
}

JobResult resultOfWorker(int exitCode, std::string_view output) {
  JobResult result;
  bool read = false;
  while (!output.empty()) {
    size_t end = output.find('\n');
    if (end == std::string_view::npos) break;  // a line cut short: the worker did not finish
    std::string_view line = output.substr(0, end);
    output.remove_prefix(end + 1);
    size_t blank = line.find(' ');
    // "rescued" has no blank, so the whole line is the key. "message STOP in reading" is split at
    // the first blank only and the value keeps the others.
    std::string_view key = line.substr(0, blank);
    std::string_view value = blank == std::string_view::npos ? "" : line.substr(blank + 1);
    if (key == "rescued" || key == "failed") {
      result.rescued = key == "rescued";
      read = true;
    } else if (key == "message") {
      result.message = value;
    } else if (key == "persons") {
      result.persons = numberOf(value);
    } else if (key == "families") {
      result.families = numberOf(value);
    } else if (key == "problem") {
      result.problems.emplace_back(value);
    }
  }
  // Rescued goes with exit code 0 and failed with 1. On a mismatch everything read is dropped,
  // counts and problems included.
  if (!read || exitCode != (result.rescued ? 0 : 1)) {
    JobResult broken;
    broken.message = exitCode < 0 ? "the conversion was ended from outside, or crashed"
                                  : "the conversion ended with exit code " +
                                        std::to_string(exitCode) + " and no result";
    return broken;
  }
  return result;
}

}  // namespace gedconv
