/*
 * Recognises an undrawn ace and ten and prices it by the dealer's chance of matching it.
 */
#include "tools/Natural.h"

#include <algorithm>

namespace bj::cli {

bool IsNatural(const HandInputs& hand) {
  // Sorted, so 10 then 1 matches as 1 then 10 does.
  const int low = std::min(hand.FirstCard, hand.SecondCard);
  const int high = std::max(hand.FirstCard, hand.SecondCard);
  return hand.HitCard == 0 && low == 1 && high == 10;
}

NaturalValue ValueNatural(const Rules& rules, const Composition& unseen, int upCard) {
  NaturalValue v;
  v.pays = static_cast<double>(rules.BlackjackPays);
  v.dealerNatural = NaturalChance(unseen, upCard);
  v.value = NaturalWorth(rules, v.dealerNatural);
  return v;
}

}  // namespace bj::cli
