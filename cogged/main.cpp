// COGGED: converts a Cognata card file into a GEDCOM file.
#include "cogged/cogged_program.h"
#include "common/converter_main.h"

int main(int argc, char** argv) {
  return gedconv::converterMain(gedconv::coggedProgram(), argc, argv);
}
