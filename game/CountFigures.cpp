// The figures of a counting run, from its sums.
#include "game/CountFigures.h"

#include <cmath>

namespace bj {

CountFigures FiguresOf(const SimTotals& t, double bankroll) {
  CountFigures f;
  f.meanBet = t.MeanBet();
  f.win = t.Mean();
  f.winError = t.StandardError();
  if (f.meanBet > 0) {
    f.perBet = f.win / f.meanBet;
    f.perBetError = f.winError / f.meanBet;
  }
  const double variance = t.Variance();
  f.sd = std::sqrt(variance);
  if (f.win > 0 && variance > 0) {
    f.riskOfRuin = std::exp(-2 * f.win * bankroll / variance);
    f.riskError = f.riskOfRuin * 2 * bankroll / variance * f.winError;
  }
  if (f.win != 0 && variance > 0) {
    const double relative = f.winError / std::fabs(f.win);
    f.haveN0 = true;
    f.n0 = variance / (f.win * f.win);
    f.n0Error = 2 * f.n0 * relative;
    // The win per 100 rounds of a bankroll of 10,000 units with the bets scaled to a risk of
    // ruin of exp(-2), about 13.5 %: 100 x 10,000 x win^2 / variance.
    f.score = 1e6 * f.win * f.win / variance;
    f.scoreError = 2 * f.score * relative;
  }
  return f;
}

}  // namespace bj
