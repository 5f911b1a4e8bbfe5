// The values of standing, of one card and standing, and of drawing from 12 or more.
#include "engine/Engine.h"

namespace bj {
namespace {

// Win minus lose for a distribution q(1..21) of the player's final totals plus a player
// bust probability b, against the dealer's final totals. Equal totals push.
float StandingFormula(const float* q, float b, const Engine& e) {
  const std::array<float, 31>& dp = e.DealerProb;
  float upTo16 = 0.0f;
  for (int p = 1; p <= 16; ++p) upTo16 += q[p];
  const float upTo17 = upTo16 + q[17];
  const float upTo18 = upTo17 + q[18];
  const float upTo19 = upTo18 + q[19];
  const float upTo20 = upTo19 + q[20];
  const float upTo21 = upTo20 + q[21];

  const float d17to18 = dp[17] + dp[18];
  const float d17to19 = d17to18 + dp[19];
  const float d17to20 = d17to19 + dp[20];

  const float win =
      q[18] * dp[17] + q[19] * d17to18 + q[20] * d17to19 + q[21] * d17to20 + e.DealerBust * upTo21;
  const float lose =
      dp[17] * upTo16 + dp[18] * upTo17 + dp[19] * upTo18 + dp[20] * upTo19 + dp[21] * upTo20 + b;
  return win - lose;
}

}  // namespace

void Engine::NextCardDist(int16_t total, int16_t soft) {
  // The same ten quotients serve every call for one composition.
  if (CardsLeft != cardProbLeft_ || RankCount != cardProbCounts_) {
    for (int r = 1; r <= 10; ++r) {
      const int count = RankCount[r];
      cardProb_[r] = count > 0 && CardsLeft > 0
                         ? static_cast<float>(count) / static_cast<float>(CardsLeft)
                         : 0.0f;
    }
    cardProbCounts_ = RankCount;
    cardProbLeft_ = CardsLeft;
  }
  NextTotalProb.fill(0.0f);
  NextTotalSoft.fill(false);
  for (int r = 1; r <= 10; ++r) {
    int t = total + r;
    bool isSoft = false;
    if (r == 1 && t <= 11) {
      t += 10;
      isSoft = true;
    }
    if (soft > 0) {
      isSoft = true;
      if (t > 21) {
        t -= 10;
        isSoft = false;
      }
    }
    if (t < 1 || t > 31) continue;  // only for totals no hand can have
    NextTotalProb[t] = cardProb_[r];
    NextTotalSoft[t] = isSoft;
  }
  float bust = 0.0f;
  for (int t = 22; t <= 31; ++t) bust += NextTotalProb[t];
  NextBustProb = bust;
}

void Engine::StandValue(int16_t total) {
  if (total > 21) {
    EvStand = -1.0f;  // a busted hand has lost
    return;
  }
  // Any total of 16 or less stands alike: it wins only on a dealer bust.
  const int slot = total < 1 ? 1 : total;
  StandMass[slot] = 1.0f;
  EvStand = StandingFormula(StandMass.data(), 0.0f, *this);
  StandMass[slot] = 0.0f;
}

void Engine::OneCardValue(float& value) {
  // Slots 1 and 2 are never reached by a card, so they add nothing.
  value = StandingFormula(NextTotalProb.data(), NextBustProb, *this);
}

void Engine::DrawValueHigh(float& value) {
  float continuation = 0.0f;
  for (int p = 12; p <= 20; ++p) {
    if (NextTotalSoft[p]) {
      if (SoftDrawGain[p] > 0.0f) {
        continuation += NextTotalProb[p] * SoftBest[p];
        NextTotalProb[p] = 0.0f;
      }
    } else if (HardDrawGain[p] > 0.0f) {
      continuation += NextTotalProb[p] * HardBest[p];
      NextTotalProb[p] = 0.0f;
    }
  }
  value = StandingFormula(NextTotalProb.data(), NextBustProb, *this) + continuation;
}

}  // namespace bj
