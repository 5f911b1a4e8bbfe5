#include "stats/StatsFigures.h"

#include <cmath>

namespace bj {

Money CostInMoney(const Decision& d) {
  return static_cast<Money>(
      std::nearbyint(static_cast<double>(d.Cost()) * static_cast<double>(d.stake)));
}

namespace {

void Grade(GradeFigures& g, const Decision& d) {
  ++g.decisions;
  if (!d.Mistake()) {
    ++g.correct;
    return;
  }
  g.costBets += d.Cost();
  g.costMoney += CostInMoney(d);
}

}  // namespace

Figures Summarise(const std::vector<RoundSummary>& rounds) {
  Figures f;
  for (const RoundSummary& r : rounds) {
    ++f.rounds;
    for (HandResult result : r.results) {
      switch (result) {
        case HandResult::Won:
          ++f.handsWon;
          break;
        case HandResult::Lost:
          ++f.handsLost;
          break;
        case HandResult::Pushed:
          ++f.handsPushed;
          break;
        case HandResult::Surrendered:
          break;  // counted with the surrenders
      }
    }
    f.blackjacks += r.blackjack ? 1 : 0;
    f.doubles += r.doubles;
    f.splits += r.split ? 1 : 0;
    f.surrenders += r.surrendered ? 1 : 0;
    f.insuranceTaken += r.insuranceTaken ? 1 : 0;
    f.won += r.won;
    for (const Decision& d : r.decisions) {
      if (!d.valued) continue;
      Grade(f.grades, d);
      Grade(f.byKind[static_cast<std::size_t>(d.kind)], d);
    }
  }
  return f;
}

std::vector<RunningPoint> RunningTotals(const std::vector<RoundSummary>& rounds) {
  std::vector<RunningPoint> out;
  out.reserve(rounds.size());
  RunningPoint at;
  for (const RoundSummary& r : rounds) {
    at.won += r.won;
    for (const Decision& d : r.decisions) {
      if (d.Mistake()) at.givenAway += CostInMoney(d);
    }
    out.push_back(at);
  }
  return out;
}

std::vector<Decision> LastMistakes(const std::vector<RoundSummary>& rounds, std::size_t count) {
  std::vector<Decision> out;
  for (auto r = rounds.rbegin(); r != rounds.rend() && out.size() < count; ++r) {
    for (auto d = r->decisions.rbegin(); d != r->decisions.rend() && out.size() < count; ++d) {
      if (d->Mistake()) out.push_back(*d);
    }
  }
  return out;
}

}  // namespace bj
