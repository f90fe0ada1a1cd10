/*
 * Carries out file calls on the host's real file system by way of Node's synchronous fs functions.
 * The methods of NodeFileCalls pass pointers and lengths to small JavaScript functions, which work
 * directly on the program's memory and hand back a failure number and results through out
 * pointers. Those functions share helpers kept on globalThis, so the constructor has to install
 * them before any other call. At the end, systemFileCalls picks this implementation or the
 * in-memory one of the page, depending on where the program runs.
 */
#include "platform/web/node_file_calls.h"

#include <emscripten.h>

#include <cerrno>
#include <iterator>

#include "platform/web/page_file_calls.h"

// Each call returns 0, or a small number for Node's error code (the table
// in gedconvNodeFailure), which errorOf() turns into the errno value that
// the POSIX calls and file_errors.h know.

// clang-format off
EM_JS(void, gedconvInstallNodeCalls, (), {
  globalThis.gedconvFs = require("fs");
  globalThis.gedconvNodeFailure = function(e) {
    // The position in this list is the number returned, so the order must match kErrors in
    // errorOf: "ENOSPC" is at 10 in both. A new code has to be added to both at the same place.
    const codes = ["", "ENOENT", "EEXIST", "EACCES", "EPERM", "ENOTDIR", "EISDIR", "ENAMETOOLONG",
                   "EMFILE", "ENFILE", "ENOSPC", "EDQUOT", "EROFS", "ELOOP", "EINVAL", "ENOMEM",
                   "EFBIG", "EIO", "EXDEV", "EBUSY", "EILSEQ"];
    const found = codes.indexOf(e && e.code);
    // An unknown code gives -1 and an empty one 0, which would read as success; both become 17,
    // the place of EIO.
    return found > 0 ? found : 17;
  };
  globalThis.gedconvPath = function(path, length) {
    // The path goes to Node as bytes, not as a string, so a name that is not valid UTF-8 still
    // reaches the file it means.
    return Buffer.from(HEAPU8.slice(path, path + length));
  };
  // What a status says, as the ints of `out`: the kind (0 file, 1 folder,
  // 2 other), the mode, then size, device, node, time of change and time
  // of status change, each as its low and high 32 bits.
  globalThis.gedconvDescribe = function(status, out) {
    // `out` is a byte address while HEAP32 counts in ints of 4 bytes: address 1024 is index 256.
    const at = out >> 2;
    HEAP32[at] = status.isFile() ? 0 : status.isDirectory() ? 1 : 2;
    HEAP32[at + 1] = Number(status.mode);
    const put = function(index, value) {
      // `value` must be a BigInt. 4294967301 (2^32 + 5) is stored as 5 and then 1; whole() puts
      // the halves together again.
      HEAP32[at + index] = Number(BigInt.asIntN(32, value));
      HEAP32[at + index + 1] = Number(BigInt.asIntN(32, value >> BigInt(32)));
    };
    put(2, status.size);
    put(4, status.dev);
    put(6, status.ino);
    put(8, status.mtimeNs);
    put(10, status.ctimeNs);
  };
});

// typeof gives "undefined" for a name that does not exist, where using the name itself would throw
// in a page.
EM_JS(int, gedconvRunsUnderNode, (), {
  return typeof process == "object" && typeof process.versions == "object" &&
         typeof process.versions.node == "string" && typeof require == "function" ? 1 : 0;
});

EM_JS(int, gedconvNodeOpen, (const char* path, int length, int create, int* fd), {
  try {
    const c = gedconvFs.constants;
    // O_EXCL makes creation fail with EEXIST when the name is taken, so an existing file is never
    // overwritten. When reading, O_NONBLOCK keeps the open from waiting for a writer if the path
    // is a named pipe.
    const flags = create ? (c.O_WRONLY | c.O_CREAT | c.O_EXCL)
                         : (c.O_RDONLY | (c.O_NONBLOCK || 0) | (c.O_NOCTTY || 0));
    // 438 is octal 0666, read and write for everyone, less what the process's umask takes away.
    HEAP32[fd >> 2] = gedconvFs.openSync(gedconvPath(path, length), flags, 438);
    return 0;
  } catch (e) {
    return gedconvNodeFailure(e);
  }
});

