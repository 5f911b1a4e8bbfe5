#pragma once
// Whether the doubling rule lets the player double on the first two cards.
#include "rules/Rules.h"

namespace bj {

// Double Down on the first two cards: any total, or DoubleMinTotal..11 under "9-10-11"/"10-11".
// `total` is the hand's total as the caller counts it (the screens count aces as one).
inline bool MayDoubleOnTwo(const Rules& r, int total) {
  return r.DoubleMinTotal <= 7 || (total >= r.DoubleMinTotal && total <= 11);
}

}  // namespace bj
