#pragma once
// Whether the dealer looks for a natural before play; the round and the player's edge agree.
#include "rules/Rules.h"

namespace bj {

// The dealer looks under an ace ("Y" and "A") or a ten ("Y") for a natural before play.
inline bool DealerPeeks(const Rules& r, int upRank) {
  return (r.PeekRule == 'Y' && (upRank == 1 || upRank == 10)) || (r.PeekRule == 'A' && upRank == 1);
}

}  // namespace bj
