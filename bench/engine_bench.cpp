// Speed of the engine's main entry points.
#include <benchmark/benchmark.h>

#include "engine/BasicTables.h"
#include "engine/Engine.h"
#include "engine/PlayerEdge.h"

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

void BM_CalcBasicTables(benchmark::State& state) {
  Rules rules;
  rules.NumDecks = static_cast<int16_t>(state.range(0));
  Engine e;
  StrategyTables work;
  ProbTables out;
  for (auto _ : state) {
    CalcBasicTables(e, rules, work, out);
    benchmark::DoNotOptimize(out.Tables.PairSplitStrategy[10][8]);
  }
}
BENCHMARK(BM_CalcBasicTables)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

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

}  // namespace
}  // namespace bj

BENCHMARK_MAIN();
