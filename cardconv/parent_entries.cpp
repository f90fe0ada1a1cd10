#include "cardconv/parent_entries.h"

#include <string_view>

#include "cardconv/card_layout.h"
#include "platform/run_end.h"

namespace gedconv {

namespace cl = card_layout;

std::optional<Parents> walkParentEntries(CardRun& run, int64_t n, const LinkArea& area,
                                         ParentWalk pass) {
  CardFile& cards = run.cards;
  Dialogue& screen = run.dialogue;
  Parents parents;
  for (int k = 1; k <= area.parentCount; ++k) {
    int entry = area.parentEntry(k);
    int16_t parent = cards.number(n, entry + cl::kEntryNumber);
    uint8_t type = cards.byte(n, entry + cl::kEntryType);
    if (pass == ParentWalk::kIndividualPass) {
      if (run.variant.showsParentType) {
        // The type is shown as the raw byte it is.
        const auto typeByte = static_cast<char>(type);
        screen.showMessage("PARENT=", parent, "TYPE OF PARENT=", std::string_view(&typeByte, 1));
      } else {
        screen.showMessage("PARENT=", parent);
      }
    }
    if (type != 0) {
      screen.showMessage("IGNOR THIS PARENT");
      continue;
    }

    CardFlag flag = readCardFlag(cards.byte(parent, cl::kCardFlag));
    if (flag.kind != CardKind::kStart) {
      std::string_view message = flag.kind == CardKind::kDeleted
                                     ? "PARENT CARD IS DELETED"
                                     : "PARENT IS NOT A START OF A CARD LINK";
      if (run.variant.stopsOnBadParent) {
        screen.showMessage(message);
        stopRun({});
      }
      if (pass == ParentWalk::kReadingPass) {
        screen.showMessage(message, "  xpz=", cards.cardPos(parent));
      } else {
        screen.showMessage(message);
      }
      screen.pauseSeconds(1);
      return std::nullopt;
    }

    if (flag.sex == cl::kSexMale) {
      parents.father = parent;
    } else if (flag.sex == cl::kSexFemale) {
      parents.mother = parent;
    }
    if (pass == ParentWalk::kReadingPass) {
      screen.showMessage(flag.sex == cl::kSexMale     ? "FATHER"
                         : flag.sex == cl::kSexFemale ? "MOTHER "
                                                      : "UNKNOWN SEX");
    }
  }
  return parents;
}

}  // namespace gedconv
