// The simulator: a seed and a thread count repeat the figures, the threads share the rounds,
// and a stop before the start plays nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

#include "engine/ChartPlay.h"
#include "engine/Engine.h"
#include "engine/IndexPlays.h"
#include "engine_test_support.h"
#include "game/CountFigures.h"
#include "game/Simulator.h"

namespace bj {
namespace {

bool SameTotals(const SimTotals& a, const SimTotals& b) {
  return a.rounds == b.rounds && a.sum == b.sum && a.sumSquares == b.sumSquares &&
         a.naturals == b.naturals && a.doubles == b.doubles && a.splits == b.splits &&
         a.surrenders == b.surrenders && a.busts == b.busts &&
         a.insuranceOffers == b.insuranceOffers && a.insured == b.insured;
}

TEST(Simulator, ASeedAndAThreadCountRepeatTheFigures) {
  struct Case {
    const char* name;
    SimStrategy strategy;
    int threads;
    int64_t rounds;
    bool surrender;
  };
  const Case cases[] = {
      {"tables, two threads", SimStrategy::Tables, 2, 3001, false},
      {"best, two threads, surrender", SimStrategy::Best, 2, 401, true},
      {"tables, one thread", SimStrategy::Tables, 1, 2000, true},
  };
  const std::atomic<bool> go{false};
  for (const Case& c : cases) {
    SimConfig config;
    SetRuleVariables(config.rules, kGroupDecks, 5);
    SetRuleVariables(config.rules, kGroupSurrender, c.surrender ? 1 : 0);
    config.rounds = c.rounds;
    config.seed = 42;
    config.threads = c.threads;
    config.strategy = c.strategy;
    const SimTotals first = Simulate(config, go);
    EXPECT_EQ(first.rounds, c.rounds) << c.name;
    EXPECT_TRUE(SameTotals(first, Simulate(config, go))) << c.name;
    config.seed = 43;
    EXPECT_FALSE(SameTotals(first, Simulate(config, go))) << c.name;

    // Round by round the figures stay within what a round can bring.
    EXPECT_LE(first.sum, 8.0 * static_cast<double>(first.rounds)) << c.name;
    EXPECT_GE(first.sum, -8.0 * static_cast<double>(first.rounds)) << c.name;
    EXPECT_GT(first.naturals, 0) << c.name;
    EXPECT_GT(first.doubles, 0) << c.name;
    EXPECT_GT(first.busts, 0) << c.name;
    // The basic-strategy tables have no surrender chart: only the engine surrenders.
    EXPECT_EQ(first.surrenders > 0, c.surrender && c.strategy == SimStrategy::Best) << c.name;
  }
}

// Deep in a single deck the tens left often make insurance worth taking: the engine's player
// takes it then and only then; the tables' player never does.
TEST(Simulator, OnlyTheBestPlayerInsuresAndOnlySometimes) {
  const std::atomic<bool> go{false};
  for (const SimStrategy strategy : {SimStrategy::Best, SimStrategy::Tables}) {
    SimConfig config;
    SetRuleVariables(config.rules, kGroupDecks, 0);  // one deck
    config.rounds = 3000;
    config.seed = 7;
    config.threads = 1;
    config.strategy = strategy;
    const SimTotals t = Simulate(config, go);
    ASSERT_GT(t.insuranceOffers, 100);
    if (strategy == SimStrategy::Best) {
      EXPECT_GT(t.insured, 0);
      EXPECT_LT(t.insured, t.insuranceOffers);
    } else {
      EXPECT_EQ(t.insured, 0);
    }
  }
}

TEST(Simulator, AStopBeforeTheStartPlaysNothing) {
  SimConfig config;
  config.rounds = 100000;
  config.seed = 1;
  const std::atomic<bool> stop{true};
  EXPECT_EQ(Simulate(config, stop).rounds, 0);
}

// With a flat ramp and the index plays replaced by the chart, the counter is the tables' player
// round for round: the same bets, the same shoes cut at the same place, the same money. A fault
// in the bet, the cut or the lookup of a position shows here.
TEST(Simulator, AFlatCounterWithoutIndexPlaysIsTheTablesPlayer) {
  const std::atomic<bool> go{false};
  SimConfig config;
  SetRuleVariables(config.rules, kGroupDecks, 3);
  config.rounds = 4000;
  config.seed = 11;
  config.strategy = SimStrategy::Tables;
  const SimTotals tables = Simulate(config, go);

  IndexPlays chartOnly;
  {
    Engine engine;
    chartOnly.rules = config.rules;
    chartOnly.charts = CalcCharts(engine, config.rules);
  }
  config.strategy = SimStrategy::Count;
  config.ramp = {{0, 1}};
  config.indexPlays = &chartOnly;
  const SimTotals counter = Simulate(config, go);
  EXPECT_TRUE(SameTotals(tables, counter));
  EXPECT_EQ(counter.MeanBet(), 1.0);

  // With the index plays the same flat bets play other hands.
  config.indexPlays = nullptr;
  const SimTotals indexed = Simulate(config, go);
  EXPECT_EQ(indexed.MeanBet(), 1.0);
  EXPECT_FALSE(SameTotals(tables, indexed));
}

// Six decks dealt to 52 cards from the end: a 1 to 12 ramp wins more per unit bet than flat
// betting, by far more than the noise of a million rounds.
TEST(Simulator, ARampWinsMorePerUnitBetThanFlatBetting) {
  if (test::kSanitized) GTEST_SKIP() << "a million rounds";
  const std::atomic<bool> go{false};
  SimConfig config;
  SetRuleVariables(config.rules, kGroupDecks, 5);
  config.rounds = 1000000;
  config.seed = 3;
  config.strategy = SimStrategy::Count;
  config.penetration = 6 * 52 - 52;
  config.ramp = {{0, 1}};
  const CountFigures flat = FiguresOf(Simulate(config, go), 1000);
  config.ramp = DefaultRamp();
  const CountFigures ramped = FiguresOf(Simulate(config, go), 1000);
  EXPECT_GT(ramped.meanBet, 1.5);
  EXPECT_GT(ramped.perBet - flat.perBet, 4 * std::hypot(ramped.perBetError, flat.perBetError));
}

TEST(Simulator, FiguresOfKnownReturns) {
  SimTotals t;
  t.rounds = 4;
  t.betSum = 8;
  for (double r : {2.0, -1.0, 3.0, 0.0}) {
    t.sum += r;
    t.sumSquares += r * r;
  }
  // Mean 1, sample variance (14 - 4) / 3.
  const double variance = 10.0 / 3;
  const CountFigures f = FiguresOf(t, 5);
  EXPECT_DOUBLE_EQ(f.meanBet, 2);
  EXPECT_DOUBLE_EQ(f.win, 1);
  EXPECT_DOUBLE_EQ(f.perBet, 0.5);
  EXPECT_NEAR(f.sd * f.sd, variance, 1e-12);
  EXPECT_NEAR(f.riskOfRuin, std::exp(-2 * 1 * 5 / variance), 1e-12);
  EXPECT_NEAR(f.n0, variance, 1e-12);
  EXPECT_NEAR(f.score, 1e6 / variance, 1e-6);
  EXPECT_NEAR(f.n0Error, 2 * f.n0 * std::sqrt(variance / 4), 1e-9);

  // A losing game is ruined for sure, whatever the bankroll.
  t.sum = -2;
  EXPECT_EQ(FiguresOf(t, 1e9).riskOfRuin, 1.0);
}

TEST(Simulator, MeanAndStandardErrorOfKnownReturns) {
  SimTotals t;
  for (double r : {1.0, -1.0, 1.5, -1.0}) {
    ++t.rounds;
    t.sum += r;
    t.sumSquares += r * r;
  }
  EXPECT_DOUBLE_EQ(t.Mean(), 0.125);
  // Sample variance (5.25 - 0.0625) / 3 over 4 rounds.
  EXPECT_NEAR(t.StandardError(), std::sqrt((5.25 - 0.0625) / 3 / 4), 1e-12);
}

}  // namespace
}  // namespace bj
