#include "arbged/record_file.h"

#include <algorithm>
#include <stdexcept>

namespace gedconv {

RecordFile::RecordFile(std::unique_ptr<InputFile> file, size_t recordLength)
    : file_(std::move(file)),
      recordLength_(recordLength),
      window_(new uint8_t[recordLength]()),
      windowRoom_(recordLength) {}

int64_t RecordFile::length() { return file_ ? file_->length() : 0; }

void RecordFile::fillWindow(int64_t offset) {
  // A window always holds whole records from this one on; bytes beyond
  // the end of the file come in as 0.
  const size_t size = std::max(kRecordWindow / recordLength_, size_t{1}) * recordLength_;
  windowSize_ = 0;  // stays empty if the read ends the run
  recordAt_ = 0;
  if (windowRoom_ < size) {
    window_.reset(new uint8_t[size]);
    windowRoom_ = size;
  }
  file_->readAt(offset, std::span<uint8_t>(window_.get(), size));
  windowStart_ = offset;
  windowSize_ = static_cast<int64_t>(size);
}

void RecordFile::fieldBeyondRecord() {
  throw std::logic_error("RecordFile: field beyond the record");
}

RecordFile openRecordFile(FileSystem& fileSystem, std::string_view name, size_t recordLength) {
  return RecordFile(fileSystem.openInputIfPresent(name), recordLength);
}

int64_t recordCount(RecordFile& file) {
  int64_t length = file.length();
  int64_t size = static_cast<int64_t>(file.recordLength());
  // Whole-number arithmetic gives the rounded real quotient exactly, also
  // for lengths a double would not hold.
  int64_t whole = length / size;
  int64_t twiceRest = 2 * (length % size);
  if (twiceRest > size || (twiceRest == size && whole % 2 == 1)) ++whole;
  return whole;
}

}  // namespace gedconv
