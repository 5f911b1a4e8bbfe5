// Speed of the index plays: every chart cell valued at the shoes of the true counts -10..10,
// for each number of decks, on one thread and on two.
#include <benchmark/benchmark.h>

#include "engine/IndexPlays.h"

namespace bj {
namespace {

void BM_ComputeIndexPlays(benchmark::State& state) {
  Rules rules;
  rules.NumDecks = static_cast<int16_t>(state.range(0));
  const int threads = static_cast<int>(state.range(1));
  for (auto _ : state) {
    const IndexPlays p = ComputeIndexPlays(rules, threads);
    benchmark::DoNotOptimize(p.cells.data());
  }
}
BENCHMARK(BM_ComputeIndexPlays)
    ->ArgNames({"decks", "threads"})
    ->ArgsProduct({{1, 2, 6, 8}, {1, 2}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bj
