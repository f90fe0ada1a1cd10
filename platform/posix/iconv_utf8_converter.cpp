// Utf8Converter on the C library's iconv(3).
#include <iconv.h>

#include <cerrno>
#include <stdexcept>

#include "platform/host_utf8_converter.h"

namespace gedconv {

namespace {

class IconvUtf8Converter final : public Utf8Converter {
 public:
  IconvUtf8Converter(int codePage, iconv_t descriptor)
      : codePage_(codePage), descriptor_(descriptor) {}
  ~IconvUtf8Converter() override { iconv_close(descriptor_); }
  IconvUtf8Converter(const IconvUtf8Converter&) = delete;
  IconvUtf8Converter& operator=(const IconvUtf8Converter&) = delete;

  Result convert(std::string_view bytes) override {
    Result result;
    // Back to the initial state, so that nothing of an earlier text that
    // failed half-way carries over.
    iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
    // A DOS character becomes at most three UTF-8 bytes.
    std::string out(bytes.size() * 3 + 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* outNext = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
      size_t done = iconv(descriptor_, &in, &inLeft, &outNext, &outLeft);
      if (done != static_cast<size_t>(-1)) break;
      if (errno == E2BIG) {
        size_t used = static_cast<size_t>(outNext - out.data());
        out.resize(out.size() * 2);
        outNext = out.data() + used;
        outLeft = out.size() - used;
        continue;
      }
      // EILSEQ, or EINVAL for a byte that could only start a longer
      // sequence: either way this byte has no character in the code page.
      result.badByte = static_cast<size_t>(in - bytes.data());
      return result;
    }
    out.resize(static_cast<size_t>(outNext - out.data()));
    result.utf8 = std::move(out);
    return result;
  }

  int codePage() const override { return codePage_; }

 private:
  int codePage_;
  iconv_t descriptor_;
};

}  // namespace

std::unique_ptr<Utf8Converter> openUtf8Converter(int codePage) {
  std::string name = "CP" + std::to_string(codePage);
  iconv_t descriptor = iconv_open("UTF-8", name.c_str());
  if (descriptor == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error("the C library cannot convert from code page " +
                             std::to_string(codePage));
  }
  return std::make_unique<IconvUtf8Converter>(codePage, descriptor);
}

}  // namespace gedconv