EM_JS(int, gedconvNodeRead, (int fd, double offset, uint8_t* data, int size, int* got), {
  try {
    // The offset comes as a double because an int here has 32 bits; a double holds whole numbers
    // exactly up to 2^53.
    HEAP32[got >> 2] = gedconvFs.readSync(fd, HEAPU8, data, size, offset);
    return 0;
  } catch (e) {
    return gedconvNodeFailure(e);
  }
});

EM_JS(int, gedconvNodeWrite, (int fd, const uint8_t* data, int size, int* written), {
  try {
    // No position is given, so each write goes on where the last one on this descriptor ended.
    HEAP32[written >> 2] = gedconvFs.writeSync(fd, HEAPU8, data, size);
    return 0;
  } catch (e) {
    return gedconvNodeFailure(e);
  }
});

EM_JS(int, gedconvNodeOnDescriptor, (int fd, int what), {
  try {
    // `what` is 0 to flush the file to the disk; any other value closes it.
    if (what == 0) gedconvFs.fsyncSync(fd); else gedconvFs.closeSync(fd);
    return 0;
  } catch (e) {
    return gedconvNodeFailure(e);
  }
});

EM_JS(int, gedconvNodeStat, (const char* path, int length, int fd, int* out), {
  try {
    // With bigint the sizes and numbers come exact, and the mtimeNs and ctimeNs that
    // gedconvDescribe reads exist only in this form.
    const options = {bigint: true};
    // A null path selects the open descriptor instead.
    const status = path ? gedconvFs.statSync(gedconvPath(path, length), options)
                        : gedconvFs.fstatSync(fd, options);
    gedconvDescribe(status, out);
    return 0;
  } catch (e) {
    return gedconvNodeFailure(e);
  }
});

EM_JS(int, gedconvNodeWritable, (const char* path, int length), {
  try {
    gedconvFs.accessSync(gedconvPath(path, length), gedconvFs.constants.W_OK);
    return 0;
  } catch (e) {
    return gedconvNodeFailure(e);
  }
});

// The names of a folder, each followed by a NUL, kept for gedconvNodeTakeListing.
EM_JS(int, gedconvNodeList, (const char* path, int length, int* size), {
  try {
    const parts = [];
    for (const name of gedconvFs.readdirSync(gedconvPath(path, length), {encoding: "buffer"})) {
      parts.push(name, Buffer.alloc(1));
    }
    // The listing waits here between two calls, since the program must learn its size before it
    // can make room. A second listing before the take would replace it.
    globalThis.gedconvListing = Buffer.concat(parts);
    HEAP32[size >> 2] = globalThis.gedconvListing.length;
    return 0;
  } catch (e) {
    return gedconvNodeFailure(e);
  }
});

EM_JS(void, gedconvNodeTakeListing, (char* out), {
  HEAPU8.set(globalThis.gedconvListing, out);
  globalThis.gedconvListing = null;
});

EM_JS(int, gedconvNodeOnPaths, (const char* from, int fromLength, const char* to, int toLength), {
  try {
    // A null `to` means remove. An empty name is still a non-null pointer and goes to rename.
    if (to) {
      gedconvFs.renameSync(gedconvPath(from, fromLength), gedconvPath(to, toLength));
    } else {
      gedconvFs.unlinkSync(gedconvPath(from, fromLength));
    }
    return 0;
  } catch (e) {
    return gedconvNodeFailure(e);
  }
});
// clang-format on

