#include "common/run_program.h"

#include <new>
#include <string>

#include "base/run_end.h"

namespace gedconv {

namespace {

// Shows the report; a screen or keyboard that fails meanwhile, or memory
// that is still short, leaves the exit code to tell the failure.
void showReportIfPossible(Dialogue& dialogue, const std::string& text) {
  try {
    dialogue.showReport(text);
  } catch (const RunEnd&) {
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace

int endOfRun(Dialogue& dialogue, const std::exception_ptr& ended) {
  const std::string_view endedPhase = Phase::takeEndedByException();
  try {
    std::rethrow_exception(ended);
  } catch (const std::bad_alloc&) {
    // Everything the run held is freed by now, which leaves room for the
    // report; the phase is the one the shortage ended.
    try {
      std::string where(endedPhase);
      if (where.empty()) where = "running the program";
      showReportIfPossible(dialogue,
                           std::string(failureText(Failure::kOutOfMemory)) + " in " + where);
    } catch (const std::bad_alloc&) {
    }
    return 1;
  } catch (const RunEnd& end) {
    if (end.kind() == RunEnd::Kind::kQuiet) return end.exitCode();
    // The thrower's own words first, else the phase it was thrown in: that
    // phase has already ended while the exception travelled here.
    std::string where = end.where().empty() ? end.phase() : end.where();
    if (where.empty()) where = "running the program";
    std::string text = end.kind() == RunEnd::Kind::kStop ? std::string("STOP")
                                                         : std::string(failureText(end.failure()));
    text += " in " + where;
    showReportIfPossible(dialogue, text);
    return end.exitCode();
  }
}

}  // namespace gedconv
