// DOS code page bytes made from UTF-8 text, for gedmodern's fixtures.
#pragma once

#include <string>
#include <string_view>

namespace gedconv::test {

// `utf8` in the bytes of DOS code page `codePage` ("Müller" in 437 gives
// "M\x81ller"); also turns converted text back into its DOS bytes. Throws
// std::runtime_error for a character the code page lacks, so that a fixture
// cannot silently hold other bytes than meant.
std::string dosBytes(std::string_view utf8, int codePage);

}  // namespace gedconv::test
