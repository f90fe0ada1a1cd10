#include "cardconv/notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/memory_file_system.h"

namespace gedconv {
namespace {

// The NOTE lines of `bytes` as one byte after another makes them: the rule
// itself, without any shortcut.
std::string notesByTheRule(const std::string& bytes) {
  std::string lines;
  std::string piece;
  auto flush = [&] {
    while (!piece.empty() && piece.back() == ' ') piece.pop_back();
    if (!piece.empty()) lines += "1 NOTE " + piece + "\r\n";
    piece.clear();
  };
  for (char c : bytes) {
    const auto b = static_cast<uint8_t>(c);
    if (b == 10) {
      flush();
    } else if (b >= 20) {
      piece += c;
      if (piece.size() == 78) flush();
    }
  }
  flush();
  return lines;
}

// The NOTE lines the gatherer writes for `bytes`, taken in one run, into
// a file of chunk size `chunk`.
std::string gathered(const std::string& bytes, size_t chunk = 0) {
  MemoryFileSystem files;
  files.setChunkSize(chunk);
  GedcomWriter writer;
  writer.create(files, "N.GED");
  NoteGatherer notes(writer);
  notes.addBytes(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  notes.flushNoteLine();
  writer.close();
  return *files.file("N.GED");
}

TEST(NoteGatherer, EveryByteValueAtEveryPlaceOfARun) {
  // Each byte value in the middle of runs of text of every length up to and
  // beyond a piece, so that it falls on each place of an eight-byte word and
  // next to the end of a piece.
  for (int value = 0; value < 256; ++value) {
    for (size_t before : {0, 1, 5, 7, 8, 9, 15, 70, 76, 77, 78, 79, 85}) {
      std::string bytes(before, 'a');
      bytes += static_cast<char>(value);
      bytes += std::string(20, 'b');
      ASSERT_EQ(gathered(bytes), notesByTheRule(bytes)) << "byte " << value << " after " << before;
    }
  }
}

TEST(NoteGatherer, RunsOfDroppedBytesBetweenTextAndLineEnds) {
  // Runs of dropped bytes shorter than, as long as and longer than a word,
  // starting at each place of a word and next to the end of a piece, with
  // and without a line end among them and text after them.
  for (char dropped : {'\0', '\x01', '\x09', '\x0b', '\x13'}) {
    for (size_t before : {0, 1, 7, 8, 9, 70, 77, 78}) {
      for (size_t count : {1, 7, 8, 9, 15, 16, 17, 40}) {
        for (bool lineEnd : {false, true}) {
          std::string bytes(before, 'a');
          bytes += std::string(count, dropped);
          if (lineEnd) bytes += '\n';
          bytes += std::string(count, dropped) + "bb  " + std::string(count, dropped);
          bytes += std::string(30, 'c') + std::string(count, dropped);
          ASSERT_EQ(gathered(bytes), notesByTheRule(bytes))
              << "byte " << int{dropped} << " after " << before << ", " << count << " of them"
              << (lineEnd ? " around a line end" : "");
        }
      }
    }
  }
}

TEST(NoteGatherer, APieceFilledByWholeWordsEndsBeforeWhatFollows) {
  // Text that lands the piece on exactly its full width in whole words,
  // then dropped bytes, then a few bytes of text at the very end, or a run
  // of text: the full piece ends at once, as the byte-by-byte rule has it.
  for (size_t lead : {6, 14, 70}) {
    for (const std::string& after : {std::string(8, '\0'), std::string(9, '\x01'), std::string()}) {
      for (const std::string& tail :
           {std::string("xyz"), std::string(20, 'z'), std::string("\n")}) {
        std::string bytes(lead, 'a');
        bytes += '\x01';  // a dropped byte, so that the words of text begin after it
        bytes += std::string(78 - lead, 'b');
        bytes += after + tail;
        ASSERT_EQ(gathered(bytes), notesByTheRule(bytes))
            << lead << " bytes first, " << after.size() << " dropped after, tail of "
            << tail.size();
      }
    }
  }
}

TEST(NoteGatherer, LongTextWithMixedBytes) {
  std::string bytes;
  for (int i = 0; i < 5000; ++i) {
    bytes += static_cast<char>(i % 97 == 0   ? 10
                               : i % 89 == 0 ? 3
                               : i % 31 == 0 ? ' '
                                             : 20 + i % 236);
  }
  EXPECT_EQ(gathered(bytes), notesByTheRule(bytes));
  // Taken in pieces of every size, the same lines come out.
  for (size_t step : {1, 3, 8, 77, 79}) {
    SCOPED_TRACE(step);
    MemoryFileSystem files;
    GedcomWriter writer;
    writer.create(files, "N.GED");
    NoteGatherer notes(writer);
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    for (size_t at = 0; at < bytes.size(); at += step) {
      notes.addBytes(std::span<const uint8_t>(data + at, std::min(step, bytes.size() - at)));
    }
    notes.flushNoteLine();
    writer.close();
    EXPECT_EQ(*files.file("N.GED"), notesByTheRule(bytes));
  }
}

TEST(NoteGatherer, PiecesMeetingTheEndOfAChunkGiveTheSameLines) {
  // Files whose chunks are too small for a NOTE line to be built in place
  // (a piece then goes through valueLine) and just large enough, and
  // chunks in which the pieces start at every place up to the chunk's end.
  std::string bytes;
  for (int i = 0; i < 6000; ++i) {
    bytes += static_cast<char>(i % 97 == 0   ? 10
                               : i % 89 == 0 ? 3
                               : i % 7 == 0  ? ' '
                                             : 'a' + i % 26);
  }
  const std::string expected = notesByTheRule(bytes);
  for (size_t chunk : {size_t{7}, size_t{93}, size_t{94}, size_t{95}, size_t{256}, size_t{1000},
                       GedcomWriter::kBufferSize}) {
    EXPECT_EQ(gathered(bytes, chunk), expected) << "chunk " << chunk;
  }
}

TEST(NoteGatherer, LooksAtNoByteBeyondThoseGiven) {
  // Bytes that end exactly where their heap block ends, in every length up
  // to a few words of eight and beyond a piece, so that a look past the
  // last byte given would read outside the block (the sanitizer builds
  // report it) and a byte beyond could change the lines.
  for (const std::string& unit : {std::string("AB"), std::string("A\n"), std::string("A\x01"),
                                  std::string(1, '\0'), std::string("A ")}) {
    for (size_t size = 0; size <= 100; ++size) {
      std::string bytes;
      while (bytes.size() < size) bytes += unit;
      bytes.resize(size);
      const std::vector<uint8_t> exact(bytes.begin(), bytes.end());
      MemoryFileSystem files;
      GedcomWriter writer;
      writer.create(files, "N.GED");
      NoteGatherer notes(writer);
      notes.addBytes(exact);
      notes.flushNoteLine();
      writer.close();
      ASSERT_EQ(*files.file("N.GED"), notesByTheRule(bytes)) << size << " bytes of " << unit;
    }
  }
}

}  // namespace
}  // namespace gedconv
