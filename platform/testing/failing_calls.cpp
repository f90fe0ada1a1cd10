#include "platform/testing/failing_calls.h"

#include <cerrno>

namespace gedconv::test {

void FailingCalls::failOnce(FileOperation operation, FileRole role, int error, int skip) {
  faults_.push_back({operation, role, error, skip});
}

int FailingCalls::calls(FileOperation operation, FileRole role) const {
  auto it = counts_.find({operation, role});
  return it == counts_.end() ? 0 : it->second;
}

FileRole FailingCalls::roleOf(int fd) const {
  return outputs_.count(fd) != 0 ? FileRole::kOutput : FileRole::kInput;
}

int FailingCalls::injected(FileOperation operation, FileRole role) {
  ++counts_[{operation, role}];
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    if (it->operation != operation || it->role != role) continue;
    if (it->skip > 0) {
      --it->skip;
      return 0;
    }
    const int error = it->error;
    faults_.erase(it);
    ++met_;
    return error;
  }
  return 0;
}

int FailingCalls::openRead(const std::string& path, int* fd) {
  if (int error = injected(FileOperation::kOpen, FileRole::kInput)) return error;
  return FileCalls::openRead(path, fd);
}

int FailingCalls::createNew(const std::string& path, int* fd) {
  if (int error = injected(FileOperation::kCreate, FileRole::kOutput)) return error;
  int error = FileCalls::createNew(path, fd);
  if (error == 0) outputs_.insert(*fd);
  return error;
}

int FailingCalls::createUnnamed(const std::string& folder, int* fd) {
  if (!unnamedFiles_) return EOPNOTSUPP;
  if (int error = injected(FileOperation::kCreate, FileRole::kOutput)) return error;
  int error = FileCalls::createUnnamed(folder, fd);
  if (error == 0) outputs_.insert(*fd);
  return error;
}

int FailingCalls::linkUnnamed(int fd, const std::string& path) {
  if (int error = injected(FileOperation::kLink, FileRole::kOutput)) return error;
  return FileCalls::linkUnnamed(fd, path);
}

int FailingCalls::readAt(int fd, int64_t offset, uint8_t* data, size_t size, size_t* got) {
  if (int error = injected(FileOperation::kRead, roleOf(fd))) return error;
  return FileCalls::readAt(fd, offset, data, size, got);
}

int FailingCalls::write(int fd, const uint8_t* data, size_t size, size_t* written) {
  if (int error = injected(FileOperation::kWrite, roleOf(fd))) return error;
  return FileCalls::write(fd, data, size, written);
}

int FailingCalls::flush(int fd) {
  if (int error = injected(FileOperation::kFlush, roleOf(fd))) return error;
  return FileCalls::flush(fd);
}

int FailingCalls::close(int fd) {
  // A close that reports an error has closed the descriptor all the same.
  const FileRole role = roleOf(fd);
  const int error = injected(FileOperation::kClose, role);
  outputs_.erase(fd);
  const int result = FileCalls::close(fd);
  return error != 0 ? error : result;
}

int FailingCalls::inspectOpen(int fd, EntryInfo* info) {
  if (int error = injected(FileOperation::kLength, roleOf(fd))) return error;
  return FileCalls::inspectOpen(fd, info);
}

int FailingCalls::rename(const std::string& from, const std::string& to) {
  if (int error = injected(FileOperation::kRename, FileRole::kOutput)) return error;
  return FileCalls::rename(from, to);
}

int FailingCalls::remove(const std::string& path) {
  if (int error = injected(FileOperation::kRemove, FileRole::kOutput)) return error;
  return FileCalls::remove(path);
}

}  // namespace gedconv::test
