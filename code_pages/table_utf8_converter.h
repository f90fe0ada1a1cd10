// Utf8Converter by the tables of code_page_tables.h, for a C library whose
// iconv(3) lacks the DOS code pages (the web edition's).
#pragma once

#include <memory>

#include "code_pages/utf8_converter.h"

namespace gedconv {

// As openUtf8Converter (platform/host_utf8_converter.h): throws std::runtime_error,
// naming the code page, when there is no table for `codePage`.
std::unique_ptr<Utf8Converter> openTableUtf8Converter(int codePage);

}  // namespace gedconv
