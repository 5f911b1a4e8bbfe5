#pragma once
// Plays many rounds with the table's own Round, one unit bet each (the counter's by its ramp),
// and gathers the results.
// Each thread plays its share of the rounds from its own seeded stream, so a seed and a thread
// count give the same figures every time.
#include <atomic>
#include <cstdint>
#include <functional>

#include "game/BetRamp.h"
#include "rules/Rules.h"

namespace bj {

struct IndexPlays;

enum class SimStrategy {
  Best,    // the engine's best choice for the cards actually unseen
  Tables,  // the basic-strategy tables for the rules, from a full shoe
  Count,   // the charts with the Hi-Lo index plays at the true count, betting by a ramp
};

struct SimTotals {
  int64_t rounds = 0;
  double sum = 0, sumSquares = 0;  // of the return per round, in units of the smallest bet
  double betSum = 0;               // of the first bet of each round, in the same units
  int64_t naturals = 0, doubles = 0, splits = 0, surrenders = 0, busts = 0;
  int64_t insuranceOffers = 0, insured = 0;

  void Add(const SimTotals& other);
  double Mean() const;
  double StandardError() const;  // of the mean
  double MeanBet() const;
  double Variance() const;  // of the return per round
};

struct SimConfig {
  Rules rules;  // LateSurrender says whether the player may surrender
  int64_t rounds = 0;
  uint64_t seed = 0;
  int threads = 2;
  SimStrategy strategy = SimStrategy::Best;
  // For Count only: the bet at the true count shown before the deal, and the cards dealt
  // before a reshuffle (0: the table's own rule, at 15 or fewer cards left).
  BetRamp ramp = DefaultRamp();
  int penetration = 0;
  // For Count: the index plays to use; nullptr computes them for the rules.
  const IndexPlays* indexPlays = nullptr;
};

// Plays config.rounds rounds over config.threads threads and returns their totals; stops early,
// with the rounds played so far, once `stop` turns true. `progress`, when given, is called on
// the calling thread about five times a second with the rounds played so far.
SimTotals Simulate(const SimConfig& config, const std::atomic<bool>& stop,
                   const std::function<void(int64_t played)>& progress = {});

}  // namespace bj
