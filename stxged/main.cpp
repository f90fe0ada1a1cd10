// STXGED: converts a Stirpex card file into a GEDCOM file.
#include "common/converter_main.h"
#include "stxged/stxged_program.h"

int main(int argc, char** argv) {
  return gedconv::converterMain(gedconv::stxgedProgram(), argc, argv);
}
