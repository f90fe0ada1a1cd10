#include "cardconv/parent_link.h"

#include <string>

#include "cardconv/card_layout.h"
#include "platform/run_end.h"

namespace gedconv {

namespace cl = card_layout;

void writeParentLink(CardRun& run, int64_t n, const LinkArea& area) {
  CardFile& cards = run.cards;
  Dialogue& screen = run.dialogue;
  int16_t father = 0;
  int16_t mother = 0;
  for (int k = 1; k <= area.parentCount; ++k) {
    int entry = area.parentEntry(k);
    int16_t parent = cards.number(n, entry + cl::kEntryNumber);
    uint8_t type = cards.byte(n, entry + cl::kEntryType);
    if (run.variant.showsParentType) {
      screen.showMessage("PARENT=", parent, "TYPE OF PARENT=",
                         std::string(1, static_cast<char>(type)));
    } else {
      screen.showMessage("PARENT=", parent);
    }
    if (type != 0) {
      screen.showMessage("IGNOR THIS PARENT");
      continue;
    }
    CardFlag flag = readCardFlag(cards.byte(parent, cl::kCardFlag));
    if (flag.kind != CardKind::kStart) {
      screen.showMessage(flag.kind == CardKind::kDeleted ? "PARENT CARD IS DELETED"
                                                         : "PARENT IS NOT A START OF A CARD LINK");
      if (run.variant.stopsOnBadParent) stopRun({});
      screen.pauseSeconds(1);
      return;
    }
    if (flag.sex == cl::kSexMale) father = parent;
    if (flag.sex == cl::kSexFemale) mother = parent;
  }
  if (father == 0 && mother == 0) return;

  int m = run.tables.findMarriage(father, mother, run.tables.nextMarriage());
  if (m != 0) {
    run.writer.pointerLine(1, "FAMC", GedcomWriter::familyId(m));
    return;
  }
  screen.showMessage("DID NOT FIND MARRIAGE WITH PARENTS", father, kZoneStep, mother);
  screen.pauseSeconds(3);
}

}  // namespace gedconv
