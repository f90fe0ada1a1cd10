/*
 * Runs a whole card program on card bytes and scripted answers, with an in-memory file system in
 * place of the disk, and cuts the resulting screen text down to the part a test wants.
 */
#include "cardconv/testing/conversion_harness.h"

#include "cardconv/testing/card_programs.h"

namespace gedconv {

std::string straightAnswers(const CardVariant& variant, const std::string& cardFileName,
                            const std::string& gedcomFileName) {
  std::string answers = "Y\n" + cardFileName + "\n";
  // A variant that reads its header needs two more answers, each an empty line. The default
  // Stirpex answers are thus "Y", "SMITH.CRD", two empty lines and "SMITH.GED".
  if (variant.readsHeader) answers += "\n\n";
  return answers + gedcomFileName + "\n";
}

ConversionResult runConversion(const CardVariant& variant, const std::string& cardBytes,
                               const std::string& answers, const std::string& cardFileName,
                               const std::string& gedcomFileName) {
  MemoryFileSystem files;
  files.addFile(cardFileName, cardBytes);
  return runInMemory(
      [&](Console& console, FileSystem& fileSystem) {
        return runCardProgram(variant, console, fileSystem);
      },
      files, answers, gedcomFileName);
}

ConversionResult convertStraight(const CardVariant& variant, const CardFileBuilder& builder) {
  return runConversion(variant, builder.bytes(), straightAnswers(variant));
}

std::string screenFrom(const std::string& screen, const std::string& marker) {
  // A marker at the very start of the screen has no newline before it, so the search below would
  // miss it.
  if (screen.compare(0, marker.size(), marker) == 0) return screen;
  size_t at = screen.find("\n" + marker);
  if (at == std::string::npos) return {};
  // Steps over the newline that was matched along with the marker.
  return screen.substr(at + 1);
}

}  // namespace gedconv
