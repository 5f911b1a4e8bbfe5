// The simulator: a player at the table's Round, taking the engine's choice, the tables' or the
// counter's.
#include "game/Simulator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "engine/BasicTables.h"
#include "engine/ChartPlay.h"
#include "engine/Engine.h"
#include "engine/HandValue.h"
#include "engine/IndexPlays.h"
#include "game/Round.h"
#include "rules/Peek.h"

namespace bj {

namespace {

// One stream per thread, seeded once: a reshuffle goes on with the stream instead of starting
// it again, so no two shoes of a run repeat.
class StreamSource : public UniformSource {
 public:
  StreamSource(uint64_t seed, int index) {
    std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32),
                      static_cast<uint32_t>(index)};
    gen_.seed(seq);
  }
  void Seed() override {}
  double Next() override { return UnitInterval(gen_); }

 private:
  std::mt19937_64 gen_;
};

class Player {
 public:
  Player(const SimConfig& config, int index, const StrategyTables& tables, const IndexPlays* plays)
      : rules_(config.rules),
        strategy_(config.strategy),
        tables_(tables),
        plays_(plays),
        ramp_(config.ramp),
        penetration_(config.strategy == SimStrategy::Count ? config.penetration : 0),
        round_(rules_, shoe_) {
    shoe_.SetRandomSource(std::make_unique<StreamSource>(config.seed, index));
    // The simulator decides from its own engine; grading each play would double the work.
    round_.SetGrading(false);
    round_.Shuffle();
  }

  void PlayRound(SimTotals& totals) {
    // A shallower cut than the table's: reshuffle between rounds once it is reached.
    if (penetration_ > 0 && shoe_.CardsDealt >= penetration_) round_.Shuffle();
    // The counter bets by the true count the table shows before the deal.
    const int units = strategy_ == SimStrategy::Count ? RampBet(ramp_, shoe_.TrueCount) : 1;
    round_.Bet(units);
    if (round_.phase() == Phase::Insurance) {
      // The best player insures exactly when the unseen cards make it worth more than declining;
      // the counter by the insurance index at the count shown.
      bool insure = false;
      if (strategy_ == SimStrategy::Best) insure = InsuranceValue(shoe_.Unseen) > 0;
      if (strategy_ == SimStrategy::Count) {
        insure = InsureByCells(CountCells(*plays_, shoe_.TrueCount));
      }
      ++totals.insuranceOffers;
      totals.insured += insure ? 1 : 0;
      round_.AnswerInsurance(insure);
    }
    bool surrendered = false;
    while (round_.phase() == Phase::Playing) {
      const Play action = Decide();
      if (action == Play::Surrender) surrendered = true;
      if (Take(action).empty() && Take(Play::Stand).empty() && Take(Play::Draw).empty()) break;
    }
    const RoundState& st = round_.state();
    const double result = static_cast<double>(round_.LastResult()) / kMoneyUnit;
    ++totals.rounds;
    totals.betSum += units;
    totals.sum += result;
    totals.sumSquares += result * result;
    totals.naturals += st.DealtTotal == 21 ? 1 : 0;
    totals.doubles += (st.Doubled[1] ? 1 : 0) + (st.Doubled[2] ? 1 : 0);
    totals.splits += st.SplitActive ? 1 : 0;
    totals.surrenders += surrendered ? 1 : 0;
    totals.busts += (st.Hand1Busted ? 1 : 0) + (st.Hand2Busted ? 1 : 0);
  }

 private:
  const RoundRecord& Take(Play action) {
    switch (action) {
      case Play::Draw:
        return round_.Draw();
      case Play::Stand:
        return round_.Stand();
      case Play::Double:
        return round_.DoubleDown();
      case Play::Split:
        return round_.Split();
      case Play::Surrender:
        return round_.Surrender();
      case Play::Insurance:
      case Play::NoInsurance:
      case Play::NoAnswer:
        break;  // answered before the play, in PlayRound
    }
    return round_.Stand();
  }

  bool MaySplit() const {
    const RoundState& st = round_.state();
    return round_.live().split && round_.live().splitShown && !st.SplitActive && st.HitsTaken == 0;
  }

  Play Decide() const {
    if (strategy_ == SimStrategy::Best) {
      Play action;
      if (DecideBest(action)) return action;
    }
    if (strategy_ == SimStrategy::Count) return DecideByCount();
    return DecideByTables();
  }

  // The chart's play with the index plays at the true count shown, looked up as the round's
  // count standard looks it up.
  Play DecideByCount() const {
    const RoundState& st = round_.state();
    const Live& live = round_.live();
    const Hand& hand = st.Hands[st.SplitActive && st.OnHand2 ? 2 : 1];
    ChartPosition at;
    at.upCard = st.UpCard;
    at.total = hand.Total();
    at.soft = hand.SoftAces() > 0;
    at.pairRank = MaySplit() ? st.FirstCard : 0;
    at.mayDouble = live.doubleDown && hand.Count() == 2;
    at.maySurrender = live.surrender && round_.SurrenderOffered();
    return CountPlay(*plays_, at, shoe_.TrueCount);
  }

