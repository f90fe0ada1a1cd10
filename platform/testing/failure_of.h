// For tests: how an action ended the run, as the fatal report's message.
#pragma once

#include <string>

#include "platform/run_end.h"

namespace gedconv::testing {

// The message text of the fatal report that `action` ends the run with;
// "no failure" when it completes, "not fatal" for another kind of end.
template <typename Action>
std::string failureOf(Action&& action) {
  try {
    action();
  } catch (const RunEnd& end) {
    if (end.kind() != RunEnd::Kind::kFatal) return "not fatal";
    return std::string(failureText(end.failure()));
  }
  return "no failure";
}

}  // namespace gedconv::testing
