#include "stats/StatsFigures.h"

#include <cmath>
#include <limits>
#include <tuple>

namespace bj {

namespace {

// A sum that stops at the type's bounds.
template <typename T>
void Add(T& sum, T value) {
  if (__builtin_add_overflow(sum, value, &sum)) {
    sum = value < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
  }
}

constexpr int kCostUnitBits = 34;
constexpr std::size_t kKinds = std::tuple_size_v<decltype(Figures::byKind)>;

// Valued, of a kind in range, and with finite values.
bool Gradable(const Decision& d) {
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

}  // namespace

const GradeFigures& Figures::Of(PositionKind kind) const {
  static const GradeFigures kNone;
  const auto i = static_cast<std::size_t>(kind);
  return i < byKind.size() ? byKind[i] : kNone;
}

Money CostInMoney(const Decision& d) {
  const double money = std::nearbyint(static_cast<double>(d.Cost()) * static_cast<double>(d.stake));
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
  for (const Decision& d : r.decisions) {
    if (!Gradable(d)) continue;
    Grade(f.grades, d);
    Grade(f.byKind.at(static_cast<std::size_t>(d.kind)), d);
  }
}

Figures Summarise(const std::vector<RoundSummary>& rounds) {
  Figures f;
  for (const RoundSummary& r : rounds) Tally(f, r);
  return f;
}

int64_t CostUnits(double bets) {
  const double units = std::ldexp(bets, kCostUnitBits);
  // Below 2^62 in magnitude, so that the conversion is defined and sums have room.
  return std::isfinite(units) && std::fabs(units) < 0x1p62 ? std::llround(units) : 0;
}

double CostBets(int64_t units) { return std::ldexp(static_cast<double>(units), -kCostUnitBits); }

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

RunningPoint After(RunningPoint at, const RoundSummary& round) {
  Add(at.won, round.won);
  for (const Decision& d : round.decisions) {
    if (Gradable(d) && d.Mistake()) Add(at.givenAway, CostInMoney(d));
  }
  return at;
}

std::vector<Decision> LastMistakes(const std::vector<RoundSummary>& rounds, std::size_t count) {
  std::vector<Decision> out;
  for (auto r = rounds.rbegin(); r != rounds.rend() && out.size() < count; ++r) {
    for (auto d = r->decisions.rbegin(); d != r->decisions.rend() && out.size() < count; ++d) {
      if (Gradable(*d) && d->Mistake()) out.push_back(*d);
    }
  }
  return out;
}

HistoryFigures FigureHistory(const std::vector<RoundSummary>& rounds, std::size_t mistakes) {
  return {Summarise(rounds), RunningTotals(rounds), LastMistakes(rounds, mistakes)};
}

}  // namespace bj
