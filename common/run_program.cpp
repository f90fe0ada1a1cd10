#include "common/run_program.h"

#include <string>

#include "platform/run_end.h"

namespace gedconv {

int runProgram(Dialogue& dialogue, const std::function<int()>& flow) {
  try {
    return flow();
  } catch (const RunEnd& end) {
    if (end.kind() == RunEnd::Kind::kQuiet) return end.exitCode();
    // The thrower's own words first, else the phase it was thrown in: that
    // phase has already ended while the exception travelled here.
    std::string where = end.where().empty() ? end.phase() : end.where();
    if (where.empty()) where = "running the program";
    std::string text = end.kind() == RunEnd::Kind::kStop
                           ? std::string("STOP")
                           : std::string(failureText(end.failure()));
    text += " in " + where;
    try {
      dialogue.showReport(text);
    } catch (const RunEnd&) {
      // The screen or the keyboard failed while reporting; the exit code
      // still tells the failure.
    }
    return end.exitCode();
  }
}

}  // namespace gedconv