namespace gedconv {

namespace {

int errorOf(int failure) {
  static constexpr int kErrors[] = {
      0,      ENOENT, EEXIST, EACCES, EPERM,  ENOTDIR, EISDIR, ENAMETOOLONG, EMFILE, ENFILE, ENOSPC,
      EDQUOT, EROFS,  ELOOP,  EINVAL, ENOMEM, EFBIG,   EIO,    EXDEV,        EBUSY,  EILSEQ};
  if (failure == 0) return 0;
  // A number outside the table becomes EIO, so a failure is never read past the end or taken for
  // success.
  if (failure < 0 || failure >= static_cast<int>(std::size(kErrors))) return EIO;
  return kErrors[failure];
}

int fdOf(FileHandle file) { return static_cast<int>(file); }

int lengthOf(const std::string& path) { return static_cast<int>(path.size()); }

// The current folder is "" to the file system and "." to the host.
std::string hostPath(const std::string& path) { return path.empty() ? "." : path; }

// Joins the low half (first) and the high half (second). Each goes through uint32_t, or a low half
// with its top bit set would spread its sign over the high half: {-1, 0} must give 4294967295, not
// -1.
int64_t whole(const int* halves) {
  return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(halves[1])) << 32) |
                              static_cast<uint32_t>(halves[0]));
}

// On failure `info` is left as it was and `out` is not looked at.
int describe(int failure, const int* out, EntryInfo* info) {
  if (failure != 0) return errorOf(failure);
  info->kind = out[0] == 0   ? EntryKind::kFile
               : out[0] == 1 ? EntryKind::kFolder
                             : EntryKind::kOther;
  info->size = whole(out + 2);
  // Device and node number together identify a file whatever path led to it.
  info->identity = {static_cast<uint64_t>(whole(out + 4)), static_cast<uint64_t>(whole(out + 6))};
  info->modified = whole(out + 8);
  info->statusChanged = whole(out + 10);
  return 0;
}

}  // namespace

NodeFileCalls::NodeFileCalls() { gedconvInstallNodeCalls(); }

int NodeFileCalls::openRead(const std::string& path, FileHandle* file) {
  // `*file` is set only on success, so a failed open leaves the caller's handle unchanged.
  int fd = -1;
  if (int error = errorOf(gedconvNodeOpen(path.data(), lengthOf(path), 0, &fd)); error != 0) {
    return error;
  }
  *file = fd;
  return 0;
}

int NodeFileCalls::createNew(const std::string& path, FileHandle* file) {
  int fd = -1;
  if (int error = errorOf(gedconvNodeOpen(path.data(), lengthOf(path), 1, &fd)); error != 0) {
    return error;
  }
  *file = fd;
  return 0;
}

// Files without a name are not offered here; EOPNOTSUPP tells the caller so, and linkUnnamed
// answers the same.
int NodeFileCalls::createUnnamed(const std::string& /*folder*/, FileHandle* /*file*/) {
  return EOPNOTSUPP;
}

int NodeFileCalls::linkUnnamed(FileHandle /*file*/, const std::string& /*path*/) {
  return EOPNOTSUPP;
}

// One call reads at most 1 GiB (2^30 bytes), which also fits the int passed to Node. Asked for 3
// GiB it sets `got` to 1 GiB at the most, so a caller must go on from offset + got. A count of 0
// for a non-zero size is the end of the file.
int NodeFileCalls::readAt(FileHandle file, int64_t offset, uint8_t* data, size_t size,
                          size_t* got) {
  // Node reads into the program's memory directly, at most 2 GiB at once.
  const int chunk = static_cast<int>(size < (1u << 30) ? size : (1u << 30));
  int count = 0;
  if (int error =
          errorOf(gedconvNodeRead(fdOf(file), static_cast<double>(offset), data, chunk, &count));
      error != 0) {
    return error;
  }
  *got = static_cast<size_t>(count);
  return 0;
}

