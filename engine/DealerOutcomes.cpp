// The dealer's final totals by exact enumeration of the hole card and up to four draws,
// conditioned on the dealer not holding a blackjack.
#include "engine/Engine.h"

namespace bj {
namespace {

constexpr int kLastLevel = 5;

struct DealerWalk {
  Engine& e;
  bool hitSoft17;
  int cardsLeft;
  // Effective count of each rank at the current level: RankCount less the path's cards.
  std::array<float, 11> count;

  bool Draws(int total, int soft) const {
    return total < 17 || (total == 17 && soft > 0 && hitSoft17);
  }

  // One card of rank r added to (total, soft) by the dealer's hand arithmetic.
  static void Add(int r, int& total, int& soft) {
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

  // w and d are the running products of the weights and the denominators of the path.
  void Record(int level, int r, int total, int soft, float w, float d) {
    if (total > 21) {
      e.DealerBust += w / d;
    } else if (level < kLastLevel && Draws(total, soft)) {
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
    // The hole cards that would make a blackjack are excluded, and so is their share of
    // the denominator: the result is conditional on no dealer blackjack.
    int denom = cardsLeft;
    if (upCard == 1) denom -= e.RankCount[10];
    if (upCard == 10) denom -= e.RankCount[1];
    if (denom <= 0) return;
    const float d1 = static_cast<float>(denom);
    for (int r = 1; r <= 10; ++r) {
      if ((upCard == 1 && r == 10) || (upCard == 10 && r == 1)) continue;
      const float wr = count[r];
      if (wr <= 0.0f) continue;
      int t = total;
      int s = soft;
      Add(r, t, s);
      Record(1, r, t, s, wr, d1);
    }
  }
};

}  // namespace

void Engine::DealerOutcomes() {
  DealerProb.fill(0.0f);
  DealerBust = 0.0f;
  if (UpCard < 1 || UpCard > 10 || !CompositionUsable()) return;

  DealerWalk walk{*this, HitSoft17 == 'Y', CardsLeft, {}};
  for (int r = 1; r <= 10; ++r) walk.count[r] = static_cast<float>(RankCount[r]);
  walk.HoleCard(UpCard);
}

}  // namespace bj
