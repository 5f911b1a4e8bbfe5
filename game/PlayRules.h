#pragma once
// The rules of play that a round applies: who may double, split or surrender, whether the
// dealer peeks or draws, and what each hand is paid.
#include <cmath>

#include "rules/MayDouble.h"
#include "rules/Money.h"
#include "rules/Peek.h"
#include "rules/Rules.h"

namespace bj {

// The dealer draws to 16, and to soft 17 where the rule says so.
inline bool DealerMustDraw(const Rules& r, int total, int softAces) {
  return total <= (softAces > 0 && r.HitSoft17 == 'Y' ? 17 : 16);
}

// Double Down after a card is drawn to a hand: any number of cards where the rule allows it;
// a split hand that has just received its second card follows the first-two-card rules, when
// doubling after a split is allowed at all.
inline bool MayDoubleAfterDraw(const Rules& r, bool split, int hitsTaken, int total) {
  if (!split) return r.DoubleAnyCards == 'Y';
  if (r.DoubleAfterSplit != 'Y') return false;
  if (hitsTaken == 1 && ((r.DoubleMinTotal > 7 && total >= r.DoubleMinTotal && total <= 11) ||
                         r.DoubleAnyTotal == 'Y')) {
    return true;
  }
  return r.DoubleAnyCards == 'Y';
}

enum class Outcome { Win, Lose, Push };

// A hand that did not bust against the dealer's final total.
inline Outcome Settle(int playerTotal, int dealerTotal) {
  if (dealerTotal > 21 || dealerTotal < playerTotal) return Outcome::Win;
  if (playerTotal < dealerTotal) return Outcome::Lose;
  return Outcome::Push;
}

// The payout of a natural, exact in ten-thousandths: 3 to 2 or 1 to 1 of the stake.
inline Money NaturalPayout(Money stake, float pays) {
  return static_cast<Money>(std::llround(static_cast<double>(stake) * static_cast<double>(pays)));
}

// Insurance is half the stake and pays 2 to 1: the whole stake won, or half of it lost.
inline Money InsuranceResult(Money stake, bool dealerNatural) {
  return dealerNatural ? stake : -stake / 2;
}

}  // namespace bj
