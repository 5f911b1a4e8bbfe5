// The statistics window over a long history (200,000 rounds, made once per run in a temporary
// folder): opening it (made, read, drawn once), a round's end while it is open (the round
// recorded and the window brought up to date), and the memory it holds. Run on the offscreen
// platform; the first run writes the history, which takes a while.
//
// Memory counters, in MB: "store" is what the history store holds beside the program,
// "window" what the open window adds, "peak" the most the window took on top of the store
// while it opened (VmHWM, reset before).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "stats/HistoryStore.h"
#include "stats/StatisticsWindow.h"

namespace bj {
namespace {

constexpr int kHistoryRounds = 200'000;

Money Dollars(int d) { return Money{d} * kMoneyUnit; }

// A round such as a player makes: one hand (a split now and then), one to three decisions, a
// mistake in about one decision of eight, graded by the chart and the count too.
RoundSummary MakeRound(std::mt19937& random, int64_t at) {
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  RoundSummary r;
  r.endedAt = at;
  r.rules.NumDecks = 6;
  r.rules.HitSoft17 = 'Y';
  r.rules.LateSurrender = true;
  r.bet = Dollars(10);
  r.dealerCards = {1 + pick(10), 1 + pick(10)};
  if (pick(2) == 0) r.dealerCards.push_back(1 + pick(10));
  r.split = pick(40) == 0;
  const int hands = r.split ? 2 : 1;
  for (int h = 0; h < hands; ++h) {
    r.hands.push_back({1 + pick(10), 1 + pick(10)});
    if (pick(2) == 0) r.hands.back().push_back(1 + pick(10));
    const auto result = static_cast<HandResult>(pick(3));
    r.results.push_back(result);
    r.won += result == HandResult::Won ? r.bet : result == HandResult::Lost ? -r.bet : 0;
  }
  r.blackjack = pick(21) == 0;
  r.doubles = pick(10) == 0 ? 1 : 0;
  const int decisions = 1 + pick(3);
  for (int i = 0; i < decisions; ++i) {
    Decision d;
    d.upCard = r.dealerCards[0];
    d.cards = r.hands[0];
    d.total = 4 + pick(17);
    d.kind = static_cast<PositionKind>(pick(10) == 0 ? 1 + pick(3) : 0);
    d.best = static_cast<Play>(pick(4));
    d.bestValue = static_cast<float>(pick(2000) - 1000) / 1000.0f;
    const bool mistake = pick(8) == 0;
    d.chosen = mistake ? static_cast<Play>((static_cast<int>(d.best) + 1) % 4) : d.best;
    d.chosenValue =
        mistake ? d.bestValue - static_cast<float>(1 + pick(300)) / 1000.0f : d.bestValue;
    // The chart and the index differ from the best play now and then, and from each other.
    d.chartPlay = pick(10) == 0 ? static_cast<Play>((static_cast<int>(d.best) + 2) % 4) : d.best;
    d.chartValue = d.chartPlay == d.best ? d.bestValue : d.bestValue - 0.02f;
    d.countPlay = pick(3) == 0 ? d.best : d.chartPlay;
    d.countValue = d.countPlay == d.best ? d.bestValue : d.chartValue;
    d.trueCount = pick(11) - 5;
    d.stake = r.bet;
    d.valued = true;
    r.decisions.push_back(d);
  }
  return r;
}

// The history written once per run, shared by the benchmarks; each benchmark works on a copy.
const QString& HistoryFile() {
  static QTemporaryDir dir;
  static const QString path = [] {
    const QString file = dir.filePath(QStringLiteral("history.db"));
    HistoryStore store(file, [](const QString&) {});
    std::mt19937 random(2026);
    for (int i = 0; i < kHistoryRounds; ++i) store.Record(MakeRound(random, 1'800'000'000 + i));
    return file;
  }();
  return path;
}

class HistoryCopy {
 public:
  HistoryCopy() : path_(dir_.filePath(QStringLiteral("BJstats.db"))) {
    QFile::copy(HistoryFile(), path_);
  }
  const QString& Path() const { return path_; }

 private:
  QTemporaryDir dir_;
  QString path_;
};

// Resident memory and its peak, in MB (Linux).
double StatusMB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024.0;
  }
  return 0;
}
double ResidentMB() {
  malloc_trim(0);  // what is held, not what was freed and kept by the allocator
  return StatusMB("VmRSS");
}
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_OpenStatistics(benchmark::State& state) {
  const HistoryCopy copy;
  const double bare = ResidentMB();
  HistoryStore store(copy.Path(), [](const QString&) {});
  const double withStore = ResidentMB();
  double window = 0;
  double peak = 0;
  for (auto _ : state) {
    ResetPeak();
    auto shown = std::make_unique<StatisticsWindow>(store);
    shown->Refresh();
    shown->show();
    benchmark::DoNotOptimize(shown->grab());
    state.PauseTiming();
    peak = StatusMB("VmHWM") - withStore;
    window = ResidentMB() - withStore;
    shown.reset();
    state.ResumeTiming();
  }
  state.counters["store"] = withStore - bare;
  state.counters["window"] = window;
  state.counters["peak"] = peak;
}
BENCHMARK(BM_OpenStatistics)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The round recorded and the open window brought up to date, as when the table tells a round's
// end; with range 1, the window is drawn again too. Range 2 records the round alone: the cost
// without the window.
void BM_RoundEndWithStatisticsOpen(benchmark::State& state) {
  const HistoryCopy copy;
  HistoryStore store(copy.Path(), [](const QString&) {});
  StatisticsWindow window(store);
  const bool open = state.range(0) != 2;
  if (open) {
    window.Refresh();
    window.show();
    window.grab();
  }
  std::mt19937 random(7);
  int64_t at = 1'900'000'000;
  for (auto _ : state) {
    store.Record(MakeRound(random, ++at));
    if (open) window.Refresh();
    if (state.range(0) == 1) benchmark::DoNotOptimize(window.grab());
  }
}
BENCHMARK(BM_RoundEndWithStatisticsOpen)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace bj

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
