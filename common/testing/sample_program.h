// A converter of the tests' own, for the tests of the shared code: every
// text it shows comes from this table, and none is a real converter's.
#pragma once

#include "common/program_description.h"

namespace gedconv::test {

// Command "sample"; a banner of two lines, a pause of 2 seconds, one more
// line and a pause of 1 second; a drive question; a GEDCOM question after
// two empty lines. Its run shows "SAMPLE RUN" and returns 0.
const ProgramDescription& sampleProgram();

}  // namespace gedconv::test