  // False when the engine cannot value the position (too few cards left, say).
  bool DecideBest(Play& action) const {
    const RoundState& st = round_.state();
    const Live& live = round_.live();
    const HandInputs hand{st.UpCard,    st.PlayerTotal, st.SoftAces,
                          st.FirstCard, st.SecondCard,  st.HitCard};
    const Composition& unseen = shoe_.Unseen;
    const HandValue v = ValueHand(engine_, rules_, unseen, hand, live.doubleDown);
    if (!v.valued()) return false;
    double best = v.Stand;
    switch (v.best) {
      case Play::Draw:
        action = Play::Draw;
        best = v.Draw;
        break;
      case Play::Stand:
        action = Play::Stand;
        best = v.Stand;
        break;
      case Play::Double:
        action = Play::Double;
        best = v.Double;
        break;
      case Play::Split:
        if (!MaySplit()) return false;
        action = Play::Split;
        best = v.Split;
        break;
      case Play::Surrender:  // ValueHand weighs no surrender; it is weighed below
      case Play::Insurance:
      case Play::NoInsurance:
      case Play::NoAnswer:
        return false;
    }
    if (live.surrender && round_.SurrenderOffered() &&
        WeighSurrender(best, NaturalChance(unseen, st.UpCard), DealerPeeks(rules_, st.UpCard))
            .surrender) {
      action = Play::Surrender;
    }
    return true;
  }

  // Positive cells say the first-named play gains: draw, double, split.
  Play DecideByTables() const {
    const RoundState& st = round_.state();
    const Hand& hand = st.Hands[st.SplitActive && st.OnHand2 ? 2 : 1];
    const auto up = static_cast<std::size_t>(st.UpCard);
    if (MaySplit() && tables_.PairSplitStrategy[up][static_cast<std::size_t>(st.FirstCard)] > 0) {
      return Play::Split;
    }
    const bool soft = hand.SoftAces() > 0;
    const int total = hand.Total();
    const auto t = static_cast<std::size_t>(total);
    if (round_.live().doubleDown && hand.Count() == 2) {
      if (!soft && total >= 9 && total <= 11 && tables_.HardDoubleStrategy[up][t] > 0) {
        return Play::Double;
      }
      if (soft && total >= 13 && total <= 18 && tables_.SoftDoubleStrategy[up][t] > 0) {
        return Play::Double;
      }
    }
    if (soft) return tables_.SoftStrategy[up][t] > 0 ? Play::Draw : Play::Stand;
    return total <= 11 || tables_.HardStrategy[up][t] > 0 ? Play::Draw : Play::Stand;
  }

  Rules rules_;
  SimStrategy strategy_;
  const StrategyTables& tables_;
  const IndexPlays* plays_;
  BetRamp ramp_;
  int penetration_;
  ShoeState shoe_;
  Round round_;
  mutable Engine engine_;
};

}  // namespace

void SimTotals::Add(const SimTotals& o) {
  rounds += o.rounds;
  sum += o.sum;
  sumSquares += o.sumSquares;
  betSum += o.betSum;
  naturals += o.naturals;
  doubles += o.doubles;
  splits += o.splits;
  surrenders += o.surrenders;
  busts += o.busts;
  insuranceOffers += o.insuranceOffers;
  insured += o.insured;
}

double SimTotals::Mean() const { return rounds > 0 ? sum / static_cast<double>(rounds) : 0.0; }

double SimTotals::StandardError() const {
  if (rounds < 2) return 0.0;
  const double n = static_cast<double>(rounds);
  const double variance = (sumSquares - sum * sum / n) / (n - 1);
  return variance > 0 ? std::sqrt(variance / n) : 0.0;
}

double SimTotals::MeanBet() const {
  return rounds > 0 ? betSum / static_cast<double>(rounds) : 0.0;
}

double SimTotals::Variance() const {
  if (rounds < 2) return 0.0;
  const double n = static_cast<double>(rounds);
  const double variance = (sumSquares - sum * sum / n) / (n - 1);
  return variance > 0 ? variance : 0.0;
}

SimTotals Simulate(const SimConfig& config, const std::atomic<bool>& stop,
                   const std::function<void(int64_t played)>& progress) {
  const int threads = config.threads < 1 ? 1 : config.threads;
  StrategyTables tables;
  {
    Engine engine;
    CalcBasicTables(engine, config.rules, tables);
  }
  // Computed once for the run and shared, read-only, by the threads.
  IndexPlays computed;
  const IndexPlays* plays = config.indexPlays;
  if (config.strategy == SimStrategy::Count && !plays) {
    computed = ComputeIndexPlays(config.rules);
    plays = &computed;
  }

  std::vector<SimTotals> totals(static_cast<std::size_t>(threads));
  std::atomic<int64_t> played{0};
  std::atomic<int> running{threads};
  std::vector<std::thread> workers;
  for (int i = 0; i < threads; ++i) {
    // The first threads take one round more when the rounds do not divide evenly.
    const int64_t share = config.rounds / threads + (i < config.rounds % threads ? 1 : 0);
    workers.emplace_back([&, i, share] {
      Player player(config, i, tables, plays);
      SimTotals& mine = totals[static_cast<std::size_t>(i)];
      constexpr int64_t kBatch = 1024;
      for (int64_t done = 0; done < share && !stop.load(std::memory_order_relaxed);) {
        const int64_t batch = std::min(kBatch, share - done);
        for (int64_t k = 0; k < batch; ++k) player.PlayRound(mine);
        done += batch;
        played.fetch_add(batch, std::memory_order_relaxed);
      }
      running.fetch_sub(1);
    });
  }
  using namespace std::chrono_literals;
  int ticks = 0;
  while (running.load() > 0) {
    std::this_thread::sleep_for(20ms);
    if (progress && ++ticks % 10 == 0) progress(played.load(std::memory_order_relaxed));
  }
  for (std::thread& w : workers) w.join();

  SimTotals all;
  for (const SimTotals& t : totals) all.Add(t);
  return all;
}

}  // namespace bj
