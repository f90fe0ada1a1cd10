/*
 * Turns the parents found by the entry walk into one family link, or a screen message when no
 * marriage matches.
 */
#include "cardconv/parent_link.h"

#include "cardconv/parent_entries.h"

namespace gedconv {

void writeParentLink(CardRun& run, int64_t n, const LinkArea& area) {
  const Parents parents = walkParentEntries(run, n, area, ParentWalk::kIndividualPass);
  // One parent is enough to go on: father 2 alone looks up the pair (2, 0), not (2, 3).
  if (parents.father == 0 && parents.mother == 0) return;

  int m = run.tables.findMarriage(parents.father, parents.mother, run.tables.nextMarriage());
  if (m != 0) {
    run.writer.pointerLine(1, "FAMC", GedcomWriter::familyId(m));
    return;
  }
  run.dialogue.showMessage("DID NOT FIND MARRIAGE WITH PARENTS", parents.father, kZoneStep,
                           parents.mother);
  run.dialogue.pauseSeconds(3);
}

}  // namespace gedconv
