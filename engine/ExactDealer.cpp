// The dealer's hands as a graph of multisets: a hand's total and softness depend only on which
// cards it holds, not on their order, so each hand is visited once per composition.
#include "engine/ExactDealer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

namespace bj {
namespace {

constexpr int kSlotBust = 5;
constexpr int kSlotNatural = 6;
// More cards than a drawing dealer can hold: sixteen aces under a two make only 18.
constexpr int kMostDrawn = 24;
// More counts less cards taken than all ranks together need: the lanes' table of them.
constexpr int kMostLess = 96;

struct Total {
  int total = 0;
  bool soft = false;
};

Total DealerTotal(int upCard, const std::array<int8_t, 11>& taken) {
  int hard = upCard;
  bool ace = upCard == 1;
  for (int r = 1; r <= 10; ++r) {
    hard += r * taken[r];
    if (r == 1 && taken[r] > 0) ace = true;
  }
  if (ace && hard + 10 <= 21) return {hard + 10, true};
  return {hard, false};
}

bool Draws(Total t, bool hitSoft17) {
  return t.total < 17 || (t.total == 17 && t.soft && hitSoft17);
}

}  // namespace

double ExactDealerOutcome::Sum() const {
  double s = Bust + Natural;
  for (double p : Total) s += p;
  return s;
}

DealerHands::DealerHands(int upCard, bool hitSoft17) {
  // States by their cards packed five bits a rank (no drawing hand holds 32 of one rank).
  auto packed = [](const std::array<int8_t, 11>& taken) {
    uint64_t key = 0;
    for (int r = 1; r <= 10; ++r) key = key << 5 | static_cast<uint64_t>(taken[r]);
    return key;
  };
  std::unordered_map<uint64_t, int16_t> index;
  index.reserve(512);
  states_.push_back({});
  index[packed(states_[0].taken)] = 0;
  // Appending while walking keeps every child after its parent.
  for (std::size_t s = 0; s < states_.size(); ++s) {
    for (int r = 1; r <= 10; ++r) {
      State child;
      child.taken = states_[s].taken;
      ++child.taken[r];
      child.cards = static_cast<int16_t>(states_[s].cards + 1);
      const Total t = DealerTotal(upCard, child.taken);
      int16_t next;
      if (child.cards == 1 && t.total == 21) {
        next = -1 - kSlotNatural;
      } else if (t.total > 21) {
        next = -1 - kSlotBust;
      } else if (!Draws(t, hitSoft17)) {
        next = static_cast<int16_t>(-1 - (t.total - 17));
      } else {
        auto [it, added] =
            index.try_emplace(packed(child.taken), static_cast<int16_t>(states_.size()));
        if (added) states_.push_back(child);
        next = it->second;
      }
      states_[s].next[r] = next;
    }
  }
  // Groups by (the root or not, total, softness): the root alone can end in a natural.
  std::map<std::array<int, 3>, int16_t> groupOf;
  std::vector<bool> stateSet(states_.size(), false);
  std::vector<int16_t> sumOf;  // by end
  stateSet[0] = true;          // the root is set to 1 before the walk
  for (const State& st : states_) {
    const Total t = DealerTotal(upCard, st.taken);
    const std::array<int, 3> key = {st.cards == 0 ? 1 : 0, t.total, t.soft ? 1 : 0};
    auto [it, added] = groupOf.try_emplace(key, static_cast<int16_t>(groups_.size()));
    if (added) {
      Group g;
      g.endBegin = static_cast<int32_t>(ends_.size());
      for (int r = 1; r <= 10; ++r) {
        if (st.next[r] >= 0) continue;
        ends_.push_back({-1, static_cast<int8_t>(r), static_cast<int8_t>(-1 - st.next[r])});
        sumOf.push_back(-1);
      }
      g.endEnd = static_cast<int32_t>(ends_.size());
      groups_.push_back(g);
    }
    const Group& g = groups_[static_cast<std::size_t>(it->second)];
    Span span;
    span.cards = st.cards;
    span.group = it->second;
    span.groupFirst = added;
    std::vector<Move> adding;
    span.drawBegin = static_cast<int32_t>(draws_.size());
    for (int r = 1; r <= 10; ++r) {
      const int16_t to = st.next[r];
      if (to < 0) continue;
      const Move m{to, static_cast<int8_t>(r), st.taken[r]};
      if (stateSet[static_cast<std::size_t>(to)]) {
        adding.push_back(m);
      } else {
        stateSet[static_cast<std::size_t>(to)] = true;
        draws_.push_back(m);
      }
    }
    span.drawAdd = static_cast<int32_t>(draws_.size());
    draws_.insert(draws_.end(), adding.begin(), adding.end());
    span.drawEnd = static_cast<int32_t>(draws_.size());
    std::vector<Held> addingHeld;
    span.heldBegin = static_cast<int32_t>(held_.size());
    for (int32_t e = g.endBegin; e < g.endEnd; ++e) {
      End& end = ends_[static_cast<std::size_t>(e)];
      const int8_t taken = st.taken[static_cast<std::size_t>(end.rank)];
      if (taken <= 0) continue;
      if (end.sum >= 0) {
        addingHeld.push_back({end.sum, taken});
      } else {
        end.sum = static_cast<int16_t>(sumCount_++);
        held_.push_back({end.sum, taken});
      }
    }
    span.heldAdd = static_cast<int32_t>(held_.size());
    held_.insert(held_.end(), addingHeld.begin(), addingHeld.end());
    span.heldEnd = static_cast<int32_t>(held_.size());
    spans_.push_back(span);
    mostCards_ = std::max(mostCards_, static_cast<int>(st.cards));
  }
  if (mostCards_ > kMostDrawn) std::abort();  // the lanes' table of inverses would not hold it
  for (const State& st : states_) {
    for (int r = 1; r <= 10; ++r) mostTaken_[r] = std::max(mostTaken_[r], int{st.taken[r]});
  }
  int at = 0;
  for (int r = 1; r <= 10; ++r) {
    lessAt_[r] = at;
    at += mostTaken_[r] + 1;
  }
  if (at > kMostLess) std::abort();  // nor the lanes' table of counts less cards taken
  for (Move& m : draws_) m.less = static_cast<int16_t>(lessAt_[m.rank] + m.taken);
}

const DealerHands& DealerHands::For(int upCard, bool hitSoft17) {
  // Each rule's tables at its first use: a caller of one rule does not pay for the other's.
  auto build = [](bool hit) {
    std::vector<DealerHands> v;
    for (int up = 1; up <= 10; ++up) v.push_back(DealerHands(up, hit));
    return v;
  };
  const std::size_t at = static_cast<std::size_t>(upCard - 1);
  if (hitSoft17) {
    static const std::vector<DealerHands> hits = build(true);
    return hits[at];
  }
  static const std::vector<DealerHands> stands = build(false);
  return stands[at];
}

int DealerHands::Scratch() const { return StateCount() + GroupCount() + SumCount(); }

int DealerHands::MaxScratch() {
  static const int most = [] {
    int m = 0;
    for (int h = 0; h < 2; ++h) {
      for (int up = 1; up <= 10; ++up) {
        const int n = For(up, h == 1).Scratch();
        if (n > m) m = n;
      }
    }
    return m;
  }();
  return most;
}

void DealerHands::Walk(const RankCounts& counts, int cardsLeft, ExactDealerOutcome& out,
                       std::span<double> scratch) const {
  const std::size_t n = spans_.size();
  double* const prob = scratch.data();
  double* const group = prob + n;
  double* const sums = group + groups_.size();
  prob[0] = 1.0;
  for (std::size_t s = 0; s < n; ++s) {
    const Span& span = spans_[s];
    const int left = cardsLeft - span.cards;
    // As the lanes do it, so that both walks give the same bits. A state reached with
    // probability 0 may hold more of a rank than there are: it sets and adds zeros.
    const double each = left > 0 ? prob[s] * (1.0 / left) : 0.0;
    auto weight = [&](const Move& m) {
      return each * (counts[static_cast<std::size_t>(m.rank)] - m.taken);
    };
    for (int32_t i = span.drawBegin; i < span.drawAdd; ++i) {
      const Move& m = draws_[static_cast<std::size_t>(i)];
      prob[m.to] = weight(m);
    }
    for (int32_t i = span.drawAdd; i < span.drawEnd; ++i) {
      const Move& m = draws_[static_cast<std::size_t>(i)];
      prob[m.to] += weight(m);
    }
    group[span.group] = span.groupFirst ? each : group[span.group] + each;
    for (int32_t i = span.heldBegin; i < span.heldAdd; ++i) {
      const Held& h = held_[static_cast<std::size_t>(i)];
      sums[h.sum] = each * h.taken;
    }
    for (int32_t i = span.heldAdd; i < span.heldEnd; ++i) {
      const Held& h = held_[static_cast<std::size_t>(i)];
      sums[h.sum] += each * h.taken;
    }
  }
  std::array<double, 7> slot{};
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    for (int32_t e = groups_[g].endBegin; e < groups_[g].endEnd; ++e) {
      const End& end = ends_[static_cast<std::size_t>(e)];
      const double count = counts[static_cast<std::size_t>(end.rank)];
      const double held = end.sum >= 0 ? sums[end.sum] : 0.0;
      slot[static_cast<std::size_t>(end.slot)] += group[g] * count - held;
    }
  }
  for (std::size_t t = 0; t < out.Total.size(); ++t) out.Total[t] = slot[t];
  out.Bust = slot[kSlotBust];
  out.Natural = slot[kSlotNatural];
}

