// GEDCOM text for tests, written as readable lines: lines joined with the
// converters' CR LF, a file split back into its lines, one record out of a
// file, and the lines a step writes through the GEDCOM writer.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/gedcom_writer.h"

namespace gedconv::test {

// The lines, each followed by CR LF.
std::string crlf(std::initializer_list<std::string_view> lines);
std::string crlf(const std::vector<std::string>& lines);

// The lines of `bytes` split at CR LF (the last line end included); throws
// std::runtime_error when a line ends any other way.
std::vector<std::string> crlfLines(std::string_view bytes);

// The lines of the record whose level-0 line holds `id` ("@I12@"), up to the
// next level-0 line, each followed by CR LF; empty when there is none.
std::string recordOf(const std::string& gedcom, const std::string& id);

// The whole GEDCOM file written by `write` between writeHeader and
// writeTrailer, without those two lines, as text with "\r\n" line ends.
std::string gedcomLinesOf(const std::function<void(GedcomWriter&)>& write);

}  // namespace gedconv::test
