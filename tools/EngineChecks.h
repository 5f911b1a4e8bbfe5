#pragma once
// What the analyser checks around an evaluation, so that it never prints a number the engine
// could not really compute.
#include <cmath>
#include <string>

#include "engine/Engine.h"

namespace bj::cli {

// Why the unseen cards cannot be valued against `up`, or an empty text when they can. The
// dealer's outcomes are taken given no dealer blackjack, which needs some other hole card.
inline std::string UnusableReason(const Composition& c, int up) {
  if (c.CardsLeft < Engine::kMinUnseen) {
    return "only " + std::to_string(c.CardsLeft) + " unseen cards; at least " +
           std::to_string(Engine::kMinUnseen) + " are needed";
  }
  const int blackjackPartner = up == 1 ? 10 : (up == 10 ? 1 : 0);
  if (blackjackPartner != 0 && c.RankCount[blackjackPartner] == c.CardsLeft) {
    return "every unseen card would give the dealer a blackjack";
  }
  return {};
}

inline bool OutputsFinite(const Engine& e) {
  bool finite = std::isfinite(e.EvDraw) && std::isfinite(e.EvStand) && std::isfinite(e.EvDouble) &&
                std::isfinite(e.EvSplit) && std::isfinite(e.DealerBust);
  for (int t = 17; t <= 21; ++t) finite = finite && std::isfinite(e.DealerProb[t]);
  return finite;
}

}  // namespace bj::cli
