// The check of a round trip: a converter's GEDCOM file against what
// gedmodern made of it.
#pragma once

#include <string>
#include <string_view>

namespace gedconv::test {

// Checks with GoogleTest expectations that `modern` is `raw` with the new
// header, the submitter record before the trailer, and every other line in
// the same place with the same level, identifier and tag, its text turned
// back into `raw`'s bytes by undoing the doubled "@" and converting it back
// to code page `codePage`. Lines without DOS bytes or "@" in their text are
// byte for byte the same. Returns how many lines differ from `raw`'s.
int expectRoundTrip(std::string_view raw, std::string_view modern, int codePage);

}  // namespace gedconv::test
