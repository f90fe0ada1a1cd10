// The screen form of a number: a sign position (blank or "-"), the digits,
// one trailing blank. 7 shows as " 7 ", -12 as "-12 ".
#pragma once

#include <cstdint>
#include <string>

namespace gedconv {

std::string screenNumber(int64_t n);

}  // namespace gedconv
