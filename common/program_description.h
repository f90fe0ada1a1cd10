// What sets one converter apart from the others, in one table that the
// shared code reads: its command, the name of the program whose files it
// reads, what its help says it reads, its banner, the wording of the
// questions that differ, and the run itself. Each converter's folder holds
// its own; the shared code names none of them.
#pragma once

#include <span>
#include <string_view>

#include "platform/console.h"
#include "platform/file_system.h"

namespace gedconv {

// One step of a banner: a line to show, or (`pause` above 0) a pause of that
// many seconds, which a key press ends early.
struct BannerStep {
  std::string_view line;
  int pause = 0;
};

constexpr BannerStep pauseFor(int seconds) { return {{}, seconds}; }

// The question for the name of the GEDCOM file: the empty lines shown before
// it, then its first line and the prompt the name is typed after.
struct GedcomQuestion {
  int emptyLinesBefore;
  std::string_view line;
  std::string_view prompt;
};

struct ProgramDescription {
  // The command as typed; --help and --version call the program so.
  std::string_view command;
  // The program whose files it reads, as its users call it ("Stirpex"): the
  // web page's choice of the converter, and the page's sentences about it.
  std::string_view name;
  // What it converts, for --help, to be followed by " into a GEDCOM file":
  // "the card file (.CRD) of ..."; lines within it end in LF.
  std::string_view converts;
  // The banner, shown step by step after the screen is cleared.
  std::span<const BannerStep> banner;
  // The card file question: a one-character answer names a drive, and a
  // colon is added to it.
  bool cardFileLetterIsDrive = false;
  // The question for the drive that holds the files of a set.
  std::string_view drivePrompt = {};
  GedcomQuestion gedcomQuestion;
  // The whole conversion on `console` and `fileSystem`, both used only
  // during the call; returns the exit code.
  int (*run)(Console& console, FileSystem& fileSystem);
};

}  // namespace gedconv
