// Speed of the engine's main entry points.
#include <benchmark/benchmark.h>

#include <array>

#include "engine/BasicTables.h"
#include "engine/Engine.h"
#include "engine/HandValue.h"
#include "engine/PlayerEdge.h"
#include "game/Grader.h"
#include "game/Simulator.h"

namespace bj {
namespace {

Engine OneDeckLess(std::initializer_list<int> seen) {
  Engine e;
  e.SetRules(Rules{});
  e.SetFullShoe(1);
  for (int r : seen) {
    --e.RankCount[r];
    --e.CardsLeft;
  }
  return e;
}

void BM_DealerOutcomes(benchmark::State& state) {
  const int up = static_cast<int>(state.range(0));
  Engine e = OneDeckLess({up});
  e.UpCard = static_cast<int16_t>(up);
  for (auto _ : state) {
    e.DealerOutcomes();
    benchmark::DoNotOptimize(e.DealerBust);
  }
}
BENCHMARK(BM_DealerOutcomes)->DenseRange(1, 10);

// As many compositions as one walk takes, against a six, as the basic tables meet them: eight
// decks less the up-card and two cards.
std::array<Composition, kDealerLanes> Shoes() {
  std::array<Composition, kDealerLanes> shoes;
  for (int i = 0; i < kDealerLanes; ++i) {
    shoes[static_cast<std::size_t>(i)] = FullShoeLess(8, {6, i % 10 + 1, i / 10 + 1});
  }
  return shoes;
}

void BM_DealerOutcomesOneAtATime(benchmark::State& state) {
  const std::array<Composition, kDealerLanes> shoes = Shoes();
  Engine e;
  e.UpCard = 6;
  for (auto _ : state) {
    for (const Composition& c : shoes) {
      e.SetComposition(c);
      e.DealerOutcomes();
      benchmark::DoNotOptimize(e.DealerBust);
    }
  }
}
BENCHMARK(BM_DealerOutcomesOneAtATime)->Unit(benchmark::kMicrosecond);

void BM_DealerOutcomesBatched(benchmark::State& state) {
  const std::array<Composition, kDealerLanes> shoes = Shoes();
  std::array<DealerOutcome, kDealerLanes> out;
  for (auto _ : state) {
    DealerOutcomesBatch(6, 'N', shoes, out);
    benchmark::DoNotOptimize(out[0].Bust);
  }
}
BENCHMARK(BM_DealerOutcomesBatched)->Unit(benchmark::kMicrosecond);

void BM_EvaluateHandEightsVsSix(benchmark::State& state) {
  Engine e = OneDeckLess({6, 8, 8});
  e.UpCard = 6;
  e.FirstCard = e.SecondCard = 8;
  e.PlayerTotal = 16;
  for (auto _ : state) {
    e.EvaluateHand();
    benchmark::DoNotOptimize(e.EvSplit);
  }
}
BENCHMARK(BM_EvaluateHandEightsVsSix)->Unit(benchmark::kMicrosecond);

// One decision graded as the round grades it: 16 against a ten from six decks with surrender
// live, and 8,8 against a six from one deck (the split value is the dearest).
void BM_GradeDecision(benchmark::State& state) {
  const bool pair = state.range(0) == 1;
  Rules rules;
  AdvicePoint at;
  if (pair) {
    at.hand = {6, 16, 0, 8, 8, 0};
    at.unseen = FullShoeLess(1, {6, 8, 8});
  } else {
    rules.NumDecks = 6;
    rules.HitSoft17 = 'Y';
    at.hand = {10, 16, 0, 10, 6, 0};
    at.unseen = FullShoeLess(6, {10, 10, 6});
    at.maySurrender = true;
  }
  at.mayDouble = true;
  ChartPosition position{.upCard = at.hand.UpCard,
                         .total = at.hand.PlayerTotal,
                         .pairRank = pair ? 8 : 0,
                         .mayDouble = true,
                         .maySurrender = at.maySurrender};
  Grader grader;
  grader.ChartsFor(rules);  // once per rules, not per decision
  for (auto _ : state) {
    Decision d;
    d.chosen = Play::Stand;
    grader.GradePlay(rules, at, position, nullptr, d);
    benchmark::DoNotOptimize(d.bestValue);
  }
}
BENCHMARK(BM_GradeDecision)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CalcBasicTables(benchmark::State& state) {
  Rules rules;
  rules.NumDecks = static_cast<int16_t>(state.range(0));
  Engine e;
  StrategyTables tables;
  for (auto _ : state) {
    CalcBasicTables(e, rules, tables);
    benchmark::DoNotOptimize(tables.PairSplitStrategy[10][8]);
  }
}
BENCHMARK(BM_CalcBasicTables)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

// The casino options screen recomputes it on every click.
void BM_PlayerEdge(benchmark::State& state) {
  Rules rules;
  rules.NumDecks = static_cast<int16_t>(state.range(0));
  Engine e;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ComputePlayerEdge(e, rules).edge);
  }
}
BENCHMARK(BM_PlayerEdge)->Arg(1)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond);

// Rounds played by the simulator on the table's Round, per thread count; the analyser's
// simulate command should manage a million rounds a minute with the tables.
void BM_SimulateRounds(benchmark::State& state) {
  SimConfig config;
  SetRuleVariables(config.rules, kGroupDecks, 5);
  config.rounds = 20000;
  config.threads = static_cast<int>(state.range(1));
  config.strategy = state.range(0) == 0 ? SimStrategy::Tables : SimStrategy::Best;
  const std::atomic<bool> go{false};
  for (auto _ : state) {
    ++config.seed;
    benchmark::DoNotOptimize(Simulate(config, go).sum);
  }
  // Rounds per second: a million a minute is 16.7k/s.
  state.counters["rounds"] = benchmark::Counter(
      static_cast<double>(config.rounds) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulateRounds)
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({1, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace bj

BENCHMARK_MAIN();
