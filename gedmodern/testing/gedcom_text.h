// Test fixtures for gedmodern written as readable text: GEDCOM lines joined
// with their line ends, and DOS code page bytes made from UTF-8 text.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace gedconv::testing {

// The lines, each followed by CR LF (the converters' line end).
std::string gedcomFile(std::initializer_list<std::string_view> lines);
std::string gedcomFile(const std::vector<std::string>& lines);

// `utf8` in the bytes of DOS code page `codePage` ("Müller" in 437 gives
// "M\x81ller"); also turns converted text back into its DOS bytes. Throws
// std::runtime_error for a character the code page lacks, so that a fixture
// cannot silently hold other bytes than meant.
std::string dosBytes(std::string_view utf8, int codePage);

// The lines of `bytes` split at CR LF (the last line end included); throws
// std::runtime_error when a line ends any other way.
std::vector<std::string> crlfLines(std::string_view bytes);

}  // namespace gedconv::testing
