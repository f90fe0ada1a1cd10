// Utf8Converter on the system's own code-page tables: MultiByteToWideChar
// from the DOS code page, then WideCharToMultiByte into UTF-8.
#include <windows.h>

#include <stdexcept>
#include <string>

#include "platform/utf8_converter.h"

namespace gedconv {

namespace {

// The UTF-16 text of `bytes` in `codePage`; false when a byte has no
// character there.
bool toWide(UINT codePage, std::string_view bytes, std::wstring* wide) {
  wide->clear();
  if (bytes.empty()) return true;
  const int size = static_cast<int>(bytes.size());
  int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
  if (length <= 0) return false;
  wide->resize(static_cast<size_t>(length));
  return MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, wide->data(),
                             length) == length;
}

std::string toUtf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(length > 0 ? length : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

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

class WindowsUtf8Converter final : public Utf8Converter {
 public:
  explicit WindowsUtf8Converter(int codePage) : codePage_(codePage) {}

  Result convert(std::string_view bytes) override {
    Result result;
    std::wstring wide;
    // Each byte of a DOS code page is one character of its own.
    if (!toWide(static_cast<UINT>(codePage_), bytes, &wide) || wide.size() != bytes.size()) {
      result.badByte = firstByteWithoutCharacter(bytes);
      return result;
    }
    for (size_t i = 0; i < wide.size(); ++i) {
      if (wide[i] >= kFirstC1 && wide[i] <= kLastC1) {
        result.badByte = i;
        return result;
      }
      if (codePage_ == 864 && bytes[i] == 0x25) wide[i] = kArabicPercentSign;
    }
    result.utf8 = toUtf8(wide);
    return result;
  }

  int codePage() const override { return codePage_; }

 private:
  size_t firstByteWithoutCharacter(std::string_view bytes) const {
    std::wstring wide;
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (!toWide(static_cast<UINT>(codePage_), bytes.substr(i, 1), &wide) || wide.size() != 1) {
        return i;
      }
    }
    return 0;
  }

  int codePage_;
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
