// The hard and soft strategy tables of one up-card and one composition: for totals 12..21
// the gain of drawing over standing and the best value, and the hard doubling values.
#include "engine/Engine.h"

namespace bj {

void Engine::BuildHardTable() {
  for (int t = 1; t <= 21; ++t) {
    HardDrawGain[t] = 0.0f;
    SoftDrawGain[t] = 0.0f;
    HardBest[t] = 0.0f;
    SoftBest[t] = 0.0f;
  }
  const int firstDouble = DoubleMinTotal < 1 ? 1 : DoubleMinTotal;
  for (int t = firstDouble; t <= 11; ++t) {
    NextCardDist(static_cast<int16_t>(t), 0);
    float x = 0.0f;
    OneCardValue(x);
    HardBest[t] = 2.0f * x;
  }
  // Downwards, so that every total one card can reach is valued first.
  for (int t = 21; t >= 12; --t) {
    StandValue(static_cast<int16_t>(t));
    const float s = EvStand;
    NextCardDist(static_cast<int16_t>(t), 0);
    float d = 0.0f;
    DrawValueHigh(d);
    HardDrawGain[t] = d - s;
    HardBest[t] = HardDrawGain[t] > 0.0f ? d : s;
  }
}

void Engine::BuildSoftTable() {
  const bool doubleAny = DoubleAnyCards == 'Y';
  for (int t = 21; t >= 12; --t) {
    StandValue(static_cast<int16_t>(t));
    const float s = EvStand;
    NextCardDist(static_cast<int16_t>(t), 1);
    float dbl = 0.0f;
    if (doubleAny) {
      float x = 0.0f;
      OneCardValue(x);
      dbl = 2.0f * x;
    }
    DrawValueHigh(EvDraw);
    const float d = EvDraw;
    SoftDrawGain[t] = d - s;
    SoftBest[t] = SoftDrawGain[t] > 0.0f ? d : s;
    if (doubleAny && dbl > SoftBest[t]) SoftBest[t] = dbl;
  }
}

}  // namespace bj
