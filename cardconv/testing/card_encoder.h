// Lays out Stirpex and Cognata card files from a readable description of
// their cards, with the same layout constants the converter reads. For
// tests, sample data, fuzzers and the benchmark; no test framework here.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gedconv {

// A packed card date; all 0 is no date.
struct CardDate {
  int day = 0;    // 0..31
  int month = 0;  // 1..12, 0 = none
  int year = 0;   // 0..4095
};

struct CardEvent {
  CardDate date;
  std::string place;  // up to 25 bytes, blank-filled
};

struct SpouseSlotSpec {
  int spouse = 0;  // card number as stored: low and high byte of the value
  CardDate date;
  std::string place;
};

struct ParentEntrySpec {
  int number = 0;
  int type = 0;  // 0 = use this parent
};

// A start card. Counts are those of the lists; `patches` set single card
// bytes afterwards (card offset, value) to describe damage.
struct PersonCard {
  std::optional<int> personNumber;  // as stored (low and high byte); none: the card number
  int flag = 1;                     // 1 male, 2 female, 0 not recorded; 16 deleted ...
  int continuation = 0;
  std::string name;  // the name text as stored: nameLength = size - 1
  std::string occupation;
  CardEvent birth;
  CardEvent death;
  CardEvent burial;
  std::vector<SpouseSlotSpec> spouses;
  std::vector<ParentEntrySpec> parents;
  std::vector<int> children;
  std::string notes;  // from the end of the child entries to the end of the card
  std::vector<std::pair<int, int>> patches;
};

// A start card with its flag and name text; everything else empty.
PersonCard personCard(int flag, std::string name);

// A continuation card: the next card of the chain and more note text.
struct ContinuationCard {
  int next = 0;
  std::string notes;
  int flag = 8;
};

class CardFileBuilder {
 public:
  // A Stirpex file: header with `cardSize` and `startOffset`, cards laid out
  // with the marriage area shifted by `structureOffset`.
  static CardFileBuilder stirpex(int cardSize = 512, int startOffset = 1024,
                                 int structureOffset = 0);
  // A Cognata file: cards of 505 bytes from 0-based offset 610 + 505.
  static CardFileBuilder cognata();

  // Card `n` (n >= 0) as described; a later call for the same n replaces it.
  CardFileBuilder& person(int n, PersonCard card);
  CardFileBuilder& continuation(int n, ContinuationCard card);
  // A blank card whose flag says deleted (16 unless given).
  CardFileBuilder& deleted(int n, int flag = 16);
  // Stirpex: the stated number of people; by default the highest card number.
  CardFileBuilder& peopleCount(int count);
  // Stirpex: the six event counts of the header.
  CardFileBuilder& eventCounts(std::array<int, 6> counts);
  // Sets one byte of the file at a 0-based offset, after all else.
  CardFileBuilder& patchFile(int64_t offset, int value);

  int cardSize() const { return cardSize_; }
  // 0-based file offset of byte 0 of card n.
  int64_t cardOffset(int n) const;
  // The file, up to the last byte of the highest card described.
  std::string bytes() const;

 private:
  CardFileBuilder(bool stirpex, int cardSize, int startOffset, int structureOffset);
  std::string encode(const PersonCard& card) const;
  std::string encode(const ContinuationCard& card) const;

  bool stirpex_;
  int cardSize_;
  int startOffset_;
  int structureOffset_;
  int peopleCount_ = -1;
  std::array<int, 6> eventCounts_{};
  std::map<int, std::string> cards_;
  std::vector<std::pair<int64_t, int>> filePatches_;
};

}  // namespace gedconv
