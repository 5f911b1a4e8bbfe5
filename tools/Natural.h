#pragma once
// A natural, an ace and a ten-valued card as the first two cards, is settled at the deal and
// never played: no draw, stand, double, split or surrender to weigh, only what it pays.
#include "engine/HandValue.h"
#include "rules/Rules.h"
#include "rules/Shoe.h"

namespace bj::cli {

// The first two cards, nothing drawn, an ace and a ten. The analyser's hands are never split
// hands: a split hand has drawn its second card, so it has a hit card.
bool IsNatural(const HandInputs& hand);

struct NaturalValue {
  double pays = 0;           // the payout per unit bet, 1.5 (3:2) or 1 (1:1)
  double dealerNatural = 0;  // the chance that the hole card gives the dealer one too: a push
  double value = 0;          // pays x (1 - dealerNatural): NaturalWorth
};

// What the natural is worth against `upCard`, the hole card being one of the unseen cards.
// The dealer's peek changes nothing: a natural pushes against the dealer's, peeked or not.
NaturalValue ValueNatural(const Rules& rules, const Composition& unseen, int upCard);

}  // namespace bj::cli
