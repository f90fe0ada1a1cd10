/*
 * Turns each path given to the base class's file calls into its stored form on the way in, and
 * turns listed names back into bytes on the way out. Where a call checks name lengths, it does so
 * first, so ENAMETOOLONG comes back before the file system is touched. Calls that take only an
 * open handle need no conversion and stay the base class's own.
 */
#include "platform/web/page_file_calls.h"

#include <cerrno>
#include <climits>

namespace gedconv {

namespace {

// 0, or ENAMETOOLONG for a name with a part longer than the longest name a
// file system of the native programs takes, counted in the name's bytes:
// the page's file system takes a part of any length.
int checkNameParts(std::string_view path) {
  // Running while start <= size lets an empty path or a trailing '/' give one empty last part,
  // which passes; the last part then sets start to size + 1, which ends the loop.
  for (size_t start = 0; start <= path.size();) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end - start > NAME_MAX) return ENAMETOOLONG;
    start = end + 1;
  }
  return 0;
}

}  // namespace

std::string pageStoredName(std::string_view bytes) {
  std::string stored;
  stored.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      stored += c;
    } else {
      // A byte from 0x80 up has 2 or 3 in its top two bits, so the lead is 0xC2 or 0xC3: 0xE1
      // becomes 0xC3 0xA1.
      stored += static_cast<char>(0xC0 | byte >> 6);
      stored += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return stored;
}

std::string pageNameBytes(std::string_view stored) {
  std::string bytes;
  bytes.reserve(stored.size());
  for (size_t i = 0; i < stored.size(); ++i) {
    const auto lead = static_cast<unsigned char>(stored[i]);
    // Only these two leads come from pageStoredName. A lead without a continuation byte after it,
    // also at the very end, is copied as it is.
    const bool pair = (lead == 0xC2 || lead == 0xC3) && i + 1 < stored.size() &&
                      (static_cast<unsigned char>(stored[i + 1]) & 0xC0) == 0x80;
    if (pair) {
      // Takes 0xC3 0xA1 back to 0xE1: 3 << 6 is 0xC0, and the low six bits add 0x21.
      bytes += static_cast<char>((lead & 0x03) << 6 |
                                 (static_cast<unsigned char>(stored[i + 1]) & 0x3F));
      ++i;
    } else {
      bytes += stored[i];
    }
  }
  return bytes;
}

int PageFileCalls::openRead(const std::string& path, FileHandle* file) {
  // Measured before the conversion, which doubles bytes above 127: a part of 200 such bytes
  // passes, though it is stored as 400.
  if (int tooLong = checkNameParts(path); tooLong != 0) return tooLong;
  return HostFileCalls::openRead(pageStoredName(path), file);
}

int PageFileCalls::createNew(const std::string& path, FileHandle* file) {
  if (int tooLong = checkNameParts(path); tooLong != 0) return tooLong;
  return HostFileCalls::createNew(pageStoredName(path), file);
}

int PageFileCalls::createUnnamed(const std::string& folder, FileHandle* file) {
  return HostFileCalls::createUnnamed(pageStoredName(folder), file);
}

int PageFileCalls::linkUnnamed(FileHandle file, const std::string& path) {
  if (int tooLong = checkNameParts(path); tooLong != 0) return tooLong;
  return HostFileCalls::linkUnnamed(file, pageStoredName(path));
}

int PageFileCalls::inspect(const std::string& path, EntryInfo* info) {
  if (int tooLong = checkNameParts(path); tooLong != 0) return tooLong;
  return HostFileCalls::inspect(pageStoredName(path), info);
}

int PageFileCalls::checkWritable(const std::string& path) {
  if (int tooLong = checkNameParts(path); tooLong != 0) return tooLong;
  return HostFileCalls::checkWritable(pageStoredName(path));
}

int PageFileCalls::listFolder(const std::string& path, std::vector<std::string>* names) {
  if (int tooLong = checkNameParts(path); tooLong != 0) return tooLong;
  const int error = HostFileCalls::listFolder(pageStoredName(path), names);
  // Runs whatever the call returned, over the whole list.
  for (std::string& name : *names) name = pageNameBytes(name);
  return error;
}

int PageFileCalls::rename(const std::string& from, const std::string& to) {
  if (int tooLong = checkNameParts(to); tooLong != 0) return tooLong;
  return HostFileCalls::rename(pageStoredName(from), pageStoredName(to));
}

int PageFileCalls::remove(const std::string& path) {
  if (int tooLong = checkNameParts(path); tooLong != 0) return tooLong;
  return HostFileCalls::remove(pageStoredName(path));
}

}  // namespace gedconv
