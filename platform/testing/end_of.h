// For tests: how an action ended the run.
#pragma once

#include <string>

#include "base/run_end.h"

namespace gedconv::test {

// "completed" when `action` returns; else the message of the fatal report
// that ends the run ("Disk full"), "STOP", or "quiet <exit code>".
template <typename Action>
std::string endOf(Action&& action) {
  try {
    action();
  } catch (const RunEnd& end) {
    switch (end.kind()) {
      case RunEnd::Kind::kFatal:
        return std::string(failureText(end.failure()));
      case RunEnd::Kind::kStop:
        return "STOP";
      case RunEnd::Kind::kQuiet:
        return "quiet " + std::to_string(end.exitCode());
    }
  }
  return "completed";
}

}  // namespace gedconv::test
