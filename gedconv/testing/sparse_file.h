// An input file for tests held as a few runs of bytes at their offsets,
// zero bytes between them, so that a file of many megabytes costs only
// the bytes described.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <span>
#include <string>

#include "platform/file_system.h"

namespace gedconv::test {

class SparseFile : public InputFile {
 public:
  // A file of `length` bytes, all 0 until put() sets some.
  explicit SparseFile(int64_t length = 0) : length_(length) {}
  // A file of exactly `bytes`.
  static SparseFile of(std::string bytes) {
    SparseFile file(static_cast<int64_t>(bytes.size()));
    file.put(0, std::move(bytes));
    return file;
  }
  // Sets the bytes from `offset` on, which must not overlap bytes set
  // before; the file grows to hold them.
  void put(int64_t offset, std::string bytes) {
    length_ = std::max(length_, offset + static_cast<int64_t>(bytes.size()));
    runs_[offset] = std::move(bytes);
  }

  int64_t length() override { return length_; }
  void readAt(int64_t offset, std::span<uint8_t> out) override {
    std::fill(out.begin(), out.end(), uint8_t{0});
    const int64_t end = std::min(offset + static_cast<int64_t>(out.size()), length_);
    // Runs do not overlap one another: the first that can reach `offset`
    // is the last one starting at or before it.
    auto run = runs_.upper_bound(offset);
    if (run != runs_.begin()) --run;
    for (; run != runs_.end() && run->first < end; ++run) {
      const auto& [at, bytes] = *run;
      const int64_t from = std::max(at, offset);
      const int64_t to = std::min(at + static_cast<int64_t>(bytes.size()), end);
      if (from < to) {
        std::memcpy(out.data() + (from - offset), bytes.data() + (from - at),
                    static_cast<size_t>(to - from));
      }
    }
  }

 private:
  int64_t length_;
  std::map<int64_t, std::string> runs_;
};

}  // namespace gedconv::test
