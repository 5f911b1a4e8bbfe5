#pragma once
// The figures of the statistics window, worked out from a list of finished rounds. Plain
// functions with no window, so a session can be checked in a test. Any values are taken: a
// decision of a kind out of range or with a value that is not finite is not graded, and sums
// of money stop at the largest amount rather than overflow.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "game/Decision.h"
#include "rules/Money.h"

namespace bj {

// The graded decisions of one kind of position (or of all of them).
struct GradeFigures {
  int decisions = 0;  // valued ones only: a position that could not be valued is not graded
  int correct = 0;
  double costBets = 0;  // value given away, in bets
  Money costMoney = 0;  // the same in money: each cost times its stake
  double PercentCorrect() const { return decisions == 0 ? 0.0 : 100.0 * correct / decisions; }
};

// Mistakes under one standard and what they cost.
struct MistakeSums {
  int mistakes = 0;
  double costBets = 0;
  Money costMoney = 0;
};

// Decisions graded by every standard: each standard has its own mistakes among the same
// decisions.
struct StandardSums {
  int decisions = 0;
  std::array<MistakeSums, 3> by{};  // indexed by Standard
  const MistakeSums& Of(Standard s) const;
};

struct Figures {
  int rounds = 0;
  int handsWon = 0;
  int handsLost = 0;
  int handsPushed = 0;
  int blackjacks = 0;
  int doubles = 0;
  int splits = 0;
  int surrenders = 0;
  int insuranceTaken = 0;
  Money won = 0;
  GradeFigures grades;
  std::array<GradeFigures, 4> byKind{};  // indexed by PositionKind
  // The perfect standard's figures above take every decision; these grade each by all three,
  // by position (PositionKey: the kind, the total and the up-card, unanswered insurance
  // apart) and by day played (DayKey), unanswered insurance left out.
  std::map<int64_t, StandardSums> positions;
  std::map<int64_t, StandardSums> days;

  // Empty for a kind out of range.
  const GradeFigures& Of(PositionKind kind) const;
};

Figures Summarise(const std::vector<RoundSummary>& rounds);
// Adds one round to `f`, as Summarise does for each.
void Tally(Figures& f, const RoundSummary& round);

// Sums of costs in bets as whole numbers of 2^-34 bets. A mistake's cost is a float above the
// grading tolerance (2^-11) and below 20, so it is such a whole number, and sums of them are
// exact in any order; the same sums added one by one in doubles are exact too while they stay
// below 2^19 bets, so both give the same figures. Out of that range: 0.
int64_t CostUnits(double bets);
double CostBets(int64_t units);

// A decision's cost in money, rounded to the ten-thousandth (0 when out of any range).
Money CostInMoney(const Decision& d);
// The same under a standard.
Money CostInMoney(const Decision& d, Standard s);

// Where a decision is summed in Figures::positions: the kind of position (unanswered insurance
// a kind of its own after the four), the hand's total (for a pair, the rank of its cards) and
// the up-card; -1 when it is not graded. Values out of range sum under 0.
int64_t PositionKey(const Decision& d);
constexpr int64_t kUnansweredSlot = 4;
constexpr int64_t PositionKeyOf(int64_t slot, int64_t row, int64_t up) {
  return (slot * 32 + row) * 16 + up;
}
// The day a round ended on, in the local time, counted from 1970-01-01.
int64_t DayOf(int64_t endedAt);

// After each round: the money won so far and the money given away so far.
struct RunningPoint {
  Money won = 0;
  Money givenAway = 0;
};
std::vector<RunningPoint> RunningTotals(const std::vector<RoundSummary>& rounds);
// The totals after `round`, from those before it.
RunningPoint After(RunningPoint at, const RoundSummary& round);

// The last `count` mistakes under a standard, the latest first.
std::vector<Decision> LastMistakes(const std::vector<RoundSummary>& rounds, std::size_t count,
                                   Standard s = Standard::Perfect);
// Whether the figures count `d` as a mistake under `s` (graded, and a mistake).
bool CountedMistake(const Decision& d, Standard s);

// What the statistics show of a history: its figures, the running totals after each round and
// the last mistakes, the latest first.
struct HistoryFigures {
  Figures figures;
  std::vector<RunningPoint> running;
  std::array<std::vector<Decision>, 3> lastMistakes;  // indexed by Standard
};
HistoryFigures FigureHistory(const std::vector<RoundSummary>& rounds, std::size_t mistakes);

// Count practice: answers given and how many were right.
struct PracticeFigures {
  int tries = 0;
  int correct = 0;
  bool operator==(const PracticeFigures&) const = default;
};

}  // namespace bj
