#include "cardconv/testing/conversion_harness.h"

#include "cardconv/card_converter.h"
#include "platform/testing/memory_file_system.h"
#include "platform/testing/scripted_console.h"

namespace gedconv {

std::string straightAnswers(const CardVariant& variant, const std::string& cardFileName,
                            const std::string& gedcomFileName) {
  std::string answers = "Y\n" + cardFileName + "\n";
  if (variant.readsHeader) answers += "\n\n";
  return answers + gedcomFileName + "\n";
}

ConversionResult runConversion(const CardVariant& variant, const std::string& cardBytes,
                               const std::string& answers, const std::string& cardFileName,
                               const std::string& gedcomFileName) {
  MemoryFileSystem files;
  files.addFile(cardFileName, cardBytes);
  ScriptedConsole console(answers);
  ConversionResult result;
  result.exitCode = runCardConverter(variant, console, files);
  result.screen = console.transcript();
  result.gedcom = files.file(gedcomFileName);
  result.files = files.paths();
  result.pauses = console.pauses();
  result.keyWaits = console.keyWaits();
  result.openOutputs = files.openOutputs();
  return result;
}

std::string screenFrom(const std::string& screen, const std::string& marker) {
  if (screen.compare(0, marker.size(), marker) == 0) return screen;
  size_t at = screen.find("\n" + marker);
  if (at == std::string::npos) return {};
  return screen.substr(at + 1);
}

}  // namespace gedconv
