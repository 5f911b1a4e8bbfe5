#pragma once
// The figures of one grading standard, taken from the sums by position and by day that
// Figures keeps: the decisions graded and the mistakes with their cost, all of them, of a kind
// of position, of one cell of the chart, of the insurance questions left unanswered, and day
// by day.
#include <cstdint>
#include <vector>

#include "stats/StatsFigures.h"

namespace bj {

// Sums as a standard grades them: `correct` is the decisions that were no mistake.
GradeFigures UnderStandard(const StandardSums& sums, Standard s);

// Every decision but the insurance questions left unanswered.
GradeFigures Graded(const Figures& f, Standard s);
GradeFigures GradedKind(const Figures& f, Standard s, PositionKind kind);
// The insurance questions left unanswered: counted apart, graded as a "no".
GradeFigures Unanswered(const Figures& f, Standard s);
// One cell of the chart: the hands of `kind` with `row` (the total, for a pair the rank of
// its cards) against the up-card `up` (1 for an ace).
GradeFigures Cell(const Figures& f, Standard s, PositionKind kind, int row, int up);

struct DayFigures {
  int64_t day = 0;  // DayOf
  GradeFigures grades;
};
// The days with decisions, the earliest first.
std::vector<DayFigures> ByDay(const Figures& f, Standard s);

}  // namespace bj
