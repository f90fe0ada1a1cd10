/*
 * Converts UTF-8 text to a DOS code page in one iconv call, with an exception for text that does
 * not convert completely.
 */
#include "gedmodern/testing/dos_bytes.h"

#include <iconv.h>

#include <stdexcept>

namespace gedconv::test {

std::string dosBytes(std::string_view utf8, int codePage) {
  std::string name = "CP" + std::to_string(codePage);
  iconv_t cd = iconv_open(name.c_str(), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no conversion to " + name);
  // Large enough, because a character takes no more bytes in a DOS code page than in UTF-8:
  // "Müller" has 7 bytes here and 6 in 437.
  std::string out(utf8.size() + 1, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* next = out.data();
  size_t outLeft = out.size();
  size_t done = iconv(cd, &in, &inLeft, &next, &outLeft);
  // Closed before the check, so that the throw does not leak the descriptor.
  iconv_close(cd);
  if (done == static_cast<size_t>(-1) || inLeft != 0) {
    throw std::runtime_error("'" + std::string(utf8) + "' has no bytes in " + name);
  }
  out.resize(static_cast<size_t>(next - out.data()));
  return out;
}

}  // namespace gedconv::test
