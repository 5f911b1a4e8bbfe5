#pragma once
// The player's edge of a rule set by the exact method: every deal from a full shoe, each played
// by composition-dependent choices valued exactly, with the deal, naturals, the peek and late
// surrender weighed as the classic edge weighs them.
#include "engine/PlayerEdge.h"
#include "rules/Rules.h"
#include "rules/Shoe.h"

namespace bj {

// `threads` workers (at least one) share the up-cards, each with its own solver; the figure
// does not depend on how many there are.
PlayerEdge ComputeExactEdge(const Rules& rules, int threads = 2);

// The same from the unseen cards `shoe` instead of a full shoe of rules.NumDecks decks: every
// deal that these cards can make, weighted by its chance.
PlayerEdge ComputeExactEdge(const Rules& rules, const Composition& shoe, int threads = 2);

}  // namespace bj
