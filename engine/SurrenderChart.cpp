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

// Works on its own copy, so the caller's shoe keeps its cards. The rank must still be present,
// since the count is not checked.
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
    // These two cards are common to the up-card's rows, so they leave once; against a ten, two
    // tens go.
    const Composition withTen = Less(Less(shoe, up), 10);
    for (std::size_t i = 0; i < kRows; ++i) {
      // The second card is the total less ten: a 16 takes out a 6.
      unseen[i] = Less(withTen, kSurrenderLowest - 10 + static_cast<int>(i));
    }
    // Outcomes share the index of their unseen cards, and must be filled before ValueHand is given
    // a pointer to one.
    DealerOutcomesBatch(up, rules.HitSoft17, unseen, dealer);
    for (std::size_t i = 0; i < kRows; ++i) {
      const int total = kSurrenderLowest + static_cast<int>(i);
      const HandValue v = ValueHand(engine, rules, unseen[i], SurrenderHand(up, total),
                                    MayDoubleOnTwo(rules, total), &dealer[i]);
      chart[static_cast<std::size_t>(up)][static_cast<std::size_t>(total)] =
          SurrenderGain(rules, v, unseen[i], up);
    }
  }
}

HandInputs SurrenderHand(int up, int total) {
  HandInputs hand;
  hand.UpCard = static_cast<int16_t>(up);
  hand.FirstCard = 10;
  // From 12 up this card is no ace, so the hand is hard and SoftAces is left alone.
  hand.SecondCard = static_cast<int16_t>(total - 10);
  hand.PlayerTotal = static_cast<int16_t>(total);
  return hand;
}

float SurrenderGain(const Rules& rules, const HandValue& v, const Composition& unseen, int up) {
  const SurrenderWeighing w =
      WeighSurrender(BestValue(v), NaturalChance(unseen, up), DealerPeeks(rules, up));
  // Above 0 surrender is better: at -0.5 against -0.54 for playing on, the cell holds 0.04.
  return static_cast<float>(kSurrenderValue - w.playOn);
}

float InsuranceFrom(const Composition& shoe) { return InsuranceValue(Less(shoe, 1)); }

}  // namespace bj
