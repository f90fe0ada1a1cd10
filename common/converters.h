// The converters of this build, as the build's list of them gives them
// (written by CMake), and a converter found by its command.
#pragma once

#include <span>
#include <string_view>

#include "common/program_description.h"

namespace gedconv {

// Every converter once, in the order of the build's list.
std::span<const ProgramDescription* const> converters();

// The converter whose command is `command`, or nullptr.
const ProgramDescription* findConverter(std::string_view command);

}  // namespace gedconv
