// The dealer's hands as a graph of multisets: a hand's total and softness depend only on which
// cards it holds, not on their order, so each hand is visited once per composition.
#include "engine/ExactDealer.h"

#include <map>
#include <vector>

namespace bj {
namespace {

constexpr int kSlotBust = 5;
constexpr int kSlotNatural = 6;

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
  std::map<std::array<int8_t, 11>, int16_t> index;
  states_.push_back({});
  index[states_[0].taken] = 0;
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
        auto [it, added] = index.try_emplace(child.taken, static_cast<int16_t>(states_.size()));
        if (added) states_.push_back(child);
        next = it->second;
      }
      states_[s].next[r] = next;
    }
  }
  for (const State& st : states_) {
    Span span;
    span.cards = st.cards;
    span.drawBegin = static_cast<int32_t>(draws_.size());
    for (int r = 1; r <= 10; ++r) {
      if (st.next[r] >= 0) draws_.push_back({st.next[r], static_cast<int8_t>(r), st.taken[r]});
    }
    span.drawEnd = static_cast<int32_t>(draws_.size());
    span.endBegin = static_cast<int32_t>(ends_.size());
    for (int16_t slot = 0; slot <= kSlotNatural; ++slot) {
      for (int r = 1; r <= 10; ++r) {
        if (st.next[r] == -1 - slot) ends_.push_back({slot, static_cast<int8_t>(r), st.taken[r]});
      }
    }
    span.endEnd = static_cast<int32_t>(ends_.size());
    spans_.push_back(span);
  }
}

const DealerHands& DealerHands::For(int upCard, bool hitSoft17) {
  static const std::vector<DealerHands> all = [] {
    std::vector<DealerHands> v;
    for (int h = 0; h < 2; ++h) {
      for (int up = 1; up <= 10; ++up) v.push_back(DealerHands(up, h == 1));
    }
    return v;
  }();
  return all[static_cast<std::size_t>((hitSoft17 ? 10 : 0) + upCard - 1)];
}

int DealerHands::MaxStateCount() {
  static const int most = [] {
    int m = 0;
    for (int h = 0; h < 2; ++h) {
      for (int up = 1; up <= 10; ++up) {
        const int n = For(up, h == 1).StateCount();
        if (n > m) m = n;
      }
    }
    return m;
  }();
  return most;
}

void DealerHands::Walk(const RankCounts& counts, int cardsLeft, ExactDealerOutcome& out,
                       std::span<double> scratch) const {
  std::array<double, 7> slot{};
  const std::size_t n = spans_.size();
  for (std::size_t s = 1; s < n; ++s) scratch[s] = 0.0;
  scratch[0] = 1.0;
  const Move* draws = draws_.data();
  const Move* ends = ends_.data();
  for (std::size_t s = 0; s < n; ++s) {
    const double p = scratch[s];
    // A state reached with probability 0 may hold more of a rank than there are.
    if (p == 0.0) continue;
    const Span& span = spans_[s];
    const int left = cardsLeft - span.cards;
    if (left <= 0) continue;
    const double each = p / left;
    for (int32_t i = span.drawBegin; i < span.drawEnd; ++i) {
      const Move& m = draws[i];
      scratch[static_cast<std::size_t>(m.to)] +=
          each * (counts[static_cast<std::size_t>(m.rank)] - m.taken);
    }
    int current = -1;
    int ways = 0;
    for (int32_t i = span.endBegin; i < span.endEnd; ++i) {
      const Move& m = ends[i];
      if (m.to != current) {
        if (ways > 0) slot[static_cast<std::size_t>(current)] += each * ways;
        current = m.to;
        ways = 0;
      }
      ways += counts[static_cast<std::size_t>(m.rank)] - m.taken;
    }
    if (ways > 0) slot[static_cast<std::size_t>(current)] += each * ways;
  }
  for (std::size_t t = 0; t < out.Total.size(); ++t) out.Total[t] = slot[t];
  out.Bust = slot[kSlotBust];
  out.Natural = slot[kSlotNatural];
}

ExactDealerOutcome ExactDealerProbs(const Composition& unseen, int upCard, char hitSoft17,
                                    bool conditioned) {
  ExactDealerOutcome out;
  if (upCard < 1 || upCard > 10 || unseen.CardsLeft <= 0) return out;
  const DealerHands& hands = DealerHands::For(upCard, hitSoft17 == 'Y');
  std::vector<double> scratch(static_cast<std::size_t>(hands.StateCount()));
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
