/*
 * Builds the charts for a shoe and turns them into a play. The tables and the surrender cells are
 * computed through one engine, and insurance straight from the shoe. PlayByCells then asks a
 * CellRule about one cell at a time and returns the first play that passes. It sees only yes or
 * no, so another rule can stand in for the plain test above 0.
 */
#include "engine/ChartPlay.h"

#include <cstddef>

#include "engine/BasicTables.h"
#include "engine/HandValue.h"
#include "engine/SurrenderChart.h"

namespace bj {

namespace {

// A row or up-card outside the table gives 0, which FirstBetter reads as not better.
float Cell(const TotalTable& t, int row, int up) {
  if (row < 1 || row > 21 || up < 1 || up > 10) return 0;
  return t[static_cast<std::size_t>(up)][static_cast<std::size_t>(row)];
}

}  // namespace

float CellValue(const Charts& charts, Chart chart, int row, int upCard) {
  const StrategyTables& t = charts.tables;
  switch (chart) {
    case Chart::Hard:
      return Cell(t.HardStrategy, row, upCard);
    case Chart::Soft:
      return Cell(t.SoftStrategy, row, upCard);
    case Chart::HardDouble:
      return Cell(t.HardDoubleStrategy, row, upCard);
    case Chart::SoftDouble:
      return Cell(t.SoftDoubleStrategy, row, upCard);
    case Chart::Pairs:
      if (row < 1 || row > 10 || upCard < 1 || upCard > 10) return 0;
      return t.PairSplitStrategy[static_cast<std::size_t>(upCard)][static_cast<std::size_t>(row)];
    case Chart::Surrender:
      return Cell(charts.surrender, row, upCard);
    case Chart::Insurance:
      return charts.insurance;
  }
  return 0;
}

bool ChartCells::FirstBetter(Chart chart, int row, int upCard) const {
  return CellValue(charts_, chart, row, upCard) > 0;
}

Play PlayByCells(const CellRule& cells, const ChartPosition& at) {
  const int up = at.upCard, total = at.total;
  // Asked before surrender and doubling, so a pair of eights the chart splits never reaches the
  // surrender row for 16.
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
  // Soft 16 draws without a lookup; soft 18 draws only if its cell says so.
  if (at.soft)
    return total < 17 || cells.FirstBetter(Chart::Soft, total, up) ? Play::Draw : Play::Stand;
  return total < 12 || cells.FirstBetter(Chart::Hard, total, up) ? Play::Draw : Play::Stand;
}

// The insurance value does not depend on row or up-card, so 0 and 1 (the ace) merely fill the
// arguments.
bool InsureByCells(const CellRule& cells) { return cells.FirstBetter(Chart::Insurance, 0, 1); }

Charts CalcChartsFrom(Engine& engine, const Rules& rules, const Composition& shoe) {
  Charts c;
  CalcTablesFrom(engine, rules, shoe, c.tables);
  CalcSurrenderChart(engine, rules, shoe, c.surrender);
  c.insurance = InsuranceFrom(shoe);
  return c;
}

Charts CalcCharts(Engine& engine, const Rules& rules) {
  return CalcChartsFrom(engine, rules, FullShoeLess(rules.NumDecks, {}));
}

}  // namespace bj
