#include "arbged/index_file.h"

#include <algorithm>

#include "platform/run_end.h"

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

int16_t readIndexValue(IndexFile& file) {
  SequentialReader& in = file.reader();
  while (in.peek() == kBlank || in.peek() == kLineFeed) in.next();
  if (in.peek() == kEnd) fail(Failure::kInputPastEnd);

  bool hasSign = false;
  bool negative = false;
  if (in.peek() == '-' || in.peek() == '+') {
    hasSign = true;
    negative = in.next() == '-';
  }
  int digits = 0;
  int32_t magnitude = 0;  // held at 32769 once beyond the range, so it cannot overflow
  while (!endsValue(in.peek())) {
    int byte = in.next();
    if (byte < '0' || byte > '9') fail(Failure::kBadIndexValue);
    magnitude = std::min<int32_t>(magnitude * 10 + (byte - '0'), 32769);
    ++digits;
  }
  // No sign and no digits is the empty value 0; a sign needs digits.
  if (hasSign && digits == 0) fail(Failure::kBadIndexValue);
  int32_t value = negative ? -magnitude : magnitude;
  if (value < -32768 || value > 32767) fail(Failure::kBadIndexValue);

  while (in.peek() == kBlank) in.next();
  if (in.peek() == kComma) {
    in.next();
  } else if (in.peek() == kCarriageReturn) {
    in.next();
    if (in.peek() == kLineFeed) in.next();
  } else if (in.peek() == kLineFeed) {
    // Lines ended by a line feed alone read like CR LF lines.
    in.next();
  }
  return static_cast<int16_t>(value);
}

}  // namespace gedconv
