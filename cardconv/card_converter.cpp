#include "cardconv/card_converter.h"

#include <memory>
#include <string>

#include "cardconv/card_header.h"
#include "cardconv/card_reading.h"
#include "cardconv/card_run.h"
#include "cardconv/family_records.h"
#include "cardconv/individual_records.h"
#include "cardconv/structure_detection.h"
#include "common/run_program.h"
#include "platform/run_end.h"

namespace gedconv {

namespace {

int convertCards(const CardVariant& variant, Dialogue& dialogue, FileSystem& fileSystem) {
  {
    Phase phase("asking whether to continue");
    dialogue.setUpScreen();
    dialogue.showBanner();
    dialogue.askContinue();
  }
  MarriageTables tables(variant.marriageLimit);

  std::string cardFileName;
  {
    Phase phase("asking for the card file");
    cardFileName = dialogue.askCardFileName();
  }
  dialogue.showMessage("Opening ", cardFileName);
  std::unique_ptr<InputFile> cardFile;
  std::unique_ptr<ByteReader> reader;
  {
    Phase phase("opening the card file");
    // The existence check opens the file once and closes it again.
    fileSystem.openInput(cardFileName);
    cardFile = fileSystem.openInput(cardFileName);
    reader = std::make_unique<ByteReader>(*cardFile);  // takes the file's length
  }
  CardFile cards(*reader, variant.linkRule);
  GedcomWriter writer;
  CardRun run{variant, dialogue, cards, tables, writer, 0};

  if (variant.readsHeader) {
    int16_t peopleCount = 0;
    {
      Phase phase("reading the card header");
      peopleCount = readCardHeader(run).peopleCount;
    }
    Phase phase("determining the file structure");
    run.structureOffset = detectStructure(run, peopleCount);
  } else {
    cards.setGeometry(variant.fixedCardSize, variant.fixedCardBase);
    dialogue.showMessage("Reading file - PASS 1");
  }
  {
    Phase phase("reading the cards");
    readCards(run);
  }

  std::string gedcomFileName;
  {
    Phase phase("asking for the Gedcom file");
    gedcomFileName = dialogue.askGedcomFileName();
  }
  {
    Phase phase("creating the Gedcom file");
    startGedcomFile(run, fileSystem, gedcomFileName);
  }
  {
    Phase phase("writing the individual records");
    writeIndividuals(run);
  }
  {
    Phase phase("writing the family records");
    writeFamilies(run);
  }
  Phase phase("completing the Gedcom file");
  return writeTrailerAndEnd(run);
}

}  // namespace

int runCardConverter(const CardVariant& variant, Console& console, FileSystem& fileSystem) {
  Dialogue dialogue(console, variant.program);
  return runProgram(dialogue, [&] { return convertCards(variant, dialogue, fileSystem); });
}

}  // namespace gedconv
