// gedmodern: a converter's GEDCOM file into GEDCOM 5.5.1 in UTF-8.
#include <iostream>
#include <string>
#include <vector>

#include "gedmodern/run_gedmodern.h"
#include "platform/system.h"

int main(int argc, char** argv) {
  // The summary's lines end in LF on every system, as the GEDCOM file's do.
  // (An interrupted run removes its unfinished output file: the file system
  // sees to that when it creates the file.)
  gedconv::keepStandardStreamsBinary();
  std::vector<std::string> args(argv + 1, argv + argc);
  std::unique_ptr<gedconv::FileSystem> fileSystem = gedconv::makeArgumentsFileSystem();
  return gedconv::runGedmodern(args, *fileSystem, std::cout, std::cerr);
}
