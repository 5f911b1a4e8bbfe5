#pragma once
// Index plays: for each chart cell, the Hi-Lo true counts at which the better play changes,
// computed by the engine for the rules given: the charts valued at shoes that stand for the
// true counts (engine/CountShoe.h), read at each whole count between the two around it.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/ChartPlay.h"
#include "engine/Method.h"
#include "rules/Rules.h"

namespace bj {

// The true counts examined, both ends included.
inline constexpr int kIndexLowest = -10, kIndexHighest = 10;
inline constexpr int kIndexSpan = kIndexHighest - kIndexLowest + 1;

struct IndexCell {
  Chart chart = Chart::Hard;
  int8_t row = 0;     // as ChartCells reads it: total, soft total, pair rank; 0 for insurance
  int8_t upCard = 0;  // 1..10 (1 for insurance)
  // Whether the first-named play is the better at true count t: firstAt[t - kIndexLowest].
  std::array<bool, kIndexSpan> firstAt{};
  // The cell's value at each true count, as firstAt reads it (above 0: the first-named play).
  std::array<float, kIndexSpan> valueAt{};
  // The true counts at which the play changes (the play at t differs from the play at t - 1),
  // lowest first; one for the usual index, more for a cell that changes back.
  std::vector<int> changes;
  bool FirstAt(int trueCount) const;  // clamped to the counts examined
};

struct IndexPlays {
  Rules rules;
  Charts charts;                 // the chart standard, from a full shoe
  std::vector<IndexCell> cells;  // every cell the index computation covers
  // The cell, or nullptr where the computation covers none.
  const IndexCell* Find(Chart chart, int row, int upCard) const;
};

// Computes the index plays for `rules` on engines of its own, one per core. Takes a few
// hundredths of a second.
IndexPlays ComputeIndexPlays(const Rules& rules);
// The same on `threads` threads (at least one), each with an engine of its own; the result
// does not depend on how many.
IndexPlays ComputeIndexPlays(const Rules& rules, int threads);
// The same by `method`: by the exact method every shoe's charts are exact (CalcExactChartsFrom),
// the full shoe's among them; a few seconds.
IndexPlays ComputeIndexPlays(const Rules& rules, Method method, int threads);

// The cells at a true count: an index cell where there is one, the chart's otherwise.
class CountCells : public CellRule {
 public:
  CountCells(const IndexPlays& plays, int trueCount) : plays_(plays), trueCount_(trueCount) {}
  bool FirstBetter(Chart chart, int row, int upCard) const override;

 private:
  const IndexPlays& plays_;
  int trueCount_;
};

inline Play CountPlay(const IndexPlays& plays, const ChartPosition& at, int trueCount) {
  return PlayByCells(CountCells(plays, trueCount), at);
}

}  // namespace bj
