#include "cardconv/structure_detection.h"

#include <array>

#include "base/run_end.h"
#include "cardconv/card_layout.h"

namespace gedconv {

namespace cl = card_layout;

namespace {

constexpr std::array<int, 8> kFirstCandidates = {0, -29, -58, -87, -116, -42, 29, 58};
constexpr int kCountingFrom = 57;
constexpr int kCountingTo = -147;

[[noreturn]] void failDetection(Dialogue& screen) {
  // One line end closes the counter line of the last candidate, the next
  // leaves an empty line before the message.
  screen.lineEnd();
  screen.lineEnd();
  screen.showMessage("unable to determine file structure - send a diskette with the CRD file to");
  screen.showMessage("the author of this program, together with a description of the problem.");
  screen.pauseSeconds(10);
  endRunQuietly(1);
}

bool plausible(int16_t link, int16_t peopleCount) {
  return link >= 1 && link <= int{peopleCount} + 1;
}

// Counts the implausible links of the sample with `candidate` as the offset,
// stopping as soon as the count reaches the limit. Shows its progress and
// the cards whose slots run past their end on `screen`, when there is one.
bool candidatePasses(CardFile& cards, Dialogue* screen, int candidate, int16_t peopleCount) {
  const CardVariant& variant = stirpexVariant();
  int badLinks = 0;
  for (int64_t n = 1;; ++n) {
    if (screen) screen->showCounter(n, false);
    if (n > kSampleCards || cards.beginsPastEnd(n)) return true;
    if (readCardFlag(cards.byte(n, cl::kCardFlag)).kind != CardKind::kStart) continue;

    const LinkArea area = readLinkArea(cards, variant, n, candidate);
    bool slotPastCard = false;
    for (int k = 1; k <= area.spouseCount; ++k) {
      const bool fits = screen ? spouseSlotFits(*screen, cards.cardSize(), area, k)
                               : area.slotFits(k, cards.cardSize());
      if (!fits) {
        slotPastCard = true;
        break;
      }
      if (!plausible(cards.number(n, area.spouseSlot(k) + cl::kSlotSpouse), peopleCount)) {
        ++badLinks;
      }
    }
    // A card passed over keeps the bad links of its earlier slots but is not
    // tested until the next card.
    if (slotPastCard) continue;
    for (int k = 1; k <= area.parentCount; ++k) {
      if (!plausible(cards.number(n, area.parentEntry(k) + cl::kEntryNumber), peopleCount)) {
        ++badLinks;
      }
    }
    if (badLinks >= kBadLinksToFail) return false;
  }
}

}  // namespace

int candidateCount() {
  return static_cast<int>(kFirstCandidates.size()) + (kCountingFrom - kCountingTo + 1);
}

int candidateOffset(int index) {
  int fixed = static_cast<int>(kFirstCandidates.size());
  if (index < fixed) return kFirstCandidates[static_cast<size_t>(index)];
  return kCountingFrom - (index - fixed);
}

int detectStructure(CardRun& run, int16_t peopleCount) {
  Dialogue& screen = run.dialogue;
  screen.showMessage("Reading file - determining structure");
  // With no card size every card would sit at the same place and no pass
  // could ever reach the end of the file.
  if (run.cards.cardSize() < 1) failDetection(screen);

  for (int index = 0; index < candidateCount(); ++index) {
    int candidate = candidateOffset(index);
    if (candidatePasses(run.cards, &screen, candidate, peopleCount)) {
      screen.lineEnd();
      screen.showMessage("offset of ", int64_t{candidate}, "is ok.");
      screen.lineEnd();
      screen.waitForEnter("press enter ");
      screen.lineEnd();
      screen.showMessage("Reading file - ");
      return candidate;
    }
    if (index + 1 < candidateCount()) screen.lineEnd();
  }
  failDetection(screen);
}

std::optional<int> findStructureOffset(CardFile& cards, int16_t peopleCount) {
  if (cards.cardSize() < 1) return std::nullopt;
  for (int index = 0; index < candidateCount(); ++index) {
    const int candidate = candidateOffset(index);
    if (candidatePasses(cards, nullptr, candidate, peopleCount)) return candidate;
  }
  return std::nullopt;
}

}  // namespace gedconv
