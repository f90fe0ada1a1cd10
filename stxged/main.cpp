// STXGED: converts a Stirpex card file into a GEDCOM file.
#include "cardconv/card_converter.h"
#include "platform/system.h"

int main() {
  auto console = gedconv::makeSystemConsole();
  auto fileSystem = gedconv::makeSystemFileSystem();
  return gedconv::runCardConverter(gedconv::stirpexVariant(), *console, *fileSystem);
}
