// gedconv: finds the old genealogy files and rescues them in one step.
#include <string>
#include <vector>

#include "gedconv/gedconv_main.h"
#include "platform/system.h"

int main(int argc, char** argv) {
  // The table's and the help's lines end in LF on every system.
  gedconv::keepStandardStreamsBinary();
  return gedconv::gedconvMain(std::vector<std::string>(argv + 1, argv + argc));
}
