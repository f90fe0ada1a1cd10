/*
 * Checks how the pieces of a note become NOTE, CONC and CONT lines, where the lines are cut and
 * where word joiners go in. Strings are turned into pieces by their length, passed to
 * joinNotePieces(), and the lines are compared either as one rendered string or, with the joiners
 * erased, as the text noteText() reads back. The last test drives a NoteJoiner directly, since it
 * must see whether lines have come out before finish().
 */
#include "gedmodern/note_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gedmodern/pointer_guard.h"

namespace gedconv {
namespace {

using Kind = NoteLine::Kind;

// A piece of the full width: `text` filled up to 78 bytes with "x".
std::string full(std::string text) {
  // The subtraction is unsigned, so `text` must not be longer than 78 bytes: with 79 the count
  // would wrap round to a huge number and append() would throw.
  text.append(kNotePieceWidth - text.size(), 'x');
  return text;
}

// The width counts bytes, not characters. A string of exactly 78 bytes therefore runs on into the
// next piece, and one of 77 ends its line of text.
NotePiece piece(const std::string& text) { return {text, text.size() == kNotePieceWidth}; }

// The brackets show where each value begins and ends, so a blank at either end of a line is not
// lost in a failure message.
std::string render(const std::vector<NoteLine>& lines) {
  std::string text;
  for (const NoteLine& line : lines) {
    text += line.kind == Kind::kNote ? "NOTE" : line.kind == Kind::kConc ? "CONC" : "CONT";
    text += "[" + line.value + "]";
  }
  return text;
}

const std::string kFull = full("");          // 78 x
// Taken from kFull, so it must stay below it: these globals are initialised from top to bottom.
const std::string kShort = kFull.substr(1);  // 77 x
const std::string WJ(kWordJoiner);

TEST(NoteLinesTest, FullPiecesContinueTheLineShorterOnesEndIt) {
  struct Case {
    const char* label;
    std::vector<std::string> pieces;
    std::string lines;
    int guarded;
  };
  // Where a continued piece begins with a blank, the cut moves past the blank and one character
  // more: two full pieces, the second starting with " x", give lines of 80 and 76 bytes. For "@@"
  // the count depends on where the pair lies. Inside one piece separateAtSigns() reports a change
  // and the count is 1; across two pieces add() itself puts the joiner in front of the second "@",
  // and the count stays 0.
  const Case cases[] = {
      {"one piece", {"Born at sea."}, "NOTE[Born at sea.]", 0},
      {"a full piece and the rest", {kFull, "end"}, "NOTE[" + kFull + "]CONC[end]", 0},
      {"width minus one ends a line", {kShort, "next"}, "NOTE[" + kShort + "]CONT[next]", 0},
      {"two full pieces", {kFull, kFull, "z"}, "NOTE[" + kFull + "]CONC[" + kFull + "]CONC[z]", 0},
      {"short, full, short", {"a", kFull, "b", "c"}, "NOTE[a]CONT[" + kFull + "]CONC[b]CONT[c]", 0},
      {"a full piece last", {"a", kFull}, "NOTE[a]CONT[" + kFull + "]", 0},
      {"blanks that begin a continued piece go to the line before",
       {kFull, "  word and more"},
       "NOTE[" + kFull + "  w]CONC[ord and more]",
       0},
      {"a continued piece that is one word after a blank",
       {kFull, " a", "b"},
       "NOTE[" + kFull + " a]CONT[b]",
       0},
      {"a blank that begins a new line stays", {"a", " b"}, "NOTE[a]CONT[ b]", 0},
      {"a one-letter word after the cut, then a word",
       {kFull, " a bcd"},
       "NOTE[" + kFull + " a b]CONC[cd]",
       0},
      {"only one-letter words after the cut", {kFull, " a b c"}, "NOTE[" + kFull + " a b c]", 0},
      {"a one-letter word before the cut",
       {full("x a"), "bcd"},
       "NOTE[" + full("x a") + "]CONC[bcd]",
       0},
      {"a piece that begins with a blank between full ones",
       {kFull, full(" "), "end"},
       "NOTE[" + kFull + " x]CONC[" + std::string(76, 'x') + "]CONC[end]",
       0},
      {"a character of several bytes moves whole",
       {kFull,
        " \xC3\xBC"
        "ber"},
       "NOTE[" + kFull + " \xC3\xBC]CONC[ber]",
       0},
      {"an at sign in the middle", {"mail hans@example.org"}, "NOTE[mail hans@example.org]", 0},
      {"an at sign at the start", {"@ home"}, "NOTE[@ home]", 0},
      {"an at sign at the end", {"home @"}, "NOTE[home @]", 0},
      {"a pointer shape", {"@ FAMILY CO. OF @"}, "NOTE[" + WJ + "@ FAMILY CO. OF @]", 1},
      {"a pointer shape on a later line", {"a", "@N1@"}, "NOTE[a]CONT[" + WJ + "@N1@]", 1},
      {"a pointer shape once joined",
       {full("@"), "end @"},
       "NOTE[" + WJ + full("@") + "]CONC[end @]",
       1},
      {"at signs in a row", {"a@@b"}, "NOTE[a@" + WJ + "@b]", 1},
      {"at signs in a row across a cut",
       {full("").substr(0, 77) + "@", "@b"},
       "NOTE[" + kShort + "@]CONC[" + WJ + "@b]",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<NotePiece> pieces;
    for (const std::string& text : c.pieces) pieces.push_back(piece(text));
    // joinNotePieces() adds to this count instead of setting it, so each case has to start from 0.
    int guarded = 0;
    std::vector<NoteLine> lines = joinNotePieces(pieces, 1, &guarded);
    EXPECT_EQ(render(lines), c.lines);
    EXPECT_EQ(guarded, c.guarded);
  }
}

// Whatever the words at the cuts, no CONC line begins with a blank and no
// line that a CONC line follows ends with one.
TEST(NoteLinesTest, NoCutLiesBesideABlank) {
  const std::vector<std::string> words = {"a", "I", "bc", " ", "def", "\xC3\xBC"};
  for (size_t shift = 0; shift < words.size(); ++shift) {
    SCOPED_TRACE(shift);
    // A long line of text cut into full pieces, in the middle of words.
    std::string text;
    // Steps of 5 through 6 words reach each word before one repeats; with shift 0 the order is 0,
    // 5, 4, 3, 2, 1. The word " " between its neighbours' blanks makes runs of three blanks, so a
    // cut may have to move by several bytes.
    for (size_t i = 0; text.size() < 700; ++i) {
      text += words[(i * 5 + shift) % words.size()];
      text += ' ';
    }
    std::vector<NotePiece> pieces;
    // Each piece but the last is full, so the whole text is one line of text and is broken up by
    // CONC lines alone.
    for (size_t at = 0; at < text.size(); at += kNotePieceWidth) {
      pieces.push_back(piece(text.substr(at, kNotePieceWidth)));
    }
    int guarded = 0;
    std::vector<NoteLine> lines = joinNotePieces(pieces, 1, &guarded);
    // Starts at 1 because the NOTE line has no line before it to look at.
    for (size_t i = 1; i < lines.size(); ++i) {
      // 7 is the lead "2 CONC " under a note of level 1, as leadBytes() counts it: one digit and 6
      // bytes. The limit leaves a value at most 246 bytes.
      EXPECT_LE(lines[i].value.size() + 7 + 2, 255u) << i;
      if (lines[i].kind != Kind::kConc) continue;
      EXPECT_NE(lines[i].value.front(), ' ') << i;
      EXPECT_NE(lines[i - 1].value.back(), ' ') << i;
    }
    std::string read = noteText(lines);
    // The words hold no joiner of their own, so each one found was put in by the code under test
    // and can be erased before comparing.
    for (size_t at; (at = read.find(kWordJoiner)) != std::string::npos;) {
      read.erase(at, kWordJoiner.size());
    }
    EXPECT_EQ(read, text);
  }
}

// Whatever the lines, the text read back is every byte of every piece in
// order, CONT lines starting new lines of text, word joiners aside.
TEST(NoteLinesTest, TheJoinedTextHoldsEveryPieceInOrder) {
  // The second note begins and ends with "@", so it is guarded as a whole. Its " " follows a full
  // piece and stays in the first line of text, but is short itself, so "end@" starts a new one.
  const std::vector<std::vector<std::string>> notes = {
      {kFull, "  lead", kShort, "@", kFull, "@@ x @", "tail"},
      {full("@"), full(" "), " ", "end@"},
  };
  for (const auto& texts : notes) {
    std::vector<NotePiece> pieces;
    std::string expected;
    for (size_t i = 0; i < texts.size(); ++i) {
      pieces.push_back(piece(texts[i]));
      // The joining rule worked out independently: a line break comes before a piece only when the
      // piece before it was not full.
      if (i > 0 && texts[i - 1].size() != kNotePieceWidth) expected += '\n';
      expected += texts[i];
    }
    int guarded = 0;
    std::string text = noteText(joinNotePieces(pieces, 1, &guarded));
    for (size_t at; (at = text.find(kWordJoiner)) != std::string::npos;) {
      text.erase(at, kWordJoiner.size());
    }
    EXPECT_EQ(text, expected);
  }
}

}  // namespace
}  // namespace gedconv

namespace gedconv {
namespace {

// A note past the window is written as its pieces come; as its end is not
// known when its first line goes, a first line that begins with "@" gets
// the joiner, which a shorter note gets only when it also ends with "@".
TEST(NoteLinesTest, ANoteLongerThanTheWindowIsWrittenAsItComes) {
  const std::string full(kNotePieceWidth, 'x');
  // 65536 / 78 is 840, so the second round takes 850 pieces: 66300 bytes, past the window. The
  // first round's 780 bytes stay held until the end.
  for (size_t fullPieces : {size_t{10}, kNoteWindowBytes / kNotePieceWidth + 10}) {
    SCOPED_TRACE(fullPieces);
    const bool longNote = fullPieces > kNoteWindowBytes / kNotePieceWidth;
    std::vector<NoteLine> lines;
    NoteJoiner joiner(1, [&](const NoteLine& line) { lines.push_back(line); });
    // A blank follows the "@", so this line has no pointer shape of its own and
    // guardPointerShape() leaves it alone; a joiner here can only come from guardFirstLine().
    joiner.add({"@ start", false});
    std::string expected = "@ start\n";
    for (size_t i = 0; i < fullPieces; ++i) {
      joiner.add({full, true});
      expected += full;
    }
    joiner.add({"end", false});
    expected += "end";
    // Must be looked at before finish(), which hands on the held lines of a short note too.
    EXPECT_EQ(lines.empty(), !longNote);
    int guarded = joiner.finish();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().value, longNote ? WJ + "@ start" : "@ start");
    // The first line of text had already ended when the window filled, so guardFirstLine() raises
    // the count itself.
    EXPECT_EQ(guarded, longNote ? 1 : 0);
    std::string read = noteText(lines);
    for (size_t at; (at = read.find(kWordJoiner)) != std::string::npos;) {
      read.erase(at, kWordJoiner.size());
    }
    EXPECT_EQ(read, expected);
  }
}

}  // namespace
}  // namespace gedconv
