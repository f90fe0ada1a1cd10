// The working tables of ARBGED with their limits: who is married to whom,
// each person's marriages, parents and parents' family, each family's
// children, and the pairs of the parent/child index.
#pragma once

#include <cstdint>

#include "arbged/table.h"

namespace gedconv {

inline constexpr int kPersonLimit = 4000;  // the "names" of the banner
inline constexpr int kMarriageLimit = 1500;
inline constexpr int kMarriagesPerPerson = 8;
inline constexpr int kChildrenPerMarriage = 24;

// Columns of marriageSpouses.
inline constexpr int kHusbandSlot = 1;
inline constexpr int kWifeSlot = 2;
// Columns of pcPairs.
inline constexpr int kPairParent = 1;
inline constexpr int kPairChild = 2;

// Created all 0 at the start of the run; the reading steps fill them in a
// fixed order, the writing steps only read them. 0 means "none" everywhere.
struct ArbolixTables {
  // (m, 1) husband and (m, 2) wife of marriage m, for marriages present in MARRFILE.
  Table marriageSpouses{kMarriageLimit, 2};
  // The marriages of person p in slots 1..8, in MINDEX order, without gaps.
  Table personMarriages{kPersonLimit, kMarriagesPerPerson};
  // The first and second parent of person p, as PCINDEX lists them.
  Table personParents{kPersonLimit, 2};
  // The marriage of person p's parents.
  Table parentFamily{kPersonLimit};
  // The children of marriage m in slots 1..24, in person-number order, without gaps.
  Table familyChildren{kMarriageLimit, kChildrenPerMarriage};
  // The pairs of PCINDEX in file order: (i, 1) parent, (i, 2) child; rows
  // 0..pairCount once the index has been read.
  Table pcPairs{0, 2};
  int16_t pairCount = 0;
};

}  // namespace gedconv
