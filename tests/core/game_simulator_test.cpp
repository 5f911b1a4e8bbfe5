// The simulator: a seed and a thread count repeat the figures, the threads share the rounds,
// and a stop before the start plays nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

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
