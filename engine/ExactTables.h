#pragma once
// The basic-strategy tables by the exact method: the same cells and the same differences as
// CalcBasicTables (engine/BasicTables.h), each valued by ExactSolver for a hand of its own.
#include "engine/StrategyTables.h"
#include "rules/Rules.h"
#include "rules/Shoe.h"

namespace bj {

// The hand behind each cell, its cards taken out of the shoe less the up-card:
// - hard total t (HardStrategy, draw minus stand): 12..20 = 10 and t-10; 21 = 10,6,5 (no two
//   cards without an ace make it); 8..11 always draw and hold 0, as in the classic tables;
// - soft total t (SoftStrategy, draw minus stand): an ace and t-11, so 12 = A,A; soft 21 is
//   A,4,6, as A,10 is a natural;
// - doubling and pairs as the classic computation: 5,4, 5,5, 5,6 (double minus draw); A,2 ..
//   A,7 (double minus the better of draw and stand); A,A (split minus draw); the other pairs
//   (split minus the best of draw, stand and double).
// Doubling is valued as open in every hand, as the classic engine values it. Fills the cells
// CalcBasicTables fills; the others keep what they hold. `threads` workers (at least one)
// share the up-cards, each with its own solver; the tables do not depend on how many.
void CalcExactTables(const Rules& rules, StrategyTables& tables, int threads = 2);

// The same from the unseen cards `shoe` instead of a full shoe of rules.NumDecks decks; it
// must hold at least three cards of every rank (an up-card and a pair).
void CalcExactTablesFrom(const Rules& rules, const Composition& shoe, StrategyTables& tables,
                         int threads = 2);

}  // namespace bj
