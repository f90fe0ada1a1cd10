/*
 * Writes the family part of the GEDCOM output by walking the marriage tables from marriage 1 to
 * the end mark, a pair of zeros. The partners and the marriage event come from the tables.
 * Children need two sources: a parent's card gives their order, and the tables tell which of them
 * belong to the marriage at hand. The tables must therefore be filled before this phase starts.
 */
#include "cardconv/family_records.h"

#include "base/run_end.h"
#include "cardconv/card_layout.h"
#include "common/text.h"

namespace gedconv {

namespace cl = card_layout;

namespace {

void writeMarriageEvent(CardRun& run, int m) {
  std::string_view date = trimmed(run.tables.marriageDate(m));
  std::string_view place = trimmed(run.tables.marriagePlace(m));
  if (date.empty() && place.empty()) return;
  run.writer.valueLine(1, "MARR", "");
  if (!date.empty()) run.writer.valueLine(2, "DATE", date);
  if (!place.empty()) run.writer.valueLine(2, "PLAC", place);
}

void writeChildren(CardRun& run, int m, int16_t childSourceCard) {
  CardFile& cards = run.cards;
  Dialogue& screen = run.dialogue;
  // Both notices may stand for one card; the card's entries are used anyway.
  int flag = cards.byte(childSourceCard, cl::kCardFlag) % cl::kFlagModulus;
  // Taking the deleted part off first leaves the continuation part to be tested by itself; a flag
  // of 24 brings both notices.
  if (flag >= cl::kFlagDeleted) {
    flag -= cl::kFlagDeleted;
    screen.showMessage("THIS CARD IS DELETED");
  }
  if (flag >= cl::kFlagContinuation) screen.showMessage("THIS IS NOT A START OF A CARD LINK");

  LinkArea area = readLinkArea(run, childSourceCard);
  if (area.childCount < 1) {
    screen.beep();
    screen.showMessage("THIS PERSON'S PARENT HAD NO KIDS!");
    screen.pauseSeconds(4);
    if (run.variant.stopsOnParentWithoutChildren) stopRun({});
    return;
  }
  for (int k = 1; k <= area.childCount; ++k) {
    int16_t childNumber = cards.number(childSourceCard, area.childEntry(k) + cl::kEntryNumber);
    if (childNumber == 0) {
      screen.showMessage("PROBLEM - CHILD NUMBER IS 0");
      screen.pauseSeconds(5);
      continue;
    }
    // A card lists the children of all marriages of that person, so those of other marriages are
    // passed over. A number listed twice is written twice.
    if (run.tables.hasChild(m, childNumber)) {
      run.writer.pointerLine(1, "CHIL", GedcomWriter::individualId(childNumber));
    }
  }
}

}  // namespace

void writeFamilies(CardRun& run) {
  Dialogue& screen = run.dialogue;
  const MarriageTables& tables = run.tables;
  screen.lineEnd();
  screen.showMessage("WRITING MARRIAGE INFORMATION");
  screen.lineEnd();
  // The end mark always lies inside the tables, so the loop ends there at
  // the latest.
  for (int m = 1;; ++m) {
    screen.showMessage(m);
    int16_t husband = tables.marriageHusband(m);
    int16_t wife = tables.marriageWife(m);
    if (husband == 0 && wife == 0) return;

    run.writer.recordLine(GedcomWriter::familyId(m), "FAM");
    if (husband > 0) run.writer.pointerLine(1, "HUSB", GedcomWriter::individualId(husband));
    if (wife > 0) run.writer.pointerLine(1, "WIFE", GedcomWriter::individualId(wife));
    writeMarriageEvent(run, m);
    // Without a recorded child the card is not read at all, which keeps childless couples from
    // setting off the warning in writeChildren.
    if (tables.marriageChildren(m, 1) == 0) continue;
    writeChildren(run, m, husband > 0 ? husband : wife);
  }
}

}  // namespace gedconv
