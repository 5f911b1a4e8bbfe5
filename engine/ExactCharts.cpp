/*
 * Computes the charts by the exact method. The strategy tables come first, then each surrender
 * cell values its hand from the shoe less three known cards, and insurance is taken from the whole
 * shoe.
 */
#include "engine/ExactCharts.h"

#include <cstddef>

#include "engine/ExactTables.h"
#include "engine/SurrenderChart.h"
#include "rules/MayDouble.h"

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
      // Total 15 takes out a ten and a five; against a five up, two fives leave the shoe.
      const Composition unseen = Less(Less(Less(shoe, up), 10), total - 10);
      const HandValue v = ValueHand(valuer, Method::Exact, rules, unseen, SurrenderHand(up, total),
                                    MayDoubleOnTwo(rules, total));
      c.surrender[static_cast<std::size_t>(up)][static_cast<std::size_t>(total)] =
          SurrenderGain(rules, v, unseen, up);
    }
  }
  c.insurance = InsuranceFrom(shoe);
  return c;
}

}  // namespace bj
