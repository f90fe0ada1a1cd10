/*
 * Ends a run early by throwing RunEnd, and keeps track of what the run was doing at the time. Two
 * static views carry that state: the innermost phase now running, and the phase that an exception
 * ended. RunEnd copies the first when it is made, before unwinding brings the outer phases back;
 * Phase destructors fill the second, whatever the exception's type.
 */
#include "base/run_end.h"

#include <utility>

namespace gedconv {

namespace {
std::string_view& currentPhase() {
  static std::string_view phase;
  return phase;
}
std::string_view& phaseEndedByException() {
  static std::string_view phase;
  return phase;
}
}  // namespace

std::string_view failureText(Failure failure) {
  switch (failure) {
    case Failure::kFileNotFound:
      return "File not found";
    case Failure::kPathNotFound:
      return "Path not found";
    case Failure::kBadFileName:
      return "Bad file name";
    case Failure::kAccessError:
      return "Path/File access error";
    case Failure::kTooManyFiles:
      return "Too many files";
    case Failure::kDiskFull:
      return "Disk full";
    case Failure::kDeviceIoError:
      return "Device I/O error";
    case Failure::kInputPastEnd:
      return "Input past end of file";
    case Failure::kSubscriptOutOfRange:
      return "Subscript out of range";
    case Failure::kBadIndexValue:
      return "Bad index value";
    case Failure::kOverflow:
      return "Overflow";
    case Failure::kOutOfMemory:
      return "Out of memory";
  }
  // Reached only by a value that is none of the enumerators.
  return "Device I/O error";
}

RunEnd::RunEnd(Kind kind, Failure failure, std::string where, int exitCode)
    : kind_(kind),
      failure_(failure),
      where_(std::move(where)),
      phase_(currentPhase()),
      exitCode_(exitCode) {
  switch (kind_) {
    case Kind::kFatal:
      what_ = std::string(failureText(failure_));
      break;
    case Kind::kStop:
      what_ = "STOP";
      break;
    case Kind::kQuiet:
      what_ = "end of run";
      break;
  }
  if (!where_.empty()) what_ += " in " + where_;
}

RunEnd RunEnd::fatal(Failure failure, std::string where) {
  return RunEnd(Kind::kFatal, failure, std::move(where), 1);
}
RunEnd RunEnd::stop(std::string where) {
  // The failure is a filler here: the text of what() uses it only for kFatal.
  return RunEnd(Kind::kStop, Failure::kDeviceIoError, std::move(where), 1);
}
RunEnd RunEnd::quiet(int exitCode) {
  return RunEnd(Kind::kQuiet, Failure::kDeviceIoError, {}, exitCode);
}

const char* RunEnd::what() const noexcept { return what_.c_str(); }

void fail(Failure failure, std::string where) { throw RunEnd::fatal(failure, std::move(where)); }
void stopRun(std::string where) { throw RunEnd::stop(std::move(where)); }
void endRunQuietly(int exitCode) { throw RunEnd::quiet(exitCode); }

Phase::Phase(std::string_view what)
    : previous_(std::exchange(currentPhase(), what)),
      exceptionsAtStart_(std::uncaught_exceptions()) {
  // A new phase drops a name left over from an earlier exception.
  phaseEndedByException() = {};
}

Phase::~Phase() {
  // Compared with the count at the start, so that a phase begun during unwinding (1 then, 1 now)
  // does not pass for one ended by an exception. Inner phases are destroyed first, so the empty
  // check keeps the innermost name.
  if (std::uncaught_exceptions() > exceptionsAtStart_ && phaseEndedByException().empty()) {
    phaseEndedByException() = currentPhase();
  }
  currentPhase() = previous_;
}

std::string_view Phase::current() { return currentPhase(); }
std::string_view Phase::takeEndedByException() {
  return std::exchange(phaseEndedByException(), {});
}

}  // namespace gedconv
