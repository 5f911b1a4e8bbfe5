#include "engine/ExactCharts.h"

#include <cstddef>

#include "engine/ExactTables.h"
#include "engine/SurrenderChart.h"
#include "rules/MayDouble.h"
#include "rules/Peek.h"

namespace bj {

namespace {

Composition Less(Composition c, int rank) {
  --c.RankCount[rank];
  --c.CardsLeft;
  return c;
}

}  // namespace

Charts CalcExactChartsFrom(Valuer& valuer, const Rules& rules, const Composition& shoe) {
  Charts c;
  CalcExactTablesFrom(rules, shoe, c.tables, 1);
  for (int up = 1; up <= 10; ++up) {
    for (int total = kSurrenderLowest; total <= kSurrenderHighest; ++total) {
      const Composition unseen = Less(Less(Less(shoe, up), 10), total - 10);
      HandInputs hand;
      hand.UpCard = static_cast<int16_t>(up);
      hand.FirstCard = 10;
      hand.SecondCard = static_cast<int16_t>(total - 10);
      hand.PlayerTotal = static_cast<int16_t>(total);
      const HandValue v =
          ValueHand(valuer, Method::Exact, rules, unseen, hand, MayDoubleOnTwo(rules, total));
      const SurrenderWeighing w =
          WeighSurrender(BestValue(v), NaturalChance(unseen, up), DealerPeeks(rules, up));
      c.surrender[static_cast<std::size_t>(up)][static_cast<std::size_t>(total)] =
          static_cast<float>(kSurrenderValue - w.playOn);
    }
  }
  c.insurance = InsuranceFrom(shoe);
  return c;
}

}  // namespace bj
