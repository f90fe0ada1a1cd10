/*
 * Runs one pass against an in-memory record file and a scripted console, so that a test can check
 * both the GEDCOM lines and the screen without real files.
 */
#include "arbged/testing/record_pass.h"

#include "arbged/arbged_program.h"
#include "common/dialogue.h"
#include "common/testing/gedcom_text.h"
#include "platform/testing/memory_file_system.h"
#include "platform/testing/scripted_console.h"

namespace gedconv::test {

std::string linesOfPass(RecordPass pass, const std::string& name, const std::string& bytes,
                        size_t recordLength, ArbolixTables& tables, std::string* screen) {
  MemoryFileSystem fileSystem;
  fileSystem.addFile(name, bytes);
  RecordFile file = openRecordFile(fileSystem, name, recordLength);
  ScriptedConsole console("");
  Dialogue dialogue(console, arbgedProgram());
  std::string lines = gedcomLinesOf([&](GedcomWriter& writer) {
    ArbolixRun run{dialogue, tables, writer};
    pass(run, file);
  });
  // Copied once the pass is over; an exception that gets out of gedcomLinesOf leaves `*screen` as
  // it was.
  if (screen) *screen = console.transcript();
  return lines;
}

}  // namespace gedconv::test
