// The dealer's final totals by exact enumeration of the hole card and up to four draws,
// conditioned on the dealer not holding a blackjack.
#include <algorithm>

#include "engine/Engine.h"
#include "engine/HandValue.h"

namespace bj {
namespace {

constexpr int kLastLevel = 5;

bool Draws(int total, int soft, bool hitSoft17) {
  return total < 17 || (total == 17 && soft > 0 && hitSoft17);
}

// One card of rank r added to (total, soft) by the dealer's hand arithmetic.
void Add(int r, int& total, int& soft) {
  if (r == 1) {
    total += 11;
    ++soft;
  } else {
    total += r;
  }
  if (total > 21 && soft > 0) {
    total -= 10;
    --soft;
  }
}

// The hole cards that would make a blackjack are excluded, and so is their share of the
// level-1 denominator: the result is conditional on no dealer blackjack.
bool BlackjackHole(int upCard, int r) {
  return (upCard == 1 && r == 10) || (upCard == 10 && r == 1);
}

int HoleDenominator(int upCard, const std::array<int16_t, 11>& rankCount, int cardsLeft) {
  if (upCard == 1) return cardsLeft - rankCount[10];
  if (upCard == 10) return cardsLeft - rankCount[1];
  return cardsLeft;
}

struct DealerWalk {
  Engine& e;
  bool hitSoft17;
  int cardsLeft;
  // Effective count of each rank at the current level: RankCount less the path's cards.
  std::array<float, 11> count;

  // w and d are the running products of the weights and the denominators of the path.
  void Record(int level, int r, int total, int soft, float w, float d) {
    if (total > 21) {
      e.DealerBust += w / d;
    } else if (level < kLastLevel && Draws(total, soft, hitSoft17)) {
      count[r] -= 1.0f;
      Level(level + 1, total, soft, w, d);
      count[r] += 1.0f;
    } else {
      // A total below 17 at the last level lands in a slot nothing reads.
      e.DealerProb[total] += w / d;
    }
  }

  void Level(int level, int total, int soft, float w, float d) {
    const int denom = cardsLeft - (level - 1);
    if (denom <= 0) return;
    const float dk = d * static_cast<float>(denom);
    for (int r = 1; r <= 10; ++r) {
      const float wr = count[r];
      if (wr <= 0.0f) continue;  // such a path has probability 0 all the way down
      int t = total;
      int s = soft;
      Add(r, t, s);
      Record(level, r, t, s, w * wr, dk);
    }
  }

  void HoleCard(int upCard) {
    int total = upCard == 1 ? 11 : upCard;
    int soft = upCard == 1 ? 1 : 0;
    const int denom = HoleDenominator(upCard, e.RankCount, cardsLeft);
    if (denom <= 0) return;
    const float d1 = static_cast<float>(denom);
    for (int r = 1; r <= 10; ++r) {
      if (BlackjackHole(upCard, r)) continue;
      const float wr = count[r];
      if (wr <= 0.0f) continue;
      int t = total;
      int s = soft;
      Add(r, t, s);
      Record(1, r, t, s, wr, d1);
    }
  }
};

// The same walk over N compositions at once, lane by lane, with the single walk's operations in
// its order. Every lane follows every path: where the single walk skips a rank with no card
// left, a lane multiplies by a weight of +0 instead, so that the path adds +0 to its sums and
// leaves them bit for bit as they were (a count that goes below 0 on such a path weighs +0
// too). A lane that is not used has no cards and denominators of 1: it adds +0 everywhere.
// Skipping ranks that no lane has would cost more in tests than it saves on full shoes.
template <int N>
struct LaneWalk {
  using Lanes = std::array<float, N>;

  bool hitSoft17 = false;
  std::array<Lanes, 11> count{};              // effective counts, as in DealerWalk
  std::array<Lanes, kLastLevel + 1> denom{};  // the denominators of levels 2..5 as floats
  std::array<Lanes, 31> prob{};
  Lanes bust{};

  void Record(int level, int r, int total, int soft, const Lanes& w, const Lanes& d) {
    if (total > 21) {
      for (int l = 0; l < N; ++l) bust[l] += w[l] / d[l];
    } else if (level < kLastLevel && Draws(total, soft, hitSoft17)) {
      for (int l = 0; l < N; ++l) count[r][l] -= 1.0f;
      Level(level + 1, total, soft, w, d);
      for (int l = 0; l < N; ++l) count[r][l] += 1.0f;
    } else {
      for (int l = 0; l < N; ++l) prob[total][l] += w[l] / d[l];
    }
  }

