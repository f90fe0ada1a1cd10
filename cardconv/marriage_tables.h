// The working tables of a card conversion: one row per marriage number,
// 0..marriageLimit, all of them there from the start. Row 0 is never used;
// row nextMarriage is the end mark (husband and wife 0). Every access is
// checked and ends the run with "Subscript out of range" outside the table.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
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
  int findMarriage(int16_t husband, int16_t wife, int last) const;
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

  // Row m for reading: a blank row when it was never written.
  const Row& rowAt(int m) const;
  // Row m for writing, stored from now on.
  Row& storedRow(int m);
  static void checkRow(int m, int limit);
  static void checkChildSlot(int j);
  [[noreturn]] static void failOutOfRange();
  static uint32_t pairKey(int16_t husband, int16_t wife);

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
  struct PairPlace {
    uint32_t key = 0;
    int row = 0;
  };
  std::vector<PairPlace> firstOfPair_;
  uint32_t pairMask_;
  // The rows of each person as husband (and as wife), in number order: the
  // first and last of them by person, and from each row the next one of
  // the same partner (0 ends the chain).
  struct PartnerChains {
    explicit PartnerChains(int limit);
    std::vector<int> first;          // by person as uint16_t, 0 for none
    std::unique_ptr<int[]> last;     // read only where `first` is set
    std::vector<int> next;           // by row
  };
  PartnerChains asHusband_;
  PartnerChains asWife_;
  size_t pairPlace(uint32_t key) const;
  static void link(PartnerChains& chains, int16_t person, int m);
};

}  // namespace gedconv
