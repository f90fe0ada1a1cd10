// Text in a DOS code page turned into UTF-8 with the host's own conversion
// tables (iconv(3) on POSIX hosts, the system's code pages on Windows, the
// code page tables in the web edition).
#pragma once

#include <memory>

#include "code_pages/utf8_converter.h"

namespace gedconv {

// The conversion from DOS code page `codePage`. Throws std::runtime_error,
// naming the code page, when the host cannot convert from it.
std::unique_ptr<Utf8Converter> openUtf8Converter(int codePage);

}  // namespace gedconv
