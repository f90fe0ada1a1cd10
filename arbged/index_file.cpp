#include "arbged/index_file.h"

#include <algorithm>

#include "base/run_end.h"

namespace gedconv {

namespace {

constexpr int kBlank = ' ';
constexpr int kComma = ',';
constexpr int kCarriageReturn = '\r';
constexpr int kLineFeed = '\n';
constexpr int kEnd = -1;

bool endsValue(int byte) {
  return byte == kBlank || byte == kComma || byte == kCarriageReturn || byte == kLineFeed ||
         byte == kEnd;
}

}  // namespace

IndexFile::IndexFile(std::unique_ptr<InputFile> file) : file_(std::move(file)), reader_(*file_) {}

std::unique_ptr<IndexFile> openIndexFile(FileSystem& fileSystem, std::string_view name) {
  return std::make_unique<IndexFile>(fileSystem.openInput(name));
}

int16_t readIndexValueByBytes(ChunkReader::Cursor& in) {
  // `c` is always the next byte, not yet consumed.
  int c = in.peek();
  auto take = [&] {
    in.skip();
    c = in.peek();
  };
  while (c == kBlank || c == kLineFeed) take();
  if (c == kEnd) fail(Failure::kInputPastEnd);

  const bool hasSign = c == '-' || c == '+';
  const bool negative = c == '-';
  if (hasSign) take();
  int digits = 0;
  int32_t magnitude = 0;  // held at 32769 once beyond the range, so it cannot overflow
  while (c >= '0' && c <= '9') {
    magnitude = std::min<int32_t>(magnitude * 10 + (c - '0'), 32769);
    ++digits;
    take();
  }
  if (!endsValue(c)) fail(Failure::kBadIndexValue);
  // No sign and no digits is the empty value 0; a sign needs digits.
  if (hasSign && digits == 0) fail(Failure::kBadIndexValue);
  const int32_t value = negative ? -magnitude : magnitude;
  if (value < -32768 || value > 32767) fail(Failure::kBadIndexValue);

  while (c == kBlank) take();
  if (c == kComma) {
    in.skip();
  } else if (c == kCarriageReturn) {
    take();
    if (c == kLineFeed) in.skip();
  } else if (c == kLineFeed) {
    // Lines ended by a line feed alone read like CR LF lines.
    in.skip();
  }
  return static_cast<int16_t>(value);
}

}  // namespace gedconv
