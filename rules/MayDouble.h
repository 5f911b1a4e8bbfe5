#pragma once
// Whether Double Down is offered on a hand's first two cards.
#include "rules/Rules.h"

namespace bj {

// Double Down on the first two cards: any total, or DoubleMinTotal..11 under "9-10-11"/"10-11".
inline bool MayDoubleOnTwo(const Rules& r, int total) {
  return r.DoubleMinTotal <= 7 || (total >= r.DoubleMinTotal && total <= 11);
}

}  // namespace bj
