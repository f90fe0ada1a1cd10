// What gedmodern tells about a file it converted: what the file holds, what
// was rewritten, and the problems that a reader of the file will trip on.
#pragma once

#include <string>

namespace gedconv {

// A kind of problem: how often it occurs and the input line of the first.
struct Problem {
  int count = 0;
  int firstLine = 0;
  void add(int line) {
    if (count++ == 0) firstLine = line;
  }
};

struct Summary {
  int individuals = 0;
  int families = 0;
  int childLinks = 0;
  int notesJoined = 0;  // notes made of more than one NOTE piece
  // Notes where a piece followed one of the full width (note_lines.h): the
  // text was joined there, though a line may have ended there.
  int notesJoinedAtFullWidth = 0;
  int datesRewritten = 0;
  int datesAsPhrases = 0;
  int placesRewritten = 0;  // empty parts left out, blanks after commas
  int textsGuarded = 0;     // values given a word joiner (pointer_guard.h)
  int sexesUnknown = 0;     // empty SEX values written as U
  int controlBytes = 0;

  Problem duplicateIds;    // a record id that an earlier record has
  Problem missingRecords;  // a pointer to an id that no record has
  Problem childTwice;      // a CHIL line that its family already has
  Problem idZero;          // a record whose id has the number 0

  bool hasProblems() const;
};

// The summary's lines, each ending with a line end: the counts (left out
// when `quiet`), then, when there are any, the problems with their counts
// and first lines.
std::string summaryText(const Summary& summary, bool quiet);

}  // namespace gedconv
