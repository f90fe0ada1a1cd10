/*
 * Turns the counters of a Summary into the text printed at the end of a run. The counts come
 * first, in a column aligned at the right, and are left out in a quiet run; the problems follow
 * whenever one was counted, quiet or not.
 */
#include "gedmodern/summary.h"

#include <algorithm>
#include <string_view>

namespace gedconv {

namespace {

// The column after which the numbers end, so that they line up.
constexpr size_t kNumberEnd = 48;

void addCount(std::string& text, std::string_view label, int count) {
  std::string line = "  ";
  line += label;
  line += ':';
  std::string number = std::to_string(count);
  // "  individuals:" has 14 characters and "5045" has 4, so 48 - 18 = 30 blanks bring the line to
  // 48. The cap at 47 leaves at least one blank in a longer line and keeps the unsigned
  // subtraction from wrapping.
  line.append(kNumberEnd - std::min(kNumberEnd - 1, line.size() + number.size()), ' ');
  line += number;
  text += line;
  text += '\n';
}

void addProblem(std::string& text, std::string_view label, const Problem& problem) {
  // With a count of 0, firstLine names no line.
  if (problem.count == 0) return;
  text += "  ";
  text += label;
  text += ": ";
  text += std::to_string(problem.count);
  text += ", the first in line ";
  text += std::to_string(problem.firstLine);
  text += '\n';
}

}  // namespace

// Decides whether the heading is printed, so a new kind of problem must be added both here and in
// summaryText.
bool Summary::hasProblems() const {
  return duplicateIds.count + missingRecords.count + childTwice.count + idZero.count > 0;
}

std::string summaryText(const Summary& summary, bool quiet) {
  std::string text;
  if (!quiet) {
    addCount(text, "individuals", summary.individuals);
    addCount(text, "families", summary.families);
    addCount(text, "child links", summary.childLinks);
    addCount(text, "notes joined", summary.notesJoined);
    addCount(text, "  of them after a piece of 78 bytes", summary.notesJoinedAtFullWidth);
    addCount(text, "dates rewritten", summary.datesRewritten);
    addCount(text, "dates kept as phrases", summary.datesAsPhrases);
    addCount(text, "places rewritten", summary.placesRewritten);
    addCount(text, "texts kept from reading as pointers", summary.textsGuarded);
    addCount(text, "control bytes replaced", summary.controlBytes);
    addCount(text, "sexes not given, written as U", summary.sexesUnknown);
  }
  if (summary.hasProblems()) {
    text += "Problems that readers of the file will trip on:\n";
    addProblem(text, "records whose id an earlier record has", summary.duplicateIds);
    addProblem(text, "links to records that are not in the file", summary.missingRecords);
    addProblem(text, "persons linked twice as a child of one family", summary.childTwice);
    addProblem(text, "records with the id 0", summary.idZero);
  }
  return text;
}

}  // namespace gedconv
