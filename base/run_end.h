// How a run ends early: one exception type, thrown anywhere, caught once by
// the program's entry (common/run_program.h), which shows the report.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace gedconv {

// The failures a fatal report can name. Each has one fixed message text.
enum class Failure {
  kFileNotFound,         // "File not found"
  kPathNotFound,         // "Path not found"
  kBadFileName,          // "Bad file name"
  kAccessError,          // "Path/File access error"
  kTooManyFiles,         // "Too many files"
  kDiskFull,             // "Disk full"
  kDeviceIoError,        // "Device I/O error"
  kInputPastEnd,         // "Input past end of file"
  kSubscriptOutOfRange,  // "Subscript out of range"
  kBadIndexValue,        // "Bad index value"
  kOverflow,             // "Overflow"
  kOutOfMemory,          // "Out of memory"
};

// The message text of a failure, exactly as the fatal report shows it.
std::string_view failureText(Failure failure);

// Thrown to end a run before its normal end. Destructors run on the way out
// (so an unfinished output file removes itself); the catcher shows the report.
class RunEnd : public std::exception {
 public:
  enum class Kind {
    kFatal,  // the fatal report: message " in " where; exit code 1
    kStop,   // the stop report: "STOP in " where; exit code 1
    kQuiet,  // no report (the "N" answer, or a message already shown)
  };

  static RunEnd fatal(Failure failure, std::string where);
  static RunEnd stop(std::string where);
  static RunEnd quiet(int exitCode);

  Kind kind() const { return kind_; }
  Failure failure() const { return failure_; }
  // Where the run stopped; empty when the thrower did not know (the report
  // then names the current phase, see Phase).
  const std::string& where() const { return where_; }
  // The Phase that was running when the run end was made; the report uses
  // it when where() is empty, as the phase has ended by the time it is caught.
  const std::string& phase() const { return phase_; }
  int exitCode() const { return exitCode_; }
  const char* what() const noexcept override;

 private:
  RunEnd(Kind kind, Failure failure, std::string where, int exitCode);
  Kind kind_;
  Failure failure_;
  std::string where_;
  std::string phase_;
  int exitCode_;
  std::string what_;
};

// Ends the run with the fatal report of `failure`. Never returns.
[[noreturn]] void fail(Failure failure, std::string where = {});
// Ends the run with the stop report. Never returns.
[[noreturn]] void stopRun(std::string where);
// Ends the run with no report and the given exit code. Never returns.
[[noreturn]] void endRunQuietly(int exitCode);

// Names what the run is doing ("reading the cards"), for reports whose
// thrower did not say where. Scoped: the previous phase comes back at the
// end of the scope. Single-threaded, like the programs. The name is not
// copied (so a phase costs no memory): it must outlive the phase, as the
// constant names of the phases do.
class Phase {
 public:
  explicit Phase(std::string_view what);
  ~Phase();
  Phase(const Phase&) = delete;
  Phase& operator=(const Phase&) = delete;

  // The innermost phase now running; empty outside any phase.
  static std::string_view current();
  // The innermost phase that an exception (of any type) ended since the
  // last phase began, or since the last call; empty when none did. For the
  // report of an exception that, unlike RunEnd, does not note its phase
  // where it is thrown.
  static std::string_view takeEndedByException();

 private:
  std::string_view previous_;
  int exceptionsAtStart_;
};

}  // namespace gedconv
