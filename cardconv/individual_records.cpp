/*
 * Writes the individual part of the GEDCOM output in one walk over the cards. Cards that are not
 * start cards are counted on the screen and passed over. For the others the text comes from the
 * card, while the spouse links are looked up in the marriage tables. The tables must be complete
 * before this pass, because the family numbers written here have to be those of the family
 * records.
 */
#include "cardconv/individual_records.h"

#include <array>
#include <span>
#include <string>

#include "cardconv/card_date.h"
#include "cardconv/card_layout.h"
#include "cardconv/name_conversion.h"
#include "cardconv/notes.h"
#include "cardconv/parent_link.h"
#include "common/text.h"

namespace gedconv {

namespace cl = card_layout;

void writeEvent(CardRun& run, int64_t n, std::string_view tag, int64_t field) {
  GedcomWriter& writer = run.writer;
  // The date and the place are looked at in one piece, in place in the
  // cache where they lie in one block: the date as its packed bytes, the
  // place as text.
  static_assert(cl::kEventPlace == cl::kEventDate + card_date_layout::kBytes);
  std::array<uint8_t, cl::kEventFieldWidth - cl::kEventDate> spare;
  const std::span<const uint8_t> bytes = run.cards.look(n, field + cl::kEventDate, spare);
  CardDateText dateText;
  const std::string_view date = trimmedCardDate(bytes.first<card_date_layout::kBytes>(), dateText);
  const std::string_view placeField(
      reinterpret_cast<const char*>(bytes.data() + card_date_layout::kBytes), cl::kPlaceWidth);
  const std::string_view place =
      placeField.front() == '\0' ? std::string_view() : trimmed(placeField);
  if (date.empty() && place.empty()) return;
  writer.tagLine(1, tag);
  if (!date.empty()) writer.valueLine(2, "DATE", date);
  if (!place.empty()) writer.valueLine(2, "PLAC", place);
}

void writeSpouseLinks(CardRun& run, int16_t personNumber, char sex) {
  const MarriageTables& tables = run.tables;
  // The end mark is no family: a person numbered 0 must not point at it.
  int last = tables.nextMarriage() - 1;
  // The search gives 0 when nothing is left. Starting again at m + 1 yields each marriage once, in
  // ascending order.
  for (int m = tables.findMarriageOf(sex == 'M', personNumber, 1, last); m != 0;
       m = tables.findMarriageOf(sex == 'M', personNumber, m + 1, last)) {
    run.writer.pointerLine(1, "FAMS", GedcomWriter::familyId(m));
  }
}

void writeIndividuals(CardRun& run) {
  CardFile& cards = run.cards;
  Dialogue& screen = run.dialogue;
  GedcomWriter& writer = run.writer;
  NoteGatherer notes(writer);
  std::string nameBuffer;
  for (int64_t n = 1; !cards.beginsPastEnd(n); ++n) {
    int16_t personNumber = cards.number(n, cl::kPersonNumber);
    screen.showCounter(personNumber, true);
    int16_t continuationCard = cards.number(n, cl::kContinuationCard);
    CardFlag flag = readCardFlag(cards.byte(n, cl::kCardFlag));
    if (flag.kind != CardKind::kStart) continue;
    char sex = sexCode(flag.sex);
    if (sex == ' ') screen.showMessage("UNKNOWN SEX");

    LinkArea area = readLinkArea(run, n);
    if (run.variant.skipsPersonNumberZero && personNumber == 0) continue;

    writer.recordLine(GedcomWriter::individualId(personNumber), "INDI");
    // The fields are looked at in place where they can be; `spare` holds
    // one that cannot.
    CardText spare;
    // The stored length is one less than the number of bytes: "DOE,PETER##" has 11 bytes and
    // length 10, hence the + 1.
    const std::string_view nameText = cards.look(n, cl::kName, area.nameLength + 1, spare);
    writer.valueLine(1, "NAME", convertName(nameText, nameBuffer));
    writer.valueLine(1, "SEX", std::string_view(&sex, 1));
    // This may overwrite `spare`, where the name may lie, so the NAME line has to be written
    // before this point.
    const std::string_view occupationField =
        cards.look(n, cl::kOccupation, cl::kOccupationWidth, spare);
    // A first byte of 0 means an empty field, even if old text follows it; a field of blanks is
    // caught by the check after trimming.
    if (occupationField.front() != '\0') {
      std::string_view occupation = trimmed(occupationField);
      if (!occupation.empty()) writer.valueLine(1, "OCCU", occupation);
    }
    writeEvent(run, n, "BIRT", cl::kBirth);
    writeEvent(run, n, "DEAT", cl::kDeath);
    // Birth and death lie at fixed offsets, but the burial field follows the name and moves with
    // its length.
    writeEvent(run, n, "BURI", cl::kBurialAfterName + area.nameLength);
    notes.gatherNotes(cards, n, area.noteStart(), continuationCard);
    writeSpouseLinks(run, personNumber, sex);
    writeParentLink(run, n, area);
  }
}

}  // namespace gedconv
