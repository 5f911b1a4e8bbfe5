// The player's edge, enumerated deal by deal through the front door, the dealer's outcomes of
// each up-card's deals computed in one batched walk.
#include "engine/PlayerEdge.h"

#include <array>
#include <vector>

#include "engine/HandValue.h"
#include "rules/MayDouble.h"
#include "rules/Peek.h"

namespace bj {

double DealValue(double best, double pNatural, bool peeks, bool surrender) {
  const SurrenderWeighing w = WeighSurrender(best, pNatural, peeks);
  const double decided = surrender && w.surrender ? kSurrenderValue : w.playOn;
  // After a peek the decision is made knowing there is no natural; the deal still had one to
  // fear. Without the peek, the decision already carries it.
  return peeks ? PlayOnValue(decided, pNatural) : decided;
}

PlayerEdge ComputePlayerEdge(Engine& engine, const Rules& rules) {
  PlayerEdge out;
  Composition shoe;
  shoe.SetFullShoe(rules.NumDecks);
  const double n = shoe.CardsLeft;

  // Every deal's unseen cards, and the dealer's outcomes for all of an up-card's deals from one
  // batched walk; the deals are then summed in the order (first, second, up-card).
  struct Deal {
    int a = 0;
    int b = 0;
    Composition unseen;
    DealerOutcome dealer;
  };
  std::array<std::vector<Deal>, 11> deals;
  for (int up = 1; up <= 10; ++up) {
    std::vector<Deal>& list = deals[static_cast<std::size_t>(up)];
    for (int a = 1; a <= 10; ++a) {
      for (int b = a; b <= 10; ++b) {
        if (a == 1 && b == 10) continue;  // a natural needs no dealer outcomes
        list.push_back({a, b, FullShoeLess(rules.NumDecks, {a, b, up}), {}});
      }
    }
    std::vector<Composition> unseen(list.size());
    std::vector<DealerOutcome> dealer(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) unseen[i] = list[i].unseen;
    DealerOutcomesBatch(up, rules.HitSoft17, unseen, dealer);
    for (std::size_t i = 0; i < list.size(); ++i) list[i].dealer = dealer[i];
  }
  auto find = [&deals](int up, int a, int b) -> const Deal& {
    for (const Deal& d : deals[static_cast<std::size_t>(up)]) {
      if (d.a == a && d.b == b) return d;
    }
    return deals[static_cast<std::size_t>(up)].front();
  };

  for (int a = 1; a <= 10; ++a) {
    for (int b = a; b <= 10; ++b) {
      const double na = shoe.RankCount[a];
      const double nb = shoe.RankCount[b] - (a == b ? 1 : 0);
      if (na <= 0 || nb <= 0) continue;
      // Unordered: a pair of different ranks comes in either order.
      const double pHand = na / n * nb / (n - 1) * (a == b ? 1 : 2);
      for (int up = 1; up <= 10; ++up) {
        const double nu = shoe.RankCount[up] - (up == a ? 1 : 0) - (up == b ? 1 : 0);
        if (nu <= 0) continue;
        const double weight = pHand * nu / (n - 2);
        const Composition unseen = FullShoeLess(rules.NumDecks, {a, b, up});
        const double p = NaturalChance(unseen, up);
        const bool natural = (a == 1 && b == 10);
        double value;
        if (natural) {
          value = NaturalWorth(rules, p);
        } else {
          HandInputs hand;
          hand.UpCard = static_cast<int16_t>(up);
          hand.FirstCard = static_cast<int16_t>(a);
          hand.SecondCard = static_cast<int16_t>(b);
          hand.PlayerTotal = static_cast<int16_t>(a + b);
          hand.SoftAces = static_cast<int16_t>((a == 1) + (b == 1));
          // The table tests the doubling rule on its total with an ace counted 11.
          const int tableTotal = hand.SoftAces > 0 ? a + b + 10 : a + b;
          const HandValue v = ValueHand(engine, rules, unseen, hand,
                                        MayDoubleOnTwo(rules, tableTotal), &find(up, a, b).dealer);
          value = DealValue(BestValue(v), p, DealerPeeks(rules, up), rules.LateSurrender);
        }
        out.UpCardProb[up] += weight;
        out.UpCardReturn[up] += weight * value;
        out.edge += weight * value;
      }
    }
  }
  for (int up = 1; up <= 10; ++up) {
    if (out.UpCardProb[up] > 0) out.UpCardReturn[up] /= out.UpCardProb[up];
  }
  return out;
}

}  // namespace bj
