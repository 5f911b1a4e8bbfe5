#pragma once
// Shoes that stand for a Hi-Lo true count: a full shoe's worth of cards with low cards swapped
// for high ones (or the other way), so that a true count is a composition the engine can value.
#include <vector>

#include "rules/Shoe.h"

namespace bj {

// The fewest cards of a rank a count shoe keeps, so that any up-card and pair can be dealt.
inline constexpr int kCountShoeFloor = 3;

// The shoes of `decks` decks after 0, 1, 2, ... swaps in the direction of `sign` (+1: a low
// card 2..6 out and a ten or an ace in, the running count of the cards seen rising by 2 each
// swap; -1 the other way), at most `maxSwaps`; fewer when the cards to take out run down to
// kCountShoeFloor. Each has 52 x decks cards, so k swaps make the true count 2k / decks; the
// first is the full shoe. The low cards leave in turn 2, 3, 4, 5, 6 and the high ones in turn
// ten, ten, ace, ten, ten, keeping the full shoe's four tens to an ace; a rank at the floor is
// passed over.
std::vector<Composition> CountShoes(int decks, int sign, int maxSwaps);

}  // namespace bj
