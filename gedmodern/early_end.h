// How gedmodern ends a run early: with the suite's one RunEnd
// (base/run_end.h), a quiet one whose message waits here until the run's
// one catcher (runGedmodern) writes it to standard error.
#pragma once

#include <string>

namespace gedconv {

// What a run that ended early has to say.
struct EndMessage {
  int line = 0;      // the input line it is about; 0 for none
  std::string text;  // without the program's name
};

// Ends the run with `exitCode` and the message `text`, about input line
// `line` (0: about no line). Never returns.
[[noreturn]] void endGedmodern(int exitCode, std::string text, int line = 0);

// The message of the last endGedmodern, taken once: a second call gives an
// empty message.
EndMessage takeEndMessage();

}  // namespace gedconv
