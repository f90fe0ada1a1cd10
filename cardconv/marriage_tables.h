// The working tables of a card conversion: one row per marriage number,
// 0..marriageLimit, all of them there from the start. Row 0 is never used;
// row nextMarriage is the end mark (husband and wife 0). Every access is
// checked and ends the run with "Subscript out of range" outside the table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cardconv/card_layout.h"

namespace gedconv {

class MarriageTables {
 public:
  static constexpr int kChildSlots = 20;
  // A marriage keeps the first 11 characters of its card date text and the
  // place of its spouse slot.
  static constexpr size_t kMarriageDateWidth = 11;
  static constexpr size_t kMarriagePlaceWidth = card_layout::kPlaceWidth;

  // Rows 0..marriageLimit, numbers 0, texts blank; nextMarriage 1.
  explicit MarriageTables(int marriageLimit);

  int limit() const { return limit_; }
  int nextMarriage() const { return nextMarriage_; }

  int16_t marriageHusband(int m) const { return rowAt(m).husband; }
  int16_t marriageWife(int m) const { return rowAt(m).wife; }
  // Child slot j (1..20) of marriage m; 0 = empty.
  int16_t marriageChildren(int m, int j) const;
  // Exactly 11 and 25 characters; valid until the tables next change.
  std::string_view marriageDate(int m) const;
  std::string_view marriagePlace(int m) const;
  // Whether a spouse slot has given the marriage its date and place.
  bool hasSlotDetails(int m) const { return rowAt(m).dated; }

  // Whether one more marriage would leave no row for the end mark.
  bool isFull() const { return nextMarriage_ >= limit_; }
  // Records (husband, wife) as marriage nextMarriage and moves the end mark
  // on; returns its number. Ends the run with "Subscript out of range" when
  // the tables are full.
  int addMarriage(int16_t husband, int16_t wife);
  // The first marriage in 1..last of exactly (husband, wife), 0 if none.
  // Inline: it runs once per spouse slot and parent pair.
  int findMarriage(int16_t husband, int16_t wife, int last) const {
    checkRow(last, limit_);
    const uint32_t key = pairKey(husband, wife);
    // The slots of a card often name one partner again and again.
    if (lastFound_.row != 0 && lastFound_.key == key)
      return lastFound_.row <= last ? lastFound_.row : 0;
    const PairPlace& found = firstOfPair_[pairPlace(key)];
    if (found.row != 0) {
      lastFound_ = found;
      return found.row <= last ? found.row : 0;
    }
    // The rows from nextMarriage on hold the pair (0, 0): the first of them
    // is the end mark.
    if (husband == 0 && wife == 0 && nextMarriage_ <= last) return nextMarriage_;
    return 0;
  }
  // The first marriage in first..last whose husband (or, with
  // asHusband false, whose wife) is `person`; 0 if none.
  int findMarriageOf(bool asHusband, int16_t person, int first, int last) const;

  // Gives marriage m its date (cut or filled to 11) and place (to 25).
  void setSlotDetails(int m, std::string_view date, std::string_view place);
  // Enters `child` under marriage m: nothing when it is there already;
  // false when all 20 slots hold other children.
  bool addChild(int m, int16_t child);
  // Whether `child` is among the recorded children of marriage m.
  bool hasChild(int m, int16_t child) const;

 private:
  // One marriage number's entries; slot 0 of the children is never used.
  struct Row {
    int16_t husband = 0;
    int16_t wife = 0;
    std::array<int16_t, kChildSlots + 1> children{};
    bool dated = false;
    std::array<char, kMarriageDateWidth> date;
    std::array<char, kMarriagePlaceWidth> place;
    Row() {
      date.fill(' ');
      place.fill(' ');
    }
  };

  struct PairPlace {
    uint32_t key = 0;
    int row = 0;
  };

  // Row m for reading: a blank row when it was never written.
  const Row& rowAt(int m) const {
    checkRow(m, limit_);
    return static_cast<size_t>(m) < rows_.size() ? rows_[static_cast<size_t>(m)] : kBlankRow;
  }
  // Row m for writing, stored from now on.
  Row& storedRow(int m);
  static void checkRow(int m, int limit) {
    if (m < 0 || m > limit) failOutOfRange();
  }
  static void checkChildSlot(int j);
  [[noreturn]] static void failOutOfRange();
  static uint32_t pairKey(int16_t husband, int16_t wife) {
    return (static_cast<uint32_t>(static_cast<uint16_t>(husband)) << 16) |
           static_cast<uint16_t>(wife);
  }
  // The place of `key` in firstOfPair_, or the empty place where it goes.
  size_t pairPlace(uint32_t key) const {
    // Multiplicative hashing; the top bits of the product depend on every
    // bit of both numbers.
    uint32_t place = (key * 0x9E3779B1u) >> pairShift_;
    for (;; ++place) {
      const PairPlace& at = firstOfPair_[place & pairMask_];
      if (at.row == 0 || at.key == key) return place & pairMask_;
    }
  }

  static inline const Row kBlankRow{};

  int limit_;
  int nextMarriage_ = 1;
  // Rows 0..size-1; every row from there to the limit is blank. A run
  // writes a few rows of the full table at most, so only those are stored.
  std::vector<Row> rows_;
  // The searches run once per spouse slot, parent pair and person; indexes
  // of the recorded rows keep them from scanning every marriage each time.
  // Rows from nextMarriage on are all 0 and are not indexed.
  //
  // The first row of each (husband, wife) pair, in an open-addressed table
  // of at least twice as many places as the tables have rows; row 0 marks
  // an empty place.
  std::vector<PairPlace> firstOfPair_;
  uint32_t pairMask_;
  int pairShift_;  // 32 - log2 of the place count
  // The pair found last: the first row of a pair never changes once set.
  mutable PairPlace lastFound_;
  // The rows of each person as husband (and as wife), in number order: the
  // first and last of them by person, and from each row the next one of
  // the same partner (0 ends the chain).
  struct PartnerChains {
    explicit PartnerChains(int limit);
    struct Ends {
      int first = 0;  // 0 for none
      int last = 0;
    };
    // By person as uint16_t, up to the highest person recorded so far: a
    // table of every person number would cost more to clear than the
    // whole run of a small file. The persons beyond have no rows.
    std::vector<Ends> ends;
    std::vector<int> next;  // by row
    Ends endsOf(size_t person) const { return person < ends.size() ? ends[person] : Ends{}; }
  };
  PartnerChains asHusband_;
  PartnerChains asWife_;
  static void link(PartnerChains& chains, int16_t person, int m);
};

}  // namespace gedconv
