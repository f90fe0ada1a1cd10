/*
 * Builds GEDCOM fixtures from lines and takes such bytes apart again. For lines without a CR or LF
 * of their own, crlfLines undoes what gedcomFile does; dosBytes supplies the code page bytes that
 * the lines may hold.
 */
#include "gedmodern/testing/gedcom_text.h"

#include <iconv.h>

#include <stdexcept>

namespace gedconv::testing {

std::string gedcomFile(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

std::string gedcomFile(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

std::string dosBytes(std::string_view utf8, int codePage) {
  std::string name = "CP" + std::to_string(codePage);
  iconv_t cd = iconv_open(name.c_str(), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no conversion to " + name);
  // One byte more than the input, so that an empty text has room too; the resize below cuts the
  // string back to what iconv wrote.
  std::string out(utf8.size() + 1, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* next = out.data();
  size_t outLeft = out.size();
  size_t done = iconv(cd, &in, &inLeft, &next, &outLeft);
  iconv_close(cd);
  if (done == static_cast<size_t>(-1) || inLeft != 0) {
    throw std::runtime_error("'" + std::string(utf8) + "' has no bytes in " + name);
  }
  out.resize(static_cast<size_t>(next - out.data()));
  return out;
}

// Cuts one line at a time off the front of the view, so "0 HEAD\r\n0 TRLR\r\n" gives two lines and
// empty input gives none.
std::vector<std::string> crlfLines(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    size_t end = bytes.find("\r\n");
    if (end == std::string_view::npos) throw std::runtime_error("a line does not end with CR LF");
    std::string line(bytes.substr(0, end));
    // The search stops at the first CR LF pair, so an earlier lone LF, or the first CR of CR CR
    // LF, ends up inside the line.
    if (line.find_first_of("\r\n") != std::string::npos) {
      throw std::runtime_error("a lone CR or LF inside the line '" + line + "'");
    }
    lines.push_back(std::move(line));
    bytes.remove_prefix(end + 2);
  }
  return lines;
}

}  // namespace gedconv::testing
