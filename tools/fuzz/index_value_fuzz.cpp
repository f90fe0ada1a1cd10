// Fuzz target: readIndexValue on an arbitrary index file. The values read
// one after the other, and how the reading ends, are checked against a
// model of the index value rules written from the reader's contract.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "arbged/index_file.h"
#include "base/run_end.h"
#include "platform/testing/memory_file_system.h"

namespace gedconv {
namespace {

[[noreturn]] void finding(const std::string& what) {
  std::fprintf(stderr, "index value: %s\n", what.c_str());
  std::abort();
}

bool endsValue(int byte) {
  return byte == ' ' || byte == ',' || byte == '\r' || byte == '\n' || byte < 0;
}

// Reads the values of `bytes` as the rules say; `ending` is the failure that
// ends the reading.
std::vector<int> modelValues(const std::string& bytes, Failure* ending) {
  std::vector<int> values;
  size_t at = 0;
  auto peek = [&]() -> int {
    return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : -1;
  };
  for (;;) {
    while (peek() == ' ' || peek() == '\n') ++at;
    if (peek() < 0) {
      *ending = Failure::kInputPastEnd;
      return values;
    }
    bool negative = false;
    bool sign = peek() == '-' || peek() == '+';
    if (sign) negative = bytes[at++] == '-';
    std::string digits;
    while (!endsValue(peek())) {
      if (peek() < '0' || peek() > '9') {
        *ending = Failure::kBadIndexValue;
        return values;
      }
      digits += bytes[at++];
    }
    if (sign && digits.empty()) {
      *ending = Failure::kBadIndexValue;
      return values;
    }
    size_t first = digits.find_first_not_of('0');
    std::string significant = first == std::string::npos ? "" : digits.substr(first);
    long value =
        significant.size() > 6 ? 99999999 : (significant.empty() ? 0 : std::stol(significant));
    if (negative) value = -value;
    if (value < -32768 || value > 32767) {
      *ending = Failure::kBadIndexValue;
      return values;
    }
    values.push_back(static_cast<int>(value));
    while (peek() == ' ') ++at;
    if (peek() == ',') {
      ++at;
    } else if (peek() == '\r') {
      ++at;
      if (peek() == '\n') ++at;
    } else if (peek() == '\n') {
      ++at;
    }
  }
}

}  // namespace
}  // namespace gedconv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gedconv;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  MemoryFileSystem files;
  files.addFile("MINDEX", bytes);
  std::unique_ptr<IndexFile> index = openIndexFile(files, "MINDEX");

  std::vector<int> values;
  std::optional<Failure> ending;
  try {
    // Every value takes at least one byte, so the file ends the reading.
    while (values.size() <= size) values.push_back(readIndexValue(*index));
    finding("more values than the file has bytes");
  } catch (const RunEnd& end) {
    if (end.kind() != RunEnd::Kind::kFatal) finding(std::string("not a fatal end: ") + end.what());
    ending = end.failure();
  }

  Failure expectedEnding{};
  const std::vector<int> expected = modelValues(bytes, &expectedEnding);
  if (values != expected) {
    finding("read " + std::to_string(values.size()) + " values where the rules give " +
            std::to_string(expected.size()));
  }
  if (ending != expectedEnding) {
    finding("the reading ended with " + std::string(failureText(*ending)) +
            " where the rules give " + std::string(failureText(expectedEnding)));
  }
  if (files.file("MINDEX") != bytes || files.paths() != std::vector<std::string>{"MINDEX"}) {
    finding("the index file was changed");
  }
  return 0;
}
