// The exact tables: each up-card's hands valued one by one on a worker's own solver; a hand
// that serves several cells (5,5, A,A, a soft double) is valued once.
#include "engine/ExactTables.h"

#include <algorithm>
#include <atomic>
#include <initializer_list>
#include <memory>
#include <thread>
#include <vector>

#include "engine/ExactPlayer.h"

namespace bj {

namespace {

// Holds the values of the four plays themselves; they are subtracted only later, in gain and
// PairGain.
struct Diffs {
  double stand = 0, draw = 0, doubled = 0, split = 0;
};

class UpCardTables {
 public:
  // The shoe is held by copy, so taking the up-card out leaves the caller's shoe whole for the
  // other up-cards. The solver and rules are held by reference and must outlive this object.
  UpCardTables(ExactSolver& solver, const Rules& rules, const Composition& shoe, int up)
      : solver_(solver), rules_(rules), shoe_(shoe), up_(up) {
    --shoe_.RankCount[up];
    --shoe_.CardsLeft;
  }

  // Each call starts again from the shoe less the up-card, so one hand's cards never deplete the
  // next. A repeated rank is taken out each time it is listed: {5, 5} leaves two fewer fives.
  Diffs Value(std::initializer_list<int> ranks) {
    Composition unseen = shoe_;
    ExactHand hand;
    for (const int r : ranks) {
      --unseen.RankCount[r];
      --unseen.CardsLeft;
      ++hand.cards[static_cast<std::size_t>(r)];
    }
    const ExactValues v = solver_.Value(rules_, unseen, up_, hand, true);
    return {v.Stand, v.Draw, v.Double, v.Split};
  }

  void Fill(StrategyTables& t) {
    const std::size_t u = static_cast<std::size_t>(up_);
    // Subtracts in double and narrows last, so a small difference between two close values is not
    // lost to rounding them first.
    auto gain = [](double a, double b) { return static_cast<float>(a - b); };
    auto hard = [&](int total, Diffs d) { t.HardStrategy[u][total] = gain(d.draw, d.stand); };
    // 11 and less always draw; the classic tables hold 0 there too.
    for (int total = 8; total <= 11; ++total) t.HardStrategy[u][total] = 0.0f;
    const Diffs nine = Value({5, 4});
    t.HardDoubleStrategy[u][9] = gain(nine.doubled, nine.draw);
    const Diffs eleven = Value({5, 6});
    t.HardDoubleStrategy[u][11] = gain(eleven.doubled, eleven.draw);
    // Runs from 10,2 to 10,9. Hard 20 waits for the pair loop, where 10,10 is valued anyway.
    for (int total = 12; total <= 19; ++total) hard(total, Value({10, total - 10}));
    hard(21, Value({10, 6, 5}));

    const Diffs fives = Value({5, 5});
    t.HardDoubleStrategy[u][10] = gain(fives.doubled, fives.draw);
    t.PairSplitStrategy[u][5] = PairGain(fives);

    const Diffs aces = Value({1, 1});
    t.SoftStrategy[u][12] = gain(aces.draw, aces.stand);
    t.PairSplitStrategy[u][1] = gain(aces.split, aces.draw);
    // Covers soft 13 to soft 20. Only A,2 to A,7 have a doubling cell, so A,8 and A,9 stop at draw
    // minus stand.
    for (int s = 2; s <= 9; ++s) {
      const Diffs d = Value({1, s});
      t.SoftStrategy[u][11 + s] = gain(d.draw, d.stand);
      if (s <= 7) t.SoftDoubleStrategy[u][11 + s] = gain(d.doubled, std::max(d.draw, d.stand));
    }
    const Diffs soft21 = Value({1, 4, 6});
    t.SoftStrategy[u][21] = gain(soft21.draw, soft21.stand);

    // Fives are skipped because their pair cell was filled above, along with the double on 10.
    for (int f = 2; f <= 10; ++f) {
      if (f == 5) continue;
      const Diffs d = Value({f, f});
      if (f == 10) hard(20, d);
      t.PairSplitStrategy[u][f] = PairGain(d);
    }
  }

 private:
  // Positive when splitting beats every other play: split 0.10 against a best of -0.15 gives 0.25.
  static float PairGain(const Diffs& d) {
    return static_cast<float>(d.split - std::max({d.draw, d.stand, d.doubled}));
  }

  ExactSolver& solver_;
  const Rules& rules_;
  Composition shoe_;
  int up_;
};

}  // namespace

void CalcExactTablesFrom(const Rules& rules, const Composition& shoe, StrategyTables& tables,
                         int threads) {
  // Each worker writes only its own up-cards' rows.
  std::atomic<int> next{1};
  // The shared counter hands each up-card to exactly one worker; a worker stops at its first
  // number above 10. The solver is per worker because valuing a hand changes its position and
  // memos.
  auto work = [&] {
    const auto solver = std::make_unique<ExactSolver>();
    for (int up = next++; up <= 10; up = next++)
      UpCardTables(*solver, rules, shoe, up).Fill(tables);
  };
  std::vector<std::thread> workers;
  // The calling thread is a worker too, so only threads - 1 are started, and none for a count of 1
  // or less. All are joined before returning, since they use this function's locals by reference.
  for (int i = 1; i < std::max(threads, 1); ++i) workers.emplace_back(work);
  work();
  for (std::thread& w : workers) w.join();
}

void CalcExactTables(const Rules& rules, StrategyTables& tables, int threads) {
  Composition shoe;
  shoe.SetFullShoe(rules.NumDecks);
  CalcExactTablesFrom(rules, shoe, tables, threads);
}

}  // namespace bj
