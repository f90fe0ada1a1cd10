/*
 * Drives one conversion from the first question to the finished GEDCOM file. The marriages and
 * both indexes are read into shared tables, the children are placed, and then individuals and
 * families are written from those tables and the two record files. The order matters, as each step
 * relies on what the earlier ones stored. Steps run inside a named phase, which a fatal report
 * uses to say where the run failed.
 */
#include "arbged/run_arbged.h"

#include <memory>
#include <string>
#include <string_view>

#include "arbged/arbged_program.h"
#include "arbged/arbolix_layout.h"
#include "arbged/arbolix_phases.h"
#include "arbged/arbolix_run.h"
#include "arbged/arbolix_tables.h"
#include "arbged/child_placement.h"
#include "arbged/index_file.h"
#include "arbged/marriage_file.h"
#include "arbged/marriage_index.h"
#include "arbged/marriage_records.h"
#include "arbged/parent_child_index.h"
#include "arbged/person_records.h"
#include "arbged/record_file.h"
#include "common/conversion_steps.h"
#include "common/dialogue.h"
#include "common/gedcom_writer.h"
#include "common/run_phases.h"
#include "common/run_program.h"

namespace gedconv {

namespace {

// Shows "Opening " and the file's path, then calls `open` with the path in
// the phase `phase`, and returns the open file.
template <typename Open>
auto openShown(Dialogue& dialogue, const std::string& path, std::string_view phase, Open open) {
  // Shown before the attempt, so the path is already on the screen when opening fails.
  dialogue.showMessage("Opening ", path);
  return inPhase(phase, [&] { return open(path); });
}

int convert(Dialogue& dialogue, FileSystem& fileSystem) {
  askToContinue(dialogue);
  ArbolixTables tables;
  GedcomWriter writer;
  // The run refers to these three objects, so opening the writer further down also serves the
  // steps that are handed only the run.
  ArbolixRun run{dialogue, tables, writer};
  const std::string drive =
      inPhase(phase::kAskingForTheArbolixFiles, [&] { return dialogue.askSourceDrive(); });
  auto openRecords = [&](size_t recordLength) {
    // This lambda outlives the call that makes it, so it keeps its own copy of recordLength; a
    // reference to the parameter would dangle.
    return [&fileSystem, recordLength](const std::string& path) {
      return openRecordFile(fileSystem, path, recordLength);
    };
  };
  auto openIndex = [&fileSystem](const std::string& path) {
    return openIndexFile(fileSystem, path);
  };

  // Stays open to the end, because the family records are written in a second pass over the same
  // file.
  RecordFile marrfile = openShown(dialogue, drive + "MARRFILE", phase::kOpeningMarrfile,
                                  openRecords(arbolix::marrfile::kRecordLength));
  inPhase(phase::kReadingMarrfile, [&] { readMarriageFile(run, marrfile); });

  dialogue.lineEnd();
  {
    // Owned by this block, so MINDEX is closed before PCINDEX is opened.
    std::unique_ptr<IndexFile> mindex =
        openShown(dialogue, drive + "MINDEX", phase::kOpeningMindex, openIndex);
    inPhase(phase::kReadingMindex, [&] { readMarriageIndex(run, *mindex); });
  }

  dialogue.lineEnd();
  std::unique_ptr<IndexFile> pcindex =
      openShown(dialogue, drive + "PCINDEX", phase::kOpeningPcindex, openIndex);
  inPhase(phase::kReadingPcindex, [&] { readParentChildIndex(run, *pcindex); });

  dialogue.lineEnd();
  RecordFile persfile = openShown(dialogue, drive + "PERSFILE", phase::kOpeningPersfile,
                                  openRecords(arbolix::persfile::kRecordLength));
  // Needs just the number of persons, not their records. Failures here come before the GEDCOM file
  // is created.
  inPhase(phase::kPlacingTheChildren, [&] { placeChildren(run, recordCount(persfile)); });

  const std::string gedcomFileName =
      inPhase(phase::kAskingForTheGedcomFile, [&] { return dialogue.askGedcomFileName(); });
  pcindex.reset();  // closed as the GEDCOM file is created
  openGedcomFile(writer, dialogue, fileSystem, gedcomFileName);
  inPhase(phase::kWritingTheIndividualRecords, [&] { writePersonRecords(run, persfile); });

  dialogue.lineEnd();
  dialogue.lineEnd();
  dialogue.showMessage("Reading marriage file");
  dialogue.lineEnd();
  inPhase(phase::kWritingTheFamilyRecords, [&] { writeMarriageRecords(run, marrfile); });
  return completeGedcomFile(writer, dialogue);
}

}  // namespace

int runArbged(Console& console, FileSystem& fileSystem) {
  Dialogue dialogue(console, arbgedProgram());
  return runProgram(dialogue, [&] { return convert(dialogue, fileSystem); });
}

}  // namespace gedconv
