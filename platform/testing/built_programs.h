// Where this build puts each program; CMake writes the table
// (gedconv_locate_programs in the top CMakeLists.txt).
#pragma once

#include <string_view>
#include <vector>

namespace gedconv::test {

struct BuiltProgram {
  std::string_view name;  // "stxged"
  std::string_view path;
};

const std::vector<BuiltProgram>& builtPrograms();

}  // namespace gedconv::test
