#include "engine/ChartPlay.h"

#include <cstddef>

#include "engine/BasicTables.h"

namespace bj {

namespace {

float Cell(const TotalTable& t, int row, int up) {
  if (row < 1 || row > 21 || up < 1 || up > 10) return 0;
  return t[static_cast<std::size_t>(up)][static_cast<std::size_t>(row)];
}

}  // namespace

bool ChartCells::FirstBetter(Chart chart, int row, int upCard) const {
  const StrategyTables& t = charts_.tables;
  switch (chart) {
    case Chart::Hard:
      return Cell(t.HardStrategy, row, upCard) > 0;
    case Chart::Soft:
      return Cell(t.SoftStrategy, row, upCard) > 0;
    case Chart::HardDouble:
      return Cell(t.HardDoubleStrategy, row, upCard) > 0;
    case Chart::SoftDouble:
      return Cell(t.SoftDoubleStrategy, row, upCard) > 0;
    case Chart::Pairs:
      if (row < 1 || row > 10 || upCard < 1 || upCard > 10) return false;
      return t.PairSplitStrategy[static_cast<std::size_t>(upCard)][static_cast<std::size_t>(row)] >
             0;
    case Chart::Surrender:
      return Cell(charts_.surrender, row, upCard) > 0;
    case Chart::Insurance:
      return charts_.insurance > 0;
  }
  return false;
}

Play PlayByCells(const CellRule& cells, const ChartPosition& at) {
  const int up = at.upCard, total = at.total;
  if (at.pairRank > 0 && cells.FirstBetter(Chart::Pairs, at.pairRank, up)) return Play::Split;
  if (at.maySurrender && !at.soft && total >= kSurrenderLowest && total <= kSurrenderHighest &&
      cells.FirstBetter(Chart::Surrender, total, up)) {
    return Play::Surrender;
  }
  if (at.mayDouble) {
    if (!at.soft && total >= 9 && total <= 11 && cells.FirstBetter(Chart::HardDouble, total, up)) {
      return Play::Double;
    }
    if (at.soft && total >= 13 && total <= 18 && cells.FirstBetter(Chart::SoftDouble, total, up)) {
      return Play::Double;
    }
  }
  if (at.soft)
    return total < 17 || cells.FirstBetter(Chart::Soft, total, up) ? Play::Draw : Play::Stand;
  return total < 12 || cells.FirstBetter(Chart::Hard, total, up) ? Play::Draw : Play::Stand;
}

bool InsureByCells(const CellRule& cells) { return cells.FirstBetter(Chart::Insurance, 0, 1); }

// Stand-in until the surrender chart is computed: the tables, no surrender, no insurance.
Charts CalcCharts(Engine& engine, const Rules& rules) {
  Charts c;
  CalcBasicTables(engine, rules, c.tables);
  c.insurance = -1;
  return c;
}

}  // namespace bj
