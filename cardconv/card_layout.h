// The byte layout of a card file (.CRD): the Stirpex header, the card
// geometry of each program, and the fields of start cards, continuation
// cards, event fields, spouse slots and parent/child entries. Offsets inside
// a card are 0-based; every multi-byte number is little-endian.
#pragma once

#include "common/card_date_layout.h"

namespace gedconv::card_layout {

// Stirpex header: the first 100 bytes of the file.
inline constexpr int kHeaderSize = 100;
inline constexpr int kHeaderStartOffset = 0;  // 4 bytes, 32-bit signed
inline constexpr int kHeaderStartOffsetWidth = 4;
inline constexpr int kHeaderCardSize = 19;     // 2 bytes, 16-bit signed
inline constexpr int kHeaderEventCounts = 23;  // 6 unsigned bytes, summed
inline constexpr int kHeaderEventCountsWidth = 6;
// The people count (2 bytes, link rule) stands at startOffset; card 0
// begins right after it, so card byte 0 of card 0 is at 1-based position
// startOffset + 3.
inline constexpr int kCardBaseAfterStartOffset = 3;
inline constexpr int kPeopleCountWidth = 2;

// Cognata: no header is read; the geometry is fixed.
inline constexpr int kCognataCardSize = 505;
inline constexpr int kCognataCardBase = 611;

// Start card.
inline constexpr int kPersonNumber = 0;      // 2 bytes, link rule
inline constexpr int kContinuationCard = 2;  // 2 bytes, link rule; 0 = none
inline constexpr int kCardFlag = 4;          // 1 byte
inline constexpr int kNameLength = 6;        // 1 byte: the name has nameLength + 1 bytes
inline constexpr int kOccupation = 101;
inline constexpr int kOccupationWidth = 21;
inline constexpr int kBirth = 122;        // event field
inline constexpr int kDeath = 151;        // event field
inline constexpr int kSpouseCount = 180;  // 1 byte
inline constexpr int kParentCount = 181;  // 1 byte
inline constexpr int kChildCount = 182;   // 1 byte
inline constexpr int kName = 185;
inline constexpr int kBurialAfterName = 214;  // burial field at 214 + nameLength
// The link area (spouse slots, then parent entries, then child entries,
// then the note text) begins at nameLength + this + structureOffset.
inline constexpr int kStirpexLinkStart = 385;
inline constexpr int kCognataLinkStart = 269;

// Continuation card.
inline constexpr int kNextContinuation = 2;   // 2 bytes, link rule; 0 = end of chain
inline constexpr int kContinuationNotes = 7;  // note text up to the card's last byte

// Event field (birth, death, burial): 29 bytes.
inline constexpr int kEventFieldWidth = 29;
inline constexpr int kEventDate = 1;  // packed date, common/card_date_layout.h
inline constexpr int kEventPlace = 4;
inline constexpr int kPlaceWidth = 25;
static_assert(kEventDate + card_date_layout::kBytes == kEventPlace);
static_assert(kEventPlace + kPlaceWidth == kEventFieldWidth);

// Spouse slot: 35 bytes.
inline constexpr int kSpouseSlotSize = 35;
inline constexpr int kSlotSpouse = 0;  // 2 bytes, link rule
inline constexpr int kSlotDate = 3;    // packed date, common/card_date_layout.h
inline constexpr int kSlotPlace = 6;   // kPlaceWidth bytes
static_assert(kSlotDate + card_date_layout::kBytes == kSlotPlace);

// Parent entry and child entry: 3 bytes each.
inline constexpr int kEntrySize = 3;
inline constexpr int kEntryNumber = 0;  // 2 bytes, link rule
inline constexpr int kEntryType = 2;    // parent entry: 0 = use this parent

// Card flag, read in this order: modulo 32; 16..31 deleted; 8..15 a
// continuation card; 4..7 less 4; then 1 male, 2 female, 0 or 3 unknown.
inline constexpr int kFlagModulus = 32;
inline constexpr int kFlagDeleted = 16;
inline constexpr int kFlagContinuation = 8;
inline constexpr int kFlagIgnored = 4;
inline constexpr int kSexMale = 1;
inline constexpr int kSexFemale = 2;

// Link rule: Stirpex treats a high byte above this as no link (0).
inline constexpr int kStirpexHighestHighByte = 30;

// Note text: 10 ends a note line; bytes from 20 up are text; the others are
// ignored. A note line holds at most 78 bytes.
inline constexpr int kNoteLineEnd = 10;
inline constexpr int kFirstNoteTextByte = 20;
inline constexpr int kNoteLineWidth = 78;

}  // namespace gedconv::card_layout
