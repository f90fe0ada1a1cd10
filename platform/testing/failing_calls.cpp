/*
 * Puts a decision in front of the host's file calls: each call that can fail is first counted and
 * matched against the waiting faults, and goes on to the forwarding base only when no error is
 * injected. Successful opens and creations record the descriptor as input or output, and closing
 * forgets it; later calls on the descriptor take their role from that record. An injected error
 * therefore leaves the host untouched, except for a close, which is carried out anyway.
 */
#include "platform/testing/failing_calls.h"

#include <algorithm>
#include <cerrno>

namespace gedconv::test {

int FailingCalls::calls(FileOperation operation, FileRole role) const {
  int count = 0;
  for (const auto& [key, n] : counts_) {
    if (key.first == operation && (role == FileRole::kAny || key.second == role)) count += n;
  }
  return count;
}

// A descriptor that was not opened through this object, or is already closed, has no role, so only
// a fault for any file can meet it.
FileRole FailingCalls::roleOf(FileHandle fd) const {
  if (outputs_.count(fd) != 0) return FileRole::kOutput;
  if (inputs_.count(fd) != 0) return FileRole::kInput;
  return FileRole::kAny;
}

// The first fault that matches decides the call alone, even when it only uses up a skip; later
// faults do not see that call. With skip 2 and times 1, calls one and two go through, the third
// fails and the fault is gone, and the fourth meets the next matching fault.
int FailingCalls::injected(FileOperation operation, FileRole role) {
  ++counts_[{operation, role}];
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    if (it->operation != operation || (it->role != FileRole::kAny && it->role != role)) continue;
    if (it->skip > 0) {
      --it->skip;
      return 0;
    }
    const int error = it->error;
    // The erase makes the iterator invalid, so the error is copied before it and the loop is left
    // straight after.
    if (--it->times <= 0) faults_.erase(it);
    ++met_;
    return error;
  }
  return 0;
}

int FailingCalls::openRead(const std::string& path, FileHandle* fd) {
  if (int error = injected(FileOperation::kOpen, FileRole::kInput)) return error;
  const int error = ForwardingFileCalls::openRead(path, fd);
  if (error == 0) inputs_.insert(*fd);
  return error;
}

int FailingCalls::createNew(const std::string& path, FileHandle* fd) {
  if (int error = injected(FileOperation::kCreate, FileRole::kOutput)) return error;
  const int error = ForwardingFileCalls::createNew(path, fd);
  if (error == 0) outputs_.insert(*fd);
  return error;
}

int FailingCalls::createUnnamed(const std::string& folder, FileHandle* fd) {
  // This comes before the counting, so a fault waiting for this operation keeps its skip and
  // times.
  if (!unnamedFiles) return EOPNOTSUPP;
  if (int error = injected(FileOperation::kCreateUnnamed, FileRole::kOutput)) return error;
  const int error = ForwardingFileCalls::createUnnamed(folder, fd);
  if (error == 0) outputs_.insert(*fd);
  return error;
}

int FailingCalls::linkUnnamed(FileHandle fd, const std::string& path) {
  if (int error = injected(FileOperation::kLink, FileRole::kOutput)) return error;
  return ForwardingFileCalls::linkUnnamed(fd, path);
}

int FailingCalls::readAt(FileHandle fd, int64_t offset, uint8_t* data, size_t size, size_t* got) {
  if (int error = injected(FileOperation::kRead, roleOf(fd))) return error;
  return ForwardingFileCalls::readAt(fd, offset, data, std::min(size, readChunk), got);
}

int FailingCalls::write(FileHandle fd, const uint8_t* data, size_t size, size_t* written) {
  if (int error = injected(FileOperation::kWrite, roleOf(fd))) return error;
  // Records the size the caller asked for, before it is shortened: with a writeChunk of 3, a write
  // of 10 is noted as 10 while the host is asked for 3.
  writeSizes.push_back(size);
  if (writeChunk == 0) {
    *written = 0;
    return 0;
  }
  return ForwardingFileCalls::write(fd, data, std::min(size, writeChunk), written);
}

// There is no operation for this call, so calls() does not count it; writingStarted is its only
// record.
void FailingCalls::startWriting(FileHandle fd, int64_t offset, int64_t size) {
  writingStarted.emplace_back(offset, size);
  ForwardingFileCalls::startWriting(fd, offset, size);
}

int FailingCalls::flush(FileHandle fd) {
  if (int error = injected(FileOperation::kFlush, roleOf(fd))) return error;
  return ForwardingFileCalls::flush(fd);
}

int FailingCalls::close(FileHandle fd) {
  // A close that reports an error has closed the descriptor all the same.
  const int error = injected(FileOperation::kClose, roleOf(fd));
  inputs_.erase(fd);
  outputs_.erase(fd);
  const int result = ForwardingFileCalls::close(fd);
  // The injected error wins over the host's own result.
  return error != 0 ? error : result;
}

int FailingCalls::inspect(const std::string& path, EntryInfo* info) {
  if (int error = injected(FileOperation::kInspect, FileRole::kAny)) return error;
  return ForwardingFileCalls::inspect(path, info);
}

int FailingCalls::inspectOpen(FileHandle fd, EntryInfo* info) {
  if (int error = injected(FileOperation::kLength, roleOf(fd))) return error;
  return ForwardingFileCalls::inspectOpen(fd, info);
}

int FailingCalls::checkWritable(const std::string& path) {
  if (int error = injected(FileOperation::kCheckWritable, FileRole::kAny)) return error;
  return ForwardingFileCalls::checkWritable(path);
}

int FailingCalls::listFolder(const std::string& path, std::vector<std::string>* names) {
  if (int error = injected(FileOperation::kListFolder, FileRole::kAny)) return error;
  return ForwardingFileCalls::listFolder(path, names);
}

// After an injected failure both names are as they were, since the host was not asked.
int FailingCalls::rename(const std::string& from, const std::string& to) {
  if (int error = injected(FileOperation::kRename, FileRole::kOutput)) return error;
  return ForwardingFileCalls::rename(from, to);
}

int FailingCalls::remove(const std::string& path) {
  if (int error = injected(FileOperation::kRemove, FileRole::kOutput)) return error;
  return ForwardingFileCalls::remove(path);
}

}  // namespace gedconv::test
