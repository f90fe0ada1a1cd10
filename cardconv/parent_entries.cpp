#include "cardconv/parent_entries.h"

#include <array>
#include <string_view>

#include "base/run_end.h"
#include "cardconv/card_layout.h"

namespace gedconv {

namespace cl = card_layout;

Parents walkParentEntries(CardRun& run, int64_t n, const LinkArea& area, ParentWalk pass) {
  CardFile& cards = run.cards;
  Dialogue& screen = run.dialogue;
  // Whole ints, put together at the end: a Parents written field by field
  // and read back whole as the result, or 16-bit numbers read back as
  // wider ones, would stall the processor on every card.
  int father = 0;
  int mother = 0;
  for (int k = 1; k <= area.parentCount; ++k) {
    // The entry's three bytes are looked at in one piece, in the order they
    // were read one by one. An entry lies in the link area, far beyond the
    // card flag (whose kept value byte() would give without reading).
    const int entry = area.parentEntry(k);
    static_assert(cl::kEntryNumber == 0 && cl::kEntryType == 2 && cl::kEntrySize == 3);
    std::array<uint8_t, cl::kEntrySize> spare;
    const uint8_t* bytes = cards.look(n, entry, spare).data();
    const int16_t parent =
        readCardNumber(bytes[cl::kEntryNumber], bytes[cl::kEntryNumber + 1], cards.linkRule());
    const uint8_t type = bytes[cl::kEntryType];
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
      return Parents{};
    }

    if (flag.sex == cl::kSexMale) {
      father = parent;
    } else if (flag.sex == cl::kSexFemale) {
      mother = parent;
    }
    if (pass == ParentWalk::kReadingPass) {
      screen.showMessage(flag.sex == cl::kSexMale     ? "FATHER"
                         : flag.sex == cl::kSexFemale ? "MOTHER "
                                                      : "UNKNOWN SEX");
    }
  }
  return Parents{static_cast<int16_t>(father), static_cast<int16_t>(mother)};
}

}  // namespace gedconv
