// Text values that today's readers would take for pointers or escapes, made
// safe.
//
// Readers differ on "@" in text: Gramps reads "@@" as one "@", LifeLines
// and Perl's Gedcom module keep both; all three take a value (or a joined
// note) that begins and ends with "@" for a pointer to a record, and
// LifeLines then refuses the whole file. The npm reader `gedcom` takes a
// value whose first word is "@", something without a blank, "@" ("@I5@ was
// here", "@#DGREGORIAN@ 1900") for a pointer or an escape and loses the
// text. A single "@" inside a text is read as itself by all of them, so it
// is written as it is. Where a value would be misread, an invisible WORD
// JOINER (U+2060) goes in: before the first "@" of a value that begins and
// ends with "@" or whose first word has that shape, and between two "@" in a
// row. Every byte of the text stays, in its order.
#pragma once

#include <string>
#include <string_view>

namespace gedconv {

// U+2060 WORD JOINER in UTF-8.
inline constexpr std::string_view kWordJoiner = "\xE2\x81\xA0";

// True when `text`, without the blanks around it, begins and ends with "@"
// and holds at least two bytes.
bool looksLikePointer(std::string_view text);

// True when the first word of `text` (after the blanks before it, up to
// the next blank) begins with "@" and holds another "@": the shape of a
// pointer ("@I5@") or of an escape ("@#DGREGORIAN@").
bool startsWithPointerShape(std::string_view text);

// Puts the word joiner between every two "@" in a row; true when it did.
bool separateAtSigns(std::string& text);

// Puts the word joiner before the first "@" when looksLikePointer(text) or
// startsWithPointerShape(text); true when it did.
bool guardPointerShape(std::string& text);

}  // namespace gedconv
