#pragma once
// What a counting run's totals say about the game, in units of the smallest bet: the win and
// its spread, the risk of ruin for a bankroll, N0 and SCORE. Each standard error comes from the
// mean's (sd / sqrt(n)) by the delta method; the variance is taken as known.
#include "game/Simulator.h"

namespace bj {

struct CountFigures {
  double meanBet = 0;
  double win = 0, winError = 0;          // per round
  double perBet = 0, perBetError = 0;    // win per round / mean bet
  double sd = 0;                         // of the result of a round
  double riskOfRuin = 1, riskError = 0;  // exp(-2 win bankroll / sd^2); 1 when win <= 0
  bool haveN0 = false;                   // false when the win is exactly 0
  double n0 = 0, n0Error = 0;            // sd^2 / win^2 rounds
  double score = 0, scoreError = 0;      // 10^6 win^2 / sd^2
};

CountFigures FiguresOf(const SimTotals& totals, double bankroll);

}  // namespace bj
