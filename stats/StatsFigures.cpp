/*
 * Turns finished rounds into sums, running totals and lists of mistakes. Tally adds one round to a
 * Figures, grading its decisions by the best play and then by all three standards for the sums by
 * position and day; After does the same for the money line. Both take a single round, so totals
 * can be carried on without a recount. Gradable keeps unusable decisions out, and the -1 of
 * PositionKey keeps those the other standards cannot grade out of the position and day sums.
 */
#include "stats/StatsFigures.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <tuple>

namespace bj {

namespace {

// A sum that stops at the type's bounds.
template <typename T>
void Add(T& sum, T value) {
  // On overflow `sum` holds the wrapped result, so the bound is chosen by the sign of `value`:
  // adding 1 to the greatest int leaves it there.
  if (__builtin_add_overflow(sum, value, &sum)) {
    sum = value < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
  }
}

// A bet is split into 2^34 units: half a bet is 2^33 of them.
constexpr int kCostUnitBits = 34;
constexpr std::size_t kKinds = std::tuple_size_v<decltype(Figures::byKind)>;

// Valued, of a kind in range, and with finite values.
bool Gradable(const Decision& d) {
  // One value that is not finite would spoil costBets for good, and the kind is used as an index
  // in Tally.
  return d.valued && static_cast<std::size_t>(d.kind) < kKinds && std::isfinite(d.chosenValue) &&
         std::isfinite(d.bestValue);
}

void Grade(GradeFigures& g, const Decision& d) {
  Add(g.decisions, 1);
  if (!d.Mistake()) {
    Add(g.correct, 1);
    return;
  }
  g.costBets += d.Cost();
  Add(g.costMoney, CostInMoney(d));
}

constexpr Standard kStandards[] = {Standard::Chart, Standard::Count, Standard::Perfect};

// Graded by the chart and the count too: their values are finite, or not kept.
bool GradableByAll(const Decision& d) {
  return Gradable(d) &&
         (!d.standardsKnown || (std::isfinite(d.chartValue) && std::isfinite(d.countValue)));
}

// The decision is counted once for all standards, and only mistakes are kept for each; those right
// are the difference.
void Grade(StandardSums& sums, const Decision& d) {
  Add(sums.decisions, 1);
  for (const Standard s : kStandards) {
    if (!d.Mistake(s)) continue;
    MistakeSums& m = sums.by[static_cast<std::size_t>(s)];
    Add(m.mistakes, 1);
    m.costBets += d.Cost(s);
    Add(m.costMoney, CostInMoney(d, s));
  }
}

// A value as a part of a key: 0 out of [0, size).
int64_t Part(int64_t v, int64_t size) { return v >= 0 && v < size ? v : 0; }

}  // namespace

const MistakeSums& StandardSums::Of(Standard s) const {
  // Static, because a reference to it is returned.
  static const MistakeSums kNone;
  const auto i = static_cast<std::size_t>(s);
  return i < by.size() ? by[i] : kNone;
}

int64_t PositionKey(const Decision& d) {
  if (!GradableByAll(d)) return -1;
  const int64_t slot = d.Unanswered() ? kUnansweredSlot : static_cast<int64_t>(d.kind);
  // Pairs go by their card, as two aces and two sixes can both total 12.
  const int64_t row = d.kind == PositionKind::Pair ? (d.cards.empty() ? 0 : d.cards[0]) : d.total;
  return PositionKeyOf(slot, Part(row, 32), Part(d.upCard, 16));
}

// The local day, or 0 (1 January 1970) when the time cannot be converted.
int64_t DayOf(int64_t endedAt) {
  const auto t = static_cast<std::time_t>(endedAt);
  std::tm local{};
  if (static_cast<int64_t>(t) != endedAt || localtime_r(&t, &local) == nullptr) return 0;
  // Days from the civil date (proleptic Gregorian), as std::chrono's sys_days count them.
  const int64_t m = local.tm_mon + 1;
  // Years run from March, which puts the leap day last. For 1 January 1970, y is 1969, era 4, yoe
  // 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 is 0.
  const int64_t y = static_cast<int64_t>(local.tm_year) + 1900 - (m <= 2 ? 1 : 0);
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + local.tm_mday - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The best play needs no finite chart or count value, so its list can hold a decision the others
// leave out.
bool CountedMistake(const Decision& d, Standard s) {
  return s == Standard::Perfect ? Gradable(d) && d.Mistake() : GradableByAll(d) && d.Mistake(s);
}

const GradeFigures& Figures::Of(PositionKind kind) const {
  static const GradeFigures kNone;
  const auto i = static_cast<std::size_t>(kind);
  return i < byKind.size() ? byKind[i] : kNone;
}

Money CostInMoney(const Decision& d) { return CostInMoney(d, Standard::Perfect); }

Money CostInMoney(const Decision& d, Standard s) {
  const float cost = s == Standard::Perfect ? d.Cost() : d.Cost(s);
  // Rounded to whole money units, a half to the even one by default: 0.25 of a stake of 10 is 2.5
  // and gives 2.
  const double money = std::nearbyint(static_cast<double>(cost) * static_cast<double>(d.stake));
  // Below 2^63 in magnitude, so that the conversion is defined.
  constexpr double kLimit = 9.2e18;
  return std::isfinite(money) && std::fabs(money) < kLimit ? static_cast<Money>(money) : 0;
}

void Tally(Figures& f, const RoundSummary& r) {
  Add(f.rounds, 1);
  for (HandResult result : r.results) {
    switch (result) {
      case HandResult::Won:
        Add(f.handsWon, 1);
        break;
      case HandResult::Lost:
        Add(f.handsLost, 1);
        break;
      case HandResult::Pushed:
        Add(f.handsPushed, 1);
        break;
      case HandResult::Surrendered:
        break;  // counted with the surrenders
    }
  }
  Add(f.blackjacks, r.blackjack ? 1 : 0);
  Add(f.doubles, r.doubles);
  Add(f.splits, r.split ? 1 : 0);
  Add(f.surrenders, r.surrendered ? 1 : 0);
  Add(f.insuranceTaken, r.insuranceTaken ? 1 : 0);
  Add(f.won, r.won);
  // Taken once: the decisions all count on the day the round ended.
  const int64_t day = DayOf(r.endedAt);
  for (const Decision& d : r.decisions) {
    if (!Gradable(d)) continue;
    Grade(f.grades, d);
    Grade(f.byKind.at(static_cast<std::size_t>(d.kind)), d);
    const int64_t key = PositionKey(d);
    if (key < 0) continue;
    Grade(f.positions[key], d);
    // Unanswered insurance has its own slot among the positions but stays out of the days.
    if (!d.Unanswered()) Grade(f.days[day], d);
  }
}

Figures Summarise(const std::vector<RoundSummary>& rounds) {
  Figures f;
  for (const RoundSummary& r : rounds) Tally(f, r);
  return f;
}

// Whole units add up to the same sum in any order, which doubles need not. A cost of 2^28 bets or
// more gives 0.
int64_t CostUnits(double bets) {
  const double units = std::ldexp(bets, kCostUnitBits);
  // Below 2^62 in magnitude, so that the conversion is defined and sums have room.
  return std::isfinite(units) && std::fabs(units) < 0x1p62 ? std::llround(units) : 0;
}

double CostBets(int64_t units) { return std::ldexp(static_cast<double>(units), -kCostUnitBits); }

// One point for each round, without a leading zero; rounds must be oldest first.
std::vector<RunningPoint> RunningTotals(const std::vector<RoundSummary>& rounds) {
  std::vector<RunningPoint> out;
  out.reserve(rounds.size());
  RunningPoint at;
  for (const RoundSummary& r : rounds) {
    at = After(at, r);
    out.push_back(at);
  }
  return out;
}

// Given away is measured against the best play only.
RunningPoint After(RunningPoint at, const RoundSummary& round) {
  Add(at.won, round.won);
  for (const Decision& d : round.decisions) {
    if (Gradable(d) && d.Mistake()) Add(at.givenAway, CostInMoney(d));
  }
  return at;
}

// Walks rounds and decisions backwards, so the newest mistake comes first, and stops at `count`.
std::vector<Decision> LastMistakes(const std::vector<RoundSummary>& rounds, std::size_t count,
                                   Standard s) {
  std::vector<Decision> out;
  for (auto r = rounds.rbegin(); r != rounds.rend() && out.size() < count; ++r) {
    for (auto d = r->decisions.rbegin(); d != r->decisions.rend() && out.size() < count; ++d) {
      if (CountedMistake(*d, s)) out.push_back(*d);
    }
  }
  return out;
}

HistoryFigures FigureHistory(const std::vector<RoundSummary>& rounds, std::size_t mistakes) {
  HistoryFigures out{Summarise(rounds), RunningTotals(rounds), {}};
  for (const Standard s : kStandards) {
    out.lastMistakes[static_cast<std::size_t>(s)] = LastMistakes(rounds, mistakes, s);
  }
  return out;
}

}  // namespace bj
