/*
 * Sets up a card run by hand over in-memory files, so that a single pass can be called without the
 * questions that come before it. The constructor leaves the card geometry set and the output file
 * created; the GEDCOM text can be read once the writer is closed.
 */
#include "cardconv/testing/pass_fixture.h"

#include "cardconv/testing/card_programs.h"

namespace gedconv {

namespace {

std::unique_ptr<InputFile> storeAndOpen(MemoryFileSystem& files, std::string bytes) {
  files.addFile("CARDS.CRD", std::move(bytes));
  return files.openInput("CARDS.CRD");
}

}  // namespace

// The members are built in the order the class declares them, and that order matters: input_ is
// opened from files_, reader_ reads input_, and run_ is given the members before it.
PassFixture::PassFixture(const CardVariant& variant, std::string cardBytes, int structureOffset,
                         int16_t cardSize, int16_t cardBase)
    : dialogue_(console_, programOf(variant)),
      input_(storeAndOpen(files_, std::move(cardBytes))),
      reader_(*input_),
      cards_(reader_, variant.linkRule),
      tables_(variant.marriageLimit),
      run_{variant, dialogue_, cards_, tables_, writer_, structureOffset} {
  // The caller's cardSize and cardBase count only for a variant with a header; otherwise the
  // variant's fixed values apply.
  if (variant.readsHeader) {
    cards_.setGeometry(cardSize, cardBase);
  } else {
    cards_.setGeometry(variant.fixedCardSize, variant.fixedCardBase);
  }
  writer_.create(files_, "OUT.GED");
}

std::string PassFixture::gedcom() {
  // The file appears under its name only when it is completed, so looking it up before this would
  // find nothing.
  writer_.close();
  return files_.file("OUT.GED").value_or("");
}

}  // namespace gedconv
