#include "engine/IndexPlays.h"

#include <algorithm>

namespace bj {

bool IndexCell::FirstAt(int trueCount) const {
  const int t = std::clamp(trueCount, kIndexLowest, kIndexHighest);
  return firstAt[static_cast<std::size_t>(t - kIndexLowest)];
}

const IndexCell* IndexPlays::Find(Chart chart, int row, int upCard) const {
  for (const IndexCell& c : cells) {
    if (c.chart == chart && c.row == row && c.upCard == upCard) return &c;
  }
  return nullptr;
}

bool CountCells::FirstBetter(Chart chart, int row, int upCard) const {
  if (const IndexCell* c = plays_.Find(chart, row, upCard)) return c->FirstAt(trueCount_);
  return ChartCells(plays_.charts).FirstBetter(chart, row, upCard);
}

// Stand-in until the index computation lands: the chart alone.
IndexPlays ComputeIndexPlays(const Rules& rules) {
  IndexPlays p;
  p.rules = rules;
  Engine engine;
  p.charts = CalcCharts(engine, rules);
  return p;
}

}  // namespace bj