  // The weights of rank r times w.
  void Weights(int r, const Lanes& w, Lanes& wr) const {
    const Lanes& c = count[r];
    for (int l = 0; l < N; ++l) wr[l] = w[l] * (c[l] > 0.0f ? c[l] : 0.0f);
  }

  void Level(int level, int total, int soft, const Lanes& w, const Lanes& d) {
    Lanes dk;
    for (int l = 0; l < N; ++l) dk[l] = d[l] * denom[level][l];
    Lanes wr;
    for (int r = 1; r <= 10; ++r) {
      Weights(r, w, wr);
      int t = total;
      int s = soft;
      Add(r, t, s);
      Record(level, r, t, s, wr, dk);
    }
  }

  void HoleCard(int upCard, const Lanes& d1) {
    const int total = upCard == 1 ? 11 : upCard;
    const int soft = upCard == 1 ? 1 : 0;
    // The hole card's weight is its count: 1 times the count, exactly.
    Lanes one;
    one.fill(1.0f);
    Lanes wr;
    for (int r = 1; r <= 10; ++r) {
      if (BlackjackHole(upCard, r)) continue;
      Weights(r, one, wr);
      int t = total;
      int s = soft;
      Add(r, t, s);
      Record(1, r, t, s, wr, d1);
    }
  }
};

// One walk of N lanes for up to N compositions.
template <int N>
void WalkLanes(int upCard, char hitSoft17, std::span<const Composition> unseen,
               std::span<DealerOutcome> out) {
  LaneWalk<N> walk;
  walk.hitSoft17 = hitSoft17 == 'Y';
  typename LaneWalk<N>::Lanes d1;
  d1.fill(1.0f);
  for (auto& level : walk.denom) level.fill(1.0f);
  for (std::size_t l = 0; l < unseen.size(); ++l) {
    const Composition& c = unseen[l];
    if (upCard < 1 || upCard > 10 || CountsUnvalued(c) != Unvalued::None) continue;
    const int hole = HoleDenominator(upCard, c.RankCount, c.CardsLeft);
    if (hole <= 0) continue;
    d1[l] = static_cast<float>(hole);
    for (int level = 2; level <= kLastLevel; ++level) {
      walk.denom[level][l] = static_cast<float>(c.CardsLeft - (level - 1));
    }
    for (int r = 1; r <= 10; ++r) walk.count[r][l] = static_cast<float>(c.RankCount[r]);
  }
  if (upCard >= 1 && upCard <= 10) walk.HoleCard(upCard, d1);
  for (std::size_t l = 0; l < unseen.size(); ++l) {
    for (int t = 0; t <= 30; ++t) out[l].Prob[t] = walk.prob[t][l];
    out[l].Bust = walk.bust[l];
  }
}

}  // namespace

void DealerOutcomesBatch(int upCard, char hitSoft17, std::span<const Composition> unseen,
                         std::span<DealerOutcome> out) {
  // The walk's cost is mostly per path, whatever its width, so the widest walk serves as many
  // compositions as it can; a short remainder takes a narrower one.
  constexpr int kNarrow = 8;
  const auto width = static_cast<std::size_t>(kDealerLanes);
  for (std::size_t first = 0; first < unseen.size(); first += width) {
    const std::size_t n = std::min(unseen.size() - first, width);
    if (n <= static_cast<std::size_t>(kNarrow)) {
      WalkLanes<kNarrow>(upCard, hitSoft17, unseen.subspan(first, n), out.subspan(first, n));
    } else {
      WalkLanes<kDealerLanes>(upCard, hitSoft17, unseen.subspan(first, n), out.subspan(first, n));
    }
  }
}

void Engine::SetDealerOutcome(const DealerOutcome& dealer) {
  DealerProb = dealer.Prob;
  DealerBust = dealer.Bust;
}

void Engine::DealerOutcomes() {
  DealerProb.fill(0.0f);
  DealerBust = 0.0f;
  if (UpCard < 1 || UpCard > 10 || !CompositionUsable()) return;

  DealerWalk walk{*this, HitSoft17 == 'Y', CardsLeft, {}};
  for (int r = 1; r <= 10; ++r) walk.count[r] = static_cast<float>(RankCount[r]);
  walk.HoleCard(UpCard);
}

}  // namespace bj