int NodeFileCalls::write(FileHandle file, const uint8_t* data, size_t size, size_t* written) {
  // The same bound as in readAt. Node may also write less than asked, so the caller must continue
  // after `written` bytes.
  const int chunk = static_cast<int>(size < (1u << 30) ? size : (1u << 30));
  int count = 0;
  if (int error = errorOf(gedconvNodeWrite(fdOf(file), data, chunk, &count)); error != 0) {
    return error;
  }
  *written = static_cast<size_t>(count);
  return 0;
}

void NodeFileCalls::startWriting(FileHandle /*file*/, int64_t /*offset*/, int64_t /*size*/) {}

int NodeFileCalls::flush(FileHandle file) {
  return errorOf(gedconvNodeOnDescriptor(fdOf(file), 0));
}

int NodeFileCalls::close(FileHandle file) {
  return errorOf(gedconvNodeOnDescriptor(fdOf(file), 1));
}

int NodeFileCalls::inspect(const std::string& path, EntryInfo* info) {
  const std::string host = hostPath(path);
  int out[12] = {};
  // `out` is passed on as a pointer, and describe reads it only after the stat call has filled it,
  // whatever the order of the arguments.
  return describe(gedconvNodeStat(host.data(), lengthOf(host), -1, out), out, info);
}

int NodeFileCalls::inspectOpen(FileHandle file, EntryInfo* info) {
  int out[12] = {};
  return describe(gedconvNodeStat(nullptr, 0, fdOf(file), out), out, info);
}

int NodeFileCalls::checkWritable(const std::string& path) {
  const std::string host = hostPath(path);
  if (int error = errorOf(gedconvNodeWritable(host.data(), lengthOf(host))); error != 0) {
    return error;
  }
  // As the POSIX calls: a file its owner may not write is read-only.
  int out[12] = {};
  // Asks for the owner's write bit even after the access check has passed, as that check lets a
  // privileged user write anything: mode 0444 has no bit in common with 0200 and gives EACCES.
  // Folders are left to the access check alone.
  if (gedconvNodeStat(host.data(), lengthOf(host), -1, out) == 0 && out[0] == 0 &&
      (out[1] & 0200) == 0) {
    return EACCES;
  }
  return 0;
}

int NodeFileCalls::listFolder(const std::string& path, std::vector<std::string>* names) {
  const std::string host = hostPath(path);
  int size = 0;
  if (int error = errorOf(gedconvNodeList(host.data(), lengthOf(host), &size)); error != 0) {
    return error;
  }
  std::string listing(static_cast<size_t>(size), '\0');
  // Fetches the bytes that gedconvNodeList has just set aside and lets them go on the JavaScript
  // side, so it may run only once for each listing.
  gedconvNodeTakeListing(listing.data());
  names->clear();
  // Every name ends with a NUL, so find always succeeds. "a", NUL, "bc", NUL has size 5: the names
  // start at 0 and 2, and the loop ends with start at 5. An empty folder has size 0 and gives no
  // names.
  for (size_t start = 0; start < listing.size();) {
    const size_t end = listing.find('\0', start);
    names->push_back(listing.substr(start, end - start));
    start = end + 1;
  }
  return 0;
}

int NodeFileCalls::rename(const std::string& from, const std::string& to) {
  return errorOf(gedconvNodeOnPaths(from.data(), lengthOf(from), to.data(), lengthOf(to)));
}

int NodeFileCalls::remove(const std::string& path) {
  // The null second path selects unlink, which removes files but not folders.
  return errorOf(gedconvNodeOnPaths(path.data(), lengthOf(path), nullptr, 0));
}

bool runsUnderNode() { return gedconvRunsUnderNode() == 1; }

FileCalls& systemFileCalls() {
  // Under Node, the real file system by Node's calls; in the page,
  // Emscripten's file system in memory by the C library's, names kept as
  // their bytes.
  if (runsUnderNode()) {
    // Built on first use and only in this branch, because its constructor calls require, which a
    // page does not have.
    static NodeFileCalls node;
    return node;
  }
  static PageFileCalls page;
  return page;
}

}  // namespace gedconv
