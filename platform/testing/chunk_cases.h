// The cases of an output file that sends a write of a whole chunk or more,
// with nothing held back, out at once as it is, and bytes held back first,
// together with what follows them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace gedconv::test {

struct ChunkCase {
  const char* label;
  std::vector<size_t> pieces;  // the sizes written, in turn
  std::vector<size_t> before;  // the writes the system is asked for before the commit
};

inline std::vector<ChunkCase> chunkCases(size_t chunk) {
  return {
      {"one chunk", {chunk}, {chunk}},
      {"more than a chunk", {2 * chunk + 1}, {2 * chunk + 1}},
      {"bytes held back before a chunk", {2, chunk}, {chunk + 2}},
      {"chunks beside a filled buffer", {chunk, 2, chunk - 2, chunk, 5}, {chunk, chunk, chunk}},
      {"less than a chunk", {chunk - 1}, {}},
  };
}

// Writes the pieces of `c` to `out`, each of its own letter, and returns
// the bytes written.
inline std::string writePieces(OutputFile& out, const ChunkCase& c) {
  std::string written;
  for (size_t i = 0; i < c.pieces.size(); ++i) {
    const std::string piece(c.pieces[i], static_cast<char>('a' + i));
    out.write(piece);
    written += piece;
  }
  return written;
}

}  // namespace gedconv::test
