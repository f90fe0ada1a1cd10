/*
 * Runs one conversion from card file to GEDCOM file as a fixed sequence, most of its steps wrapped
 * in a named phase. The steps share one CardRun, which ties together variant, dialogue, cards,
 * marriage tables and writer. The entry point builds the dialogue and passes the sequence to
 * runProgram, whose result is the exit code.
 */
#include "cardconv/card_converter.h"

#include <memory>
#include <string>

#include "cardconv/card_header.h"
#include "cardconv/card_phases.h"
#include "cardconv/card_reading.h"
#include "cardconv/card_run.h"
#include "cardconv/family_records.h"
#include "cardconv/individual_records.h"
#include "cardconv/structure_detection.h"
#include "common/conversion_steps.h"
#include "common/run_phases.h"
#include "common/run_program.h"

namespace gedconv {

namespace {

int convertCards(const CardVariant& variant, Dialogue& dialogue, FileSystem& fileSystem) {
  askToContinue(dialogue);
  MarriageTables tables(variant.marriageLimit);

  const std::string cardFileName =
      inPhase(phase::kAskingForTheCardFile, [&] { return dialogue.askCardFileName(); });
  dialogue.showMessage("Opening ", cardFileName);
  // Both are declared outside the lambda because later steps still read through them. The reader
  // refers to the file, so it comes second and is destroyed first.
  std::unique_ptr<InputFile> cardFile;
  std::unique_ptr<ByteReader> reader;
  inPhase(phase::kOpeningTheCardFile, [&] {
    // Opening the file is its existence check: a missing file ends the run
    // here with "File not found", before anything is read.
    cardFile = fileSystem.openInput(cardFileName);
    reader = std::make_unique<ByteReader>(*cardFile);  // takes the file's length
  });
  CardFile cards(*reader, variant.linkRule);
  GedcomWriter writer;
  CardRun run{variant, dialogue, cards, tables, writer, 0};

  if (variant.readsHeader) {
    // The people count goes no further than detectStructure.
    const int16_t peopleCount =
        inPhase(phase::kReadingTheCardHeader, [&] { return readCardHeader(run).peopleCount; });
    run.structureOffset = inPhase(phase::kDeterminingTheFileStructure,
                                  [&] { return detectStructure(run, peopleCount); });
  } else {
    // Without a header, card size and base come from the variant and are set before readCards
    // runs.
    cards.setGeometry(variant.fixedCardSize, variant.fixedCardBase);
    dialogue.showMessage("Reading file - PASS 1");
  }
  inPhase(phase::kReadingTheCards, [&] { readCards(run); });

  // Asked only once the cards are read, so a run that ends earlier has opened no GEDCOM file.
  const std::string gedcomFileName =
      inPhase(phase::kAskingForTheGedcomFile, [&] { return dialogue.askGedcomFileName(); });
  openGedcomFile(writer, dialogue, fileSystem, gedcomFileName);
  inPhase(phase::kWritingTheIndividualRecords, [&] { writeIndividuals(run); });
  inPhase(phase::kWritingTheFamilyRecords, [&] { writeFamilies(run); });
  return completeGedcomFile(writer, dialogue);
}

}  // namespace

int runCardConverter(const ProgramDescription& program, const CardVariant& variant,
                     Console& console, FileSystem& fileSystem) {
  Dialogue dialogue(console, program);
  return runProgram(dialogue, [&] { return convertCards(variant, dialogue, fileSystem); });
}

}  // namespace gedconv
