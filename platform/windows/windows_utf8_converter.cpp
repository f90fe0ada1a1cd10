// Utf8Converter on the system's own code-page tables: MultiByteToWideChar
// from the DOS code page, then WideCharToMultiByte into UTF-8.
#include <windows.h>

#include <array>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/host_utf8_converter.h"

namespace gedconv {

namespace {

// Where the system's tables depart from those of the other systems (and
// from the code pages as IBM defined them), the conversion follows the
// others, so that a file converts to the same bytes everywhere.
// - Bytes that a code page leaves undefined (0x9B of 864, 0x80 of 869) come
//   out of the system's tables as the C1 control of the same number; no DOS
//   code page has a C1 control as a character, so these bytes have none.
// - Byte 0x25 of code page 864 is the Arabic percent sign, not "%".
constexpr wchar_t kFirstC1 = 0x80;
constexpr wchar_t kLastC1 = 0x9F;
constexpr wchar_t kArabicPercentSign = 0x066A;

// The character of one byte in `codePage`, by the system's conversion.
std::optional<wchar_t> characterOf(int codePage, unsigned char byte) {
  const char in = static_cast<char>(byte);
  wchar_t out[2] = {};
  int length =
      MultiByteToWideChar(static_cast<UINT>(codePage), MB_ERR_INVALID_CHARS, &in, 1, out, 2);
  // Each byte of a DOS code page is one character of its own.
  if (length != 1) return std::nullopt;
  if (out[0] >= kFirstC1 && out[0] <= kLastC1) return std::nullopt;
  if (codePage == 864 && byte == 0x25) return kArabicPercentSign;
  return out[0];
}

class WindowsUtf8Converter final : public Utf8Converter {
 public:
  // The system is asked once for each of the 256 bytes.
  explicit WindowsUtf8Converter(int codePage) : codePage_(codePage) {
    for (int byte = 0; byte < 256; ++byte) {
      characters_[static_cast<size_t>(byte)] =
          characterOf(codePage, static_cast<unsigned char>(byte));
    }
  }

  Result convert(std::string_view bytes) override {
    Result result;
    std::wstring wide;
    wide.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
      const std::optional<wchar_t>& character = characters_[static_cast<unsigned char>(bytes[i])];
      if (!character) {
        result.badByte = i;
        return result;
      }
      wide.push_back(*character);
    }
    if (wide.empty()) return result;
    const int size = static_cast<int>(wide.size());
    int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    result.utf8.assign(static_cast<size_t>(length > 0 ? length : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, result.utf8.data(), length, nullptr,
                        nullptr);
    return result;
  }

  int codePage() const override { return codePage_; }

 private:
  int codePage_;
  std::array<std::optional<wchar_t>, 256> characters_;
};

}  // namespace

std::unique_ptr<Utf8Converter> openUtf8Converter(int codePage) {
  if (codePage <= 0 || !IsValidCodePage(static_cast<UINT>(codePage))) {
    throw std::runtime_error("the system cannot convert from code page " +
                             std::to_string(codePage));
  }
  return std::make_unique<WindowsUtf8Converter>(codePage);
}

}  // namespace gedconv
