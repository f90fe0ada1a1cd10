// openUtf8Converter by the code page tables, for the web edition.
#include "code_pages/table_utf8_converter.h"
#include "platform/host_utf8_converter.h"

namespace gedconv {

std::unique_ptr<Utf8Converter> openUtf8Converter(int codePage) {
  return openTableUtf8Converter(codePage);
}

}  // namespace gedconv
