// A large family for the real readers: thousands of persons over three
// generations, long notes (lines longer than one NOTE line among them, and
// lines of one-letter words cut at every place), every date form the
// converters write, persons whose sex is not recorded, and "@" in notes and
// texts: alone, inside, two in a row, and first words shaped like pointers
// and escapes. Texts are DOS
// code page 437 bytes, like the sample family's.
#pragma once

#include <map>
#include <string>

#include "tools/samples/sample_family.h"

namespace gedconv::samples {

const SampleFamily& largeFamily();

// What the GEDCOM file converted from `format` holds of the large family:
// "people", "families", "children" (child-to-family links) and, for the
// card formats, "noted-people" (people who have notes). Throws
// std::invalid_argument for an unknown format.
std::map<std::string, int> largeFamilyCounts(const std::string& format);

}  // namespace gedconv::samples
