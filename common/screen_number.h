// The screen form of a number: a sign position (blank or "-"), the digits,
// one trailing blank. 7 shows as " 7 ", -12 as "-12 ".
#pragma once

#include <cstddef>
#include <cstdint>

namespace gedconv {

// The longest screen form, that of the lowest int64_t: sign, 19 digits,
// blank.
inline constexpr size_t kScreenNumberMax = 21;

// Writes the screen form of `n` at `out`, which has room for
// kScreenNumberMax bytes, and returns the end of it. Written in place, so
// that a counter shown per card takes no memory of its own.
char* writeScreenNumber(int64_t n, char* out);

}  // namespace gedconv
