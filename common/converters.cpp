/*
 * Finds a converter by going through the build's list; upper and lower case differ.
 */
#include "common/converters.h"

namespace gedconv {

const ProgramDescription* findConverter(std::string_view command) {
  for (const ProgramDescription* program : converters()) {
    if (program->command == command) return program;
  }
  return nullptr;
}

}  // namespace gedconv
