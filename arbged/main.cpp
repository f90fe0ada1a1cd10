// ARBGED: converts an Arbolix file set into a GEDCOM file.
#include "arbged/arbged_program.h"
#include "common/converter_main.h"

int main(int argc, char** argv) {
  return gedconv::converterMain(gedconv::arbgedProgram(), argc, argv);
}