// The walk is nearly all arithmetic on eight lanes at once: where the processor has wider
// registers it runs a copy made for them (the same operations, so the same bits: no fused
// multiply-add).
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
__attribute__((target_clones("avx512f", "avx2", "default")))
#endif
void DealerHands::WalkLanes(std::span<const RankCounts* const> counts,
                            std::span<const int> cardsLeft,
                            std::span<ExactDealerOutcome* const> out,
                            std::span<double> scratch) const {
  constexpr std::size_t L = kLanes;
  using Lanes = std::array<double, L>;
  const std::size_t used = std::min(counts.size(), L);
  // A lane not used has no cards: nothing is left to draw, so it adds 0 everywhere.
  std::array<Lanes, 11> count{};
  for (std::size_t l = 0; l < used; ++l) {
    for (std::size_t r = 1; r <= 10; ++r) count[r][l] = (*counts[l])[r];
  }
  // A rank's count less the cards of it a state holds, so that a draw's weight is one product.
  std::array<Lanes, kMostLess> less;
  for (std::size_t r = 1; r <= 10; ++r) {
    for (int t = 0; t <= mostTaken_[r]; ++t) {
      Lanes& d = less[static_cast<std::size_t>(lessAt_[r] + t)];
      for (std::size_t l = 0; l < L; ++l) d[l] = count[r][l] - t;
    }
  }
  // 1 / (cards left) for each number of cards a state holds, 0 where none are left.
  std::array<Lanes, kMostDrawn + 1> inverse;
  for (std::size_t k = 0; k <= static_cast<std::size_t>(mostCards_); ++k) {
    inverse[k].fill(0.0);
    for (std::size_t l = 0; l < used; ++l) {
      const int left = cardsLeft[l] - static_cast<int>(k);
      inverse[k][l] = left > 0 ? 1.0 / left : 0.0;
    }
  }
  const std::size_t n = spans_.size();
  double* const prob = scratch.data();
  double* const group = prob + n * L;
  double* const sums = group + groups_.size() * L;
  for (std::size_t l = 0; l < L; ++l) prob[l] = 1.0;
  // The tables through plain pointers, which the stores to the lanes cannot be taken to move.
  const Span* const spans = spans_.data();
  const Move* const draws = draws_.data();
  const Held* const held = held_.data();
  for (std::size_t s = 0; s < n; ++s) {
    // A state no lane reaches sets and adds zeros: cheaper than looking.
    const double* p = prob + s * L;
    const Span& span = spans[s];
    const Lanes& inv = inverse[static_cast<std::size_t>(span.cards)];
    Lanes each;
    for (std::size_t l = 0; l < L; ++l) each[l] = p[l] * inv[l];
    // Each through a copy, so that the compiler sees that the lanes overlap nothing else.
    Lanes acc;
    for (int32_t i = span.drawBegin; i < span.drawAdd; ++i) {
      const Move& m = draws[i];
      const Lanes& w = less[static_cast<std::size_t>(m.less)];
      for (std::size_t l = 0; l < L; ++l) acc[l] = each[l] * w[l];
      std::memcpy(prob + static_cast<std::size_t>(m.to) * L, acc.data(), sizeof acc);
    }
    for (int32_t i = span.drawAdd; i < span.drawEnd; ++i) {
      const Move& m = draws[i];
      double* q = prob + static_cast<std::size_t>(m.to) * L;
      const Lanes& w = less[static_cast<std::size_t>(m.less)];
      std::memcpy(acc.data(), q, sizeof acc);
      for (std::size_t l = 0; l < L; ++l) acc[l] += each[l] * w[l];
      std::memcpy(q, acc.data(), sizeof acc);
    }
    double* g = group + static_cast<std::size_t>(span.group) * L;
    if (span.groupFirst) {
      std::memcpy(g, each.data(), sizeof each);
    } else {
      std::memcpy(acc.data(), g, sizeof acc);
      for (std::size_t l = 0; l < L; ++l) acc[l] += each[l];
      std::memcpy(g, acc.data(), sizeof acc);
    }
    for (int32_t i = span.heldBegin; i < span.heldAdd; ++i) {
      const Held& h = held[i];
      const double taken = h.taken;
      for (std::size_t l = 0; l < L; ++l) acc[l] = each[l] * taken;
      std::memcpy(sums + static_cast<std::size_t>(h.sum) * L, acc.data(), sizeof acc);
    }
    for (int32_t i = span.heldAdd; i < span.heldEnd; ++i) {
      const Held& h = held[i];
      double* q = sums + static_cast<std::size_t>(h.sum) * L;
      const double taken = h.taken;
      std::memcpy(acc.data(), q, sizeof acc);
      for (std::size_t l = 0; l < L; ++l) acc[l] += each[l] * taken;
      std::memcpy(q, acc.data(), sizeof acc);
    }
  }
  std::array<Lanes, 7> slot{};
  for (std::size_t gi = 0; gi < groups_.size(); ++gi) {
    const double* g = group + gi * L;
    for (int32_t e = groups_[gi].endBegin; e < groups_[gi].endEnd; ++e) {
      const End& end = ends_[static_cast<std::size_t>(e)];
      const Lanes& c = count[static_cast<std::size_t>(end.rank)];
      Lanes& target = slot[static_cast<std::size_t>(end.slot)];
      if (end.sum >= 0) {
        const double* q = sums + static_cast<std::size_t>(end.sum) * L;
        for (std::size_t l = 0; l < L; ++l) target[l] += g[l] * c[l] - q[l];
      } else {
        for (std::size_t l = 0; l < L; ++l) target[l] += g[l] * c[l] - 0.0;
      }
    }
  }
  for (std::size_t l = 0; l < used; ++l) {
    ExactDealerOutcome& o = *out[l];
    for (std::size_t t = 0; t < o.Total.size(); ++t) o.Total[t] = slot[t][l];
    o.Bust = slot[kSlotBust][l];
    o.Natural = slot[kSlotNatural][l];
  }
}

ExactDealerOutcome ExactDealerProbs(const Composition& unseen, int upCard, char hitSoft17,
                                    bool conditioned) {
  ExactDealerOutcome out;
  if (upCard < 1 || upCard > 10 || unseen.CardsLeft <= 0) return out;
  const DealerHands& hands = DealerHands::For(upCard, hitSoft17 == 'Y');
  std::vector<double> scratch(static_cast<std::size_t>(hands.Scratch()));
  hands.Walk(unseen.RankCount, unseen.CardsLeft, out, scratch);
  if (conditioned) {
    const double none = 1.0 - out.Natural;
    out.Natural = 0;
    if (none <= 0.0) return ExactDealerOutcome{};
    for (double& p : out.Total) p /= none;
    out.Bust /= none;
  }
  return out;
}

}  // namespace bj
