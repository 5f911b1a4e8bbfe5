#pragma once
// What the charts say: the play of the basic-strategy tables for a position, with the
// late-surrender chart and the insurance question, and the same with the index plays of a
// true count applied (engine/IndexPlays.h).
#include <cstdint>

#include "engine/Engine.h"
#include "engine/Play.h"
#include "engine/StrategyTables.h"
#include "rules/Rules.h"
#include "rules/Shoe.h"

namespace bj {

// The charts a cell belongs to. In each, a cell above 0 says the first-named play is the
// better: draw (Hard, Soft), double (HardDouble, SoftDouble), split (Pairs), surrender
// (Surrender), insure (Insurance).
enum class Chart : uint8_t { Hard, Soft, HardDouble, SoftDouble, Pairs, Surrender, Insurance };

// The rows of the late-surrender chart: hard two-card totals, each as a ten and a second card.
inline constexpr int kSurrenderLowest = 12, kSurrenderHighest = 17;

// Everything the chart standard reads, for one set of rules, from a full shoe.
struct Charts {
  StrategyTables tables;
  // [up-card 1..10][hard total kSurrenderLowest..kSurrenderHighest]: surrender's value less
  // that of playing on (WeighSurrender under the rules' peek), for a ten and the second card.
  TotalTable surrender{};
  // Insurance's value per unit of the bet, from a full shoe less the ace up.
  float insurance = 0;
  bool operator==(const Charts&) const = default;
};

// The tables (CalcBasicTables), the surrender chart and insurance, from a full shoe of the
// rules' decks. `engine` is the caller's, as for CalcBasicTables.
Charts CalcCharts(Engine& engine, const Rules& rules);
// The same from the unseen cards `shoe` (CalcTablesFrom's conditions apply).
Charts CalcChartsFrom(Engine& engine, const Rules& rules, const Composition& shoe);

// A position as the charts look it up.
struct ChartPosition {
  int upCard = 0;     // 1..10
  int total = 0;      // the hand's total, an ace counted 11 where it fits
  bool soft = false;  // an ace counts 11
  int pairRank = 0;   // the rank (1..10) of a pair that may be split now; 0 otherwise
  bool mayDouble = false;
  bool maySurrender = false;
};

// Whether the first-named play of a cell is the better one. `row` is the chart's row (total,
// soft total, pair rank; 0 for insurance), `upCard` 1..10.
class CellRule {
 public:
  virtual ~CellRule() = default;
  virtual bool FirstBetter(Chart chart, int row, int upCard) const = 0;
};

// A cell's value in `charts` (row and upCard as for CellRule); 0 outside the tables.
float CellValue(const Charts& charts, Chart chart, int row, int upCard);

// The cells of `charts`: a value above 0.
class ChartCells : public CellRule {
 public:
  explicit ChartCells(const Charts& charts) : charts_(charts) {}
  bool FirstBetter(Chart chart, int row, int upCard) const override;

 private:
  const Charts& charts_;
};

// The play the cells give, looked up as the tables screen shows them: a pair the chart splits
// is split; then surrender where live and the surrender chart says so (hard totals only);
// then doubling where live (hard 9..11, soft 13..18); then drawing or standing, a hard total
// below 12 and a soft one below 17 always drawing.
Play PlayByCells(const CellRule& cells, const ChartPosition& at);
inline Play ChartPlay(const Charts& charts, const ChartPosition& at) {
  return PlayByCells(ChartCells(charts), at);
}
// Whether the cells take insurance.
bool InsureByCells(const CellRule& cells);

}  // namespace bj
