// The exact edge: the deals of each up-card share one solver, whose memos serve every hand that
// the deals' drawing and splitting reach.
#include "engine/ExactEdge.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <initializer_list>
#include <thread>
#include <vector>

#include "engine/ExactPlayer.h"
#include "engine/HandValue.h"
#include "rules/MayDouble.h"
#include "rules/Peek.h"

namespace bj {
namespace {

struct UpCardSums {
  double prob = 0;
  double value = 0;  // the sum of weight times value
};

Composition Less(Composition c, std::initializer_list<int> ranks) {
  for (int r : ranks) {
    --c.RankCount[static_cast<std::size_t>(r)];
    --c.CardsLeft;
  }
  return c;
}

UpCardSums ValueUpCard(ExactSolver& solver, const Rules& rules, const Composition& shoe, int up) {
  UpCardSums sums;
  const double n = shoe.CardsLeft;
  if (shoe.CardsLeft < 3 || shoe.RankCount[static_cast<std::size_t>(up)] <= 0) return sums;
  solver.Begin(rules, up, Less(shoe, {up}));
  solver.GatherEveryHand();
  for (int a = 1; a <= 10; ++a) {
    for (int b = a; b <= 10; ++b) {
      const double na = shoe.RankCount[static_cast<std::size_t>(a)];
      const double nb = shoe.RankCount[static_cast<std::size_t>(b)] - (a == b ? 1 : 0);
      const double nu =
          shoe.RankCount[static_cast<std::size_t>(up)] - (up == a ? 1 : 0) - (up == b ? 1 : 0);
      if (na <= 0 || nb <= 0 || nu <= 0) continue;
      // Unordered: a pair of different ranks comes in either order.
      const double weight = na / n * nb / (n - 1) * (a == b ? 1 : 2) * nu / (n - 2);
      const double p = NaturalChance(Less(shoe, {a, b, up}), up);
      double value;
      if (a == 1 && b == 10) {
        value = NaturalWorth(rules, p);
      } else {
        // The table tests the doubling rule on its total with an ace counted 11.
        const int soft = (a == 1 || b == 1) ? 10 : 0;
        const ExactValues v = solver.ValueDeal(a, b, MayDoubleOnTwo(rules, a + b + soft));
        double best = std::max(v.Stand, v.Draw);
        if (v.Double != -2.0) best = std::max(best, v.Double);
        if (v.Split != -2.0) best = std::max(best, v.Split);
        value = DealValue(best, p, DealerPeeks(rules, up), rules.LateSurrender);
      }
      sums.prob += weight;
      sums.value += weight * value;
    }
  }
  return sums;
}

}  // namespace

PlayerEdge ComputeExactEdge(const Rules& rules, int threads) {
  return ComputeExactEdge(rules, FullShoeLess(rules.NumDecks, {}), threads);
}

PlayerEdge ComputeExactEdge(const Rules& rules, const Composition& shoe, int threads) {
  // The low up-cards cost the most (the dealer's longest hands): they go first.
  constexpr std::array<int, 10> kOrder = {2, 3, 4, 1, 5, 6, 7, 8, 9, 10};
  std::array<UpCardSums, 11> sums{};
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    ExactSolver solver;
    for (std::size_t i = next++; i < kOrder.size(); i = next++) {
      const int up = kOrder[i];
      sums[static_cast<std::size_t>(up)] = ValueUpCard(solver, rules, shoe, up);
    }
  };
  std::vector<std::thread> workers;
  for (int t = 1; t < std::max(threads, 1); ++t) workers.emplace_back(work);
  work();
  for (std::thread& w : workers) w.join();

  PlayerEdge out;
  for (std::size_t up = 1; up <= 10; ++up) {
    out.UpCardProb[up] = sums[up].prob;
    out.UpCardReturn[up] = sums[up].prob > 0 ? sums[up].value / sums[up].prob : 0.0;
    out.edge += sums[up].value;
  }
  return out;
}

}  // namespace bj
