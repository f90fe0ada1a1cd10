// How gedconv identify shows its results: one line of text per file or set,
// or one JSON object per line.
#pragma once

#include <string>

#include "gedconv/identification.h"

namespace gedconv {

// "PATH: SUMMARY (REASON)" and a line end.
std::string identificationLine(const Identification& result);

// {"path":...,"format":...,"persons":...,"reason":...} and a line end:
// exactly these keys, persons a number or null. Texts are JSON strings; a
// byte that is not part of valid UTF-8 is written as the character of the
// same number (its Latin-1 reading).
std::string identificationJson(const Identification& result);

// The same with the keys the web page shows besides: summary (text) and
// families (a number or null), after the four.
std::string identificationPageJson(const Identification& result);

}  // namespace gedconv
