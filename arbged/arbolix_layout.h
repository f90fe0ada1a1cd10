// The byte layouts of the Arbolix record files PERSFILE and MARRFILE: the
// record lengths and every field's 0-based offset and width. The reader and
// the test encoder both use these names.
#pragma once

#include <cstddef>

namespace gedconv::arbolix {

// One field of a record: `offset` bytes from the start of the record,
// `width` bytes long.
struct Field {
  size_t offset;
  size_t width;
};

// The four fields of an event: a date text and three place parts, which lie
// one after the other, and all four as one field.
struct EventBlock {
  Field date;
  Field place1;
  Field place2;
  Field place3;
  Field all;
};

// Number fields hold a 4-byte MBF real in their first bytes; a 5-byte field
// has one more byte that is not read.
inline constexpr size_t kNumberWidth = 4;
inline constexpr size_t kDateFieldWidth = 11;  // the date text of an event
inline constexpr size_t kPlace1Width = 18;
inline constexpr size_t kPlace2Width = 16;
inline constexpr size_t kPlace3Width = 16;
inline constexpr size_t kEventBlockWidth =
    kDateFieldWidth + kPlace1Width + kPlace2Width + kPlace3Width;

// An event block whose date starts at `offset`, its place parts following.
constexpr EventBlock eventBlockAt(size_t offset) {
  return {{offset, kDateFieldWidth},
          {offset + kDateFieldWidth, kPlace1Width},
          {offset + kDateFieldWidth + kPlace1Width, kPlace2Width},
          {offset + kDateFieldWidth + kPlace1Width + kPlace2Width, kPlace3Width},
          {offset, kEventBlockWidth}};
}

namespace marrfile {
inline constexpr size_t kRecordLength = 128;
inline constexpr Field kMark{0, 4};                        // present when greater than 0
inline constexpr Field kHusband{5, 5};                     // person number; 0 = none
inline constexpr Field kWife{10, 5};                       // person number; 0 = none
inline constexpr EventBlock kMarriage = eventBlockAt(20);  // bytes 20-80
}  // namespace marrfile

namespace persfile {
inline constexpr size_t kRecordLength = 256;
inline constexpr Field kPersonNumber{0, 5};  // below 1: no person
inline constexpr Field kSurname{5, 20};
inline constexpr Field kGivenNames{25, 30};
inline constexpr Field kSex{55, 2};                       // the first byte is the sex code
inline constexpr EventBlock kBirth = eventBlockAt(72);    // bytes 72-132
inline constexpr EventBlock kDeath = eventBlockAt(133);   // bytes 133-193
inline constexpr EventBlock kBurial = eventBlockAt(194);  // bytes 194-254
}  // namespace persfile

// True when `block.all` is the four fields, one right after the other, as
// the event writing takes them from it.
constexpr bool isWholeBlock(const EventBlock& block) {
  return block.all.offset == block.date.offset &&
         block.place1.offset == block.date.offset + block.date.width &&
         block.place2.offset == block.place1.offset + block.place1.width &&
         block.place3.offset == block.place2.offset + block.place2.width &&
         block.all.offset + block.all.width == block.place3.offset + block.place3.width;
}
static_assert(isWholeBlock(marrfile::kMarriage) && isWholeBlock(persfile::kBirth) &&
              isWholeBlock(persfile::kDeath) && isWholeBlock(persfile::kBurial));
static_assert(marrfile::kMarriage.place3.offset + kPlace3Width == 81);
static_assert(persfile::kBurial.place3.offset + kPlace3Width == 255);

}  // namespace gedconv::arbolix
