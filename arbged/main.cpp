// ARBGED on the system's console and file system.
#include "arbged/run_arbged.h"
#include "platform/system.h"

int main() {
  auto console = gedconv::makeSystemConsole();
  auto fileSystem = gedconv::makeSystemFileSystem();
  return gedconv::runArbged(*console, *fileSystem);
}
