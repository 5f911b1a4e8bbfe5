// Speed of the exact method: the dealer's walk for one composition, one two-card hand valued
// from a full shoe, the exact edge of an eight-deck rule set and the exact strategy tables.
// The processor time of the edge and the tables is that of every thread
// (MeasureProcessCPUTime); for the edge's instructions, both threads' together, run callgrind
// on --benchmark_filter=BM_ExactEdge/8/2 --benchmark_min_time=0 (one iteration).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/ExactDealer.h"
#include "engine/ExactEdge.h"
#include "engine/ExactPlayer.h"
#include "engine/ExactTables.h"
#include "engine/HandValue.h"

namespace bj {
namespace {

void BM_ExactDealerWalk(benchmark::State& state) {
  const int up = static_cast<int>(state.range(0));
  const Composition shoe = FullShoeLess(8, {up, 10, 6});
  const DealerHands& hands = DealerHands::For(up, false);
  std::vector<double> scratch(static_cast<std::size_t>(DealerHands::MaxScratch()));
  ExactDealerOutcome out;
  for (auto _ : state) {
    hands.Walk(shoe.RankCount, shoe.CardsLeft, out, scratch);
    benchmark::DoNotOptimize(out.Bust);
  }
  state.counters["states"] = hands.StateCount();
}
BENCHMARK(BM_ExactDealerWalk)->DenseRange(1, 10)->Unit(benchmark::kMicrosecond);

// One evaluation, memos started afresh: hard 16 against a ten and a pair of eights against a
// six (the split values both hands), from eight decks.
void BM_ExactValueTwoCards(benchmark::State& state) {
  const bool pair = state.range(0) == 1;
  const int up = pair ? 6 : 10;
  const int a = pair ? 8 : 10;
  const int b = pair ? 8 : 6;
  const Composition unseen = FullShoeLess(8, {up, a, b});
  ExactHand hand;
  ++hand.cards[static_cast<std::size_t>(a)];
  ++hand.cards[static_cast<std::size_t>(b)];
  ExactSolver solver;
  for (auto _ : state) {
    const ExactValues v = solver.Value(Rules{}, unseen, up, hand, true);
    benchmark::DoNotOptimize(v.Draw);
  }
}
BENCHMARK(BM_ExactValueTwoCards)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The exact edge (S17, DAS) of eight decks on one and on two threads, and of one deck.
void BM_ExactEdge(benchmark::State& state) {
  Rules rules;
  rules.NumDecks = static_cast<int16_t>(state.range(0));
  const int threads = static_cast<int>(state.range(1));
  for (auto _ : state) benchmark::DoNotOptimize(ComputeExactEdge(rules, threads).edge);
}
BENCHMARK(BM_ExactEdge)
    ->Args({8, 1})
    ->Args({8, 2})
    ->Args({1, 2})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The strategy tables by the exact method, one and eight decks, on two threads.
void BM_ExactTables(benchmark::State& state) {
  Rules rules;
  rules.NumDecks = static_cast<int16_t>(state.range(0));
  StrategyTables tables;
  for (auto _ : state) {
    CalcExactTables(rules, tables, 2);
    benchmark::DoNotOptimize(tables.HardStrategy[10][16]);
  }
}
BENCHMARK(BM_ExactTables)
    ->Arg(1)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
}  // namespace bj
