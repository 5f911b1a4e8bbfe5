#pragma once
// The player's edge of a rule set: the expected return of one round per unit of the initial
// bet when the player takes the engine's best choice after the deal; negative is the house's
// advantage. Every deal from a full shoe is valued by ValueHand, so the figure carries the
// engine's own approximations.
#include <array>

#include "engine/Engine.h"
#include "rules/Rules.h"

namespace bj {

struct PlayerEdge {
  double edge = 0;  // the expected return of a round
  // By the dealer's up-card (1..10, slot 0 unused): the chance of that up-card and the
  // expected return of a round given it. The edge is the sum of their products.
  std::array<double, 11> UpCardProb{};
  std::array<double, 11> UpCardReturn{};
};

// The value of a deal once the engine's best choice is known. `best` is that choice's value,
// `pNatural` the chance that the hole card makes a dealer natural, `peeks` whether the dealer
// looks for it before play, `surrender` whether late surrender is offered.
double DealValue(double best, double pNatural, bool peeks, bool surrender);

// Enumerates the deal by rank from a full shoe of `rules.NumDecks` decks: the player's two
// cards and the up-card with exact weights, the hole card unseen. `rules.LateSurrender` and
// `rules.BlackjackPays` are read besides the engine's rules.
PlayerEdge ComputePlayerEdge(Engine& engine, const Rules& rules);

}  // namespace bj
