#include "arbged/run_arbged.h"

#include <memory>
#include <string>

#include "arbged/arbolix_layout.h"
#include "arbged/arbolix_tables.h"
#include "arbged/child_placement.h"
#include "arbged/index_file.h"
#include "arbged/marriage_file.h"
#include "arbged/marriage_index.h"
#include "arbged/marriage_records.h"
#include "arbged/parent_child_index.h"
#include "arbged/person_records.h"
#include "arbged/record_file.h"
#include "common/dialogue.h"
#include "common/gedcom_writer.h"
#include "common/run_program.h"
#include "platform/run_end.h"

namespace gedconv {

namespace {

int convert(Dialogue& dialogue, FileSystem& fileSystem) {
  std::string drive;
  ArbolixTables tables;
  {
    Phase phase("asking for the Arbolix files");
    dialogue.setUpScreen();
    dialogue.showBanner();
    dialogue.askContinue();
    drive = dialogue.askSourceDrive();
  }

  dialogue.showMessage("Opening ", drive + "MARRFILE");
  RecordFile marrfile = [&] {
    Phase phase("opening MARRFILE");
    return openRecordFile(fileSystem, drive + "MARRFILE", arbolix::marrfile::kRecordLength);
  }();
  {
    Phase phase("reading MARRFILE");
    readMarriageFile(marrfile, tables, dialogue);
  }

  dialogue.lineEnd();
  dialogue.showMessage("Opening ", drive + "MINDEX");
  {
    std::unique_ptr<IndexFile> mindex;
    {
      Phase phase("opening MINDEX");
      mindex = openIndexFile(fileSystem, drive + "MINDEX");
    }
    Phase phase("reading MINDEX");
    readMarriageIndex(*mindex, tables, dialogue);
  }

  dialogue.lineEnd();
  dialogue.showMessage("Opening ", drive + "PCINDEX");
  std::unique_ptr<IndexFile> pcindex;
  {
    Phase phase("opening PCINDEX");
    pcindex = openIndexFile(fileSystem, drive + "PCINDEX");
  }
  {
    Phase phase("reading PCINDEX");
    readParentChildIndex(*pcindex, tables, dialogue);
  }

  dialogue.lineEnd();
  dialogue.showMessage("Opening ", drive + "PERSFILE");
  RecordFile persfile = [&] {
    Phase phase("opening PERSFILE");
    return openRecordFile(fileSystem, drive + "PERSFILE", arbolix::persfile::kRecordLength);
  }();
  {
    Phase phase("placing the children");
    placeChildren(recordCount(persfile), tables, dialogue);
  }

  std::string gedcomName;
  {
    Phase phase("asking for the Gedcom file name");
    gedcomName = dialogue.askGedcomFileName();
  }
  pcindex.reset();
  GedcomWriter writer;
  {
    Phase phase("creating the Gedcom file");
    writer.create(fileSystem, gedcomName);
    dialogue.showMessage("Reading person number ");
    dialogue.lineEnd();
    writer.writeHeader();
  }
  {
    Phase phase("writing the person records");
    writePersonRecords(persfile, tables, writer, dialogue);
  }

  dialogue.lineEnd();
  dialogue.lineEnd();
  dialogue.showMessage("Reading marriage file");
  dialogue.lineEnd();
  {
    Phase phase("writing the family records");
    writeMarriageRecords(marrfile, tables, writer, dialogue);
  }
  {
    Phase phase("closing the Gedcom file");
    writer.writeTrailer();
    writer.close();
  }
  dialogue.finish();
  return 0;
}

}  // namespace

int runArbged(Console& console, FileSystem& fileSystem) {
  Dialogue dialogue(console, Program::kArbged);
  return runProgram(dialogue, [&] { return convert(dialogue, fileSystem); });
}

}  // namespace gedconv
