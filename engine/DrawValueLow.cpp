// Drawing from a hard total of 11 or less, card by card up to four deep, until the total
// reaches 12 or more or the player doubles; also the value of one hand of a split pair.
#include "engine/Engine.h"

namespace bj {
namespace {

constexpr int kMaxDepth = 4;

struct LowWalk {
  Engine& e;
  bool afterSplit;
  float value = 0.0f;

  bool MayDouble(int depth) const {
    if (depth == 1 && afterSplit) return e.DoubleAfterSplit != 'N';
    return e.DoubleAnyCards == 'Y';
  }

  // Draws the card of the given depth to `total`; `p` is the probability of the path so far.
  void Depth(int depth, int total, float p) {
    const int denom = e.CardsLeft - (depth - 1);
    for (int r = 1; r <= 10; ++r) {
      const int count = e.RankCount[r];
      const float cardProb =
          count > 0 && denom > 0 ? static_cast<float>(count) / static_cast<float>(denom) : 0.0f;
      const float pr = p * cardProb;
      int t = total + r;
      bool soft = false;
      if (r == 1 && t <= 11) {
        t += 10;
        soft = true;
      }
      if (t >= 12) {
        e.NextTotalSoft[t] = soft;
        value += pr * (soft ? e.SoftBest[t] : e.HardBest[t]);
      } else if (MayDouble(depth) && e.HardBest[t] > 0.0f) {
        value += pr * e.HardBest[t];
      } else if (depth < kMaxDepth) {
        --e.RankCount[r];
        Depth(depth + 1, t, pr);
        ++e.RankCount[r];
      }
    }
  }
};

}  // namespace

void Engine::DrawValueLow(int16_t total, float& value, char AfterSplit) {
  value = 0.0f;
  for (int t = 12; t <= 30; ++t) NextTotalSoft[t] = false;
  // Only hard totals that one card cannot bust are drawn from here.
  if (total < 1 || total > 11) return;
  LowWalk walk{*this, AfterSplit == 'Y'};
  walk.Depth(1, total, 1.0f);
  value = walk.value;
}

}  // namespace bj
