// Index plays: the charts valued at shoes that stand for Hi-Lo true counts (engine/CountShoe.h),
// each cell's value read at every whole true count between the two shoes around it.
#include "engine/IndexPlays.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <memory>
#include <system_error>
#include <thread>

#include "engine/CountShoe.h"
#include "engine/ExactCharts.h"
#include "engine/Valuer.h"

namespace bj {

namespace {

struct CellRange {
  Chart chart;
  int lowest, highest;  // rows
};

// The cells whose play can change with the count, as the tables screen shows them: below
// hard 12 and soft 17 the hand always draws.
constexpr CellRange kCovered[] = {
    {Chart::Hard, 12, 21},      {Chart::Soft, 17, 21},
    {Chart::HardDouble, 9, 11}, {Chart::SoftDouble, 13, 18},
    {Chart::Pairs, 1, 10},      {Chart::Surrender, kSurrenderLowest, kSurrenderHighest},
    {Chart::Insurance, 0, 0},
};

std::vector<IndexCell> CoveredCells() {
  std::vector<IndexCell> cells;
  for (const CellRange& range : kCovered) {
    for (int row = range.lowest; row <= range.highest; ++row) {
      const int lastUp = range.chart == Chart::Insurance ? 1 : 10;
      for (int up = 1; up <= lastUp; ++up) {
        IndexCell c;
        c.chart = range.chart;
        c.row = static_cast<int8_t>(row);
        c.upCard = static_cast<int8_t>(up);
        cells.push_back(c);
      }
    }
  }
  return cells;
}

// The count shoes, from the most negative swap count to the most positive: shoes[k - lowest].
struct SwapShoes {
  int lowest = 0;
  std::vector<Composition> shoes;
  int highest() const { return lowest + static_cast<int>(shoes.size()) - 1; }
};

SwapShoes AllSwapShoes(int decks) {
  // k swaps make the true count 2k / decks; enough of them to reach both ends.
  const int most = (std::max(-kIndexLowest, kIndexHighest) * decks + 1) / 2;
  const std::vector<Composition> down = CountShoes(decks, -1, most);
  const std::vector<Composition> up = CountShoes(decks, +1, most);
  SwapShoes s;
  s.lowest = 1 - static_cast<int>(down.size());
  s.shoes.assign(down.rbegin(), down.rend());
  s.shoes.insert(s.shoes.end(), up.begin() + 1, up.end());
  return s;
}

// Where true count t falls among the balanced shoes: between swap counts k and `next`, `part`
// of the way. Only whole groups of swaps are read (one of each low rank out, four tens and an
// ace in): a shoe in between has one low rank short rather than all a little, and reading it
// would make a cell's value wobble with the order the ranks leave in.
struct Between {
  int k = 0;
  int next = 0;
  double part = 0;
};

constexpr int kGroup = 5;

Between Locate(const SwapShoes& s, int decks, int t) {
  const int lowest = -((-s.lowest) / kGroup) * kGroup;
  const int highest = (s.highest() / kGroup) * kGroup;
  const double x =
      std::clamp(0.5 * t * decks, static_cast<double>(lowest), static_cast<double>(highest));
  Between b;
  b.k = static_cast<int>(std::floor(x / kGroup)) * kGroup;
  b.next = std::min(b.k + kGroup, highest);
  b.part = b.next > b.k ? (x - b.k) / (b.next - b.k) : 0;
  return b;
}

// Values the charts at the shoes marked in `needed`, on `threads` threads each with its own
// engine, taking the next shoe as it finishes one.
std::vector<Charts> ValueShoes(const Rules& rules, Method method, const SwapShoes& s,
                               const std::vector<bool>& needed, int threads) {
  std::vector<Charts> charts(s.shoes.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    auto valuer = std::make_unique<Valuer>();
    for (std::size_t i = next++; i < s.shoes.size(); i = next++) {
      if (!needed[i]) continue;
      charts[i] = method == Method::Exact ? CalcExactChartsFrom(*valuer, rules, s.shoes[i])
                                          : CalcChartsFrom(valuer->engine, rules, s.shoes[i]);
    }
  };
  std::vector<std::thread> pool;
  for (int i = 1; i < threads; ++i) {
    try {
      pool.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no thread to be had: those running, and this one, share the shoes
    }
  }
  work();
  for (std::thread& t : pool) t.join();
  return charts;
}

}  // namespace

bool IndexCell::FirstAt(int trueCount) const {
  const int t = std::clamp(trueCount, kIndexLowest, kIndexHighest);
  return firstAt[static_cast<std::size_t>(t - kIndexLowest)];
}

const IndexCell* IndexPlays::Find(Chart chart, int row, int upCard) const {
  for (const IndexCell& c : cells) {
    if (c.chart == chart && c.row == row && c.upCard == upCard) return &c;
  }
  return nullptr;
}

bool CountCells::FirstBetter(Chart chart, int row, int upCard) const {
  if (const IndexCell* c = plays_.Find(chart, row, upCard)) return c->FirstAt(trueCount_);
  return ChartCells(plays_.charts).FirstBetter(chart, row, upCard);
}

IndexPlays ComputeIndexPlays(const Rules& rules) {
  const unsigned cores = std::thread::hardware_concurrency();
  return ComputeIndexPlays(rules, cores == 0 ? 1 : static_cast<int>(cores));
}

IndexPlays ComputeIndexPlays(const Rules& rules, int threads) {
  return ComputeIndexPlays(rules, Method::Classic, threads);
}

IndexPlays ComputeIndexPlays(const Rules& rules, Method method, int threads) {
  const int decks = rules.NumDecks;
  const SwapShoes s = AllSwapShoes(decks);
  std::array<Between, kIndexSpan> at{};
  std::vector<bool> needed(s.shoes.size(), false);
  for (int t = kIndexLowest; t <= kIndexHighest; ++t) {
    const Between b = Locate(s, decks, t);
    at[static_cast<std::size_t>(t - kIndexLowest)] = b;
    needed[static_cast<std::size_t>(b.k - s.lowest)] = true;
    if (b.part > 0) needed[static_cast<std::size_t>(b.next - s.lowest)] = true;
  }
  const int shoes = static_cast<int>(std::count(needed.begin(), needed.end(), true));
  const std::vector<Charts> charts =
      ValueShoes(rules, method, s, needed, std::clamp(threads, 1, shoes));

  IndexPlays p;
  p.rules = rules;
  p.charts = charts[static_cast<std::size_t>(-s.lowest)];  // true count 0: the full shoe
  p.cells = CoveredCells();
  for (IndexCell& c : p.cells) {
    for (std::size_t i = 0; i < at.size(); ++i) {
      const Between b = at[i];
      const auto value = [&](int k) {
        return static_cast<double>(
            CellValue(charts[static_cast<std::size_t>(k - s.lowest)], c.chart, c.row, c.upCard));
      };
      // A balanced shoe's count reads its value as it is, so that count 0 is the chart.
      const double v = b.part > 0 ? value(b.k) + (value(b.next) - value(b.k)) * b.part : value(b.k);
      c.valueAt[i] = static_cast<float>(v);
      c.firstAt[i] = v > 0;
      if (i > 0 && c.firstAt[i] != c.firstAt[i - 1]) {
        c.changes.push_back(kIndexLowest + static_cast<int>(i));
      }
    }
  }
  return p;
}

}  // namespace bj
