/*
 * Builds a console from the answers, lets the conversion run against it and the caller's file
 * system, then gathers what both have recorded into one result; a conversion that throws yields no
 * result.
 */
#include "platform/testing/in_memory_run.h"

#include "platform/testing/scripted_console.h"

namespace gedconv {

ConversionResult runInMemory(const Conversion& convert, MemoryFileSystem& files,
                             const std::string& answers, const std::string& gedcomPath) {
  ScriptedConsole console(answers);
  ConversionResult result;
  result.exitCode = convert(console, files);
  result.screen = console.transcript();
  result.gedcom = files.file(gedcomPath);
  result.files = files.paths();
  result.pauses = console.pauses();
  result.keyWaits = console.keyWaits();
  result.openOutputs = files.openOutputs();
  return result;
}

}  // namespace gedconv
