// The late-surrender chart: each up-card's six hands valued against their dealer outcomes,
// computed together in one batched walk.
#include "engine/SurrenderChart.h"

#include <array>
#include <cstddef>

#include "engine/ChartPlay.h"
#include "engine/HandValue.h"
#include "rules/MayDouble.h"
#include "rules/Peek.h"

namespace bj {

namespace {

constexpr std::size_t kRows = kSurrenderHighest - kSurrenderLowest + 1;

Composition Less(Composition c, int rank) {
  --c.RankCount[rank];
  --c.CardsLeft;
  return c;
}

}  // namespace

void CalcSurrenderChart(Engine& engine, const Rules& rules, const Composition& shoe,
                        TotalTable& chart) {
  std::array<Composition, kRows> unseen;
  std::array<DealerOutcome, kRows> dealer;
  for (int up = 1; up <= 10; ++up) {
    const Composition withTen = Less(Less(shoe, up), 10);
    for (std::size_t i = 0; i < kRows; ++i) {
      unseen[i] = Less(withTen, kSurrenderLowest - 10 + static_cast<int>(i));
    }
    DealerOutcomesBatch(up, rules.HitSoft17, unseen, dealer);
    for (std::size_t i = 0; i < kRows; ++i) {
      const int total = kSurrenderLowest + static_cast<int>(i);
      HandInputs hand;
      hand.UpCard = static_cast<int16_t>(up);
      hand.FirstCard = 10;
      hand.SecondCard = static_cast<int16_t>(total - 10);
      hand.PlayerTotal = static_cast<int16_t>(total);
      const HandValue v =
          ValueHand(engine, rules, unseen[i], hand, MayDoubleOnTwo(rules, total), &dealer[i]);
      // The natural's chance from this hand's own unseen cards, as the table reads it.
      const SurrenderWeighing w =
          WeighSurrender(BestValue(v), NaturalChance(unseen[i], up), DealerPeeks(rules, up));
      chart[static_cast<std::size_t>(up)][static_cast<std::size_t>(total)] =
          static_cast<float>(kSurrenderValue - w.playOn);
    }
  }
}

float InsuranceFrom(const Composition& shoe) { return InsuranceValue(Less(shoe, 1)); }

}  // namespace bj
