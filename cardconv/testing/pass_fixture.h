// A single pass of the card engine run on its own, for its tests.
#pragma once

#include <memory>
#include <string>

#include "cardconv/byte_reader.h"
#include "cardconv/card_run.h"
#include "platform/testing/memory_file_system.h"
#include "platform/testing/scripted_console.h"

namespace gedconv {

// A card run set up by hand over `cardBytes`, for calling one pass (or a
// table filled by hand) directly: the screen and the GEDCOM lines it
// wrote can then be read back.
class PassFixture {
 public:
  PassFixture(const CardVariant& variant, std::string cardBytes, int structureOffset = 0,
              int16_t cardSize = 0, int16_t cardBase = 0);

  CardRun& run() { return run_; }
  MarriageTables& tables() { return tables_; }
  const std::string& screen() const { return console_.transcript(); }
  const std::vector<int>& pauses() const { return console_.pauses(); }
  // Completes the GEDCOM file and returns what the pass wrote to it.
  std::string gedcom();

 private:
  MemoryFileSystem files_;
  ScriptedConsole console_{""};
  Dialogue dialogue_;
  std::unique_ptr<InputFile> input_;
  ByteReader reader_;
  CardFile cards_;
  MarriageTables tables_;
  GedcomWriter writer_;
  CardRun run_;
};

}  // namespace gedconv
