// The four option values of the player's hand against the dealer's up-card.
#include "engine/Engine.h"
#include "engine/HandValue.h"

namespace bj {

bool Engine::EvaluateHand() { return Evaluate(nullptr); }

bool Engine::EvaluateHand(const DealerOutcome& dealer) { return Evaluate(&dealer); }

bool Engine::Evaluate(const DealerOutcome* dealer) {
  // The front door's checks, so that it can say why a hand was not valued.
  const HandInputs hand{UpCard, PlayerTotal, SoftAces, FirstCard, SecondCard, HitCard};
  if (HandUnvalued(GetComposition(), hand) != Unvalued::None) {
    DealerProb.fill(0.0f);
    DealerBust = 0.0f;
    NextTotalProb.fill(0.0f);
    NextBustProb = 0.0f;
    EvDraw = 0.0f;
    EvStand = 0.0f;
    EvDouble = 0.0f;
    EvSplit = -2.0f;
    return false;
  }

  int16_t total = PlayerTotal;
  if (dealer) {
    SetDealerOutcome(*dealer);
  } else {
    DealerOutcomes();
  }
  BuildHardTable();
  BuildSoftTable();
  if (SoftAces > 0) total = static_cast<int16_t>(total + 10);
  if (total > 21 && SoftAces > 0) {
    total = static_cast<int16_t>(total - 10);
    SoftAces = 0;  // the hand is hard from now on
  }

  if (total <= 11) {
    DrawValueLow(total, EvDraw, 'N');
  } else {
    NextCardDist(total, SoftAces);
    DrawValueHigh(EvDraw);
  }
  StandValue(total);
  NextCardDist(total, SoftAces);
  float x = 0.0f;
  OneCardValue(x);
  EvDouble = 2.0f * x;

  EvSplit = -2.0f;
  if (HitCard > 0 || FirstCard != SecondCard || FirstCard < 1 || FirstCard > 10) return true;
  float value = 0.0f;
  if (SoftAces > 0) {
    // A split ace is a hard 11: a second ace makes a hard 12.
    if (SplitAcesRule > 1) {
      DrawValueLow(11, value, 'Y');
    } else {
      NextCardDist(11, 0);
      OneCardValue(value);
    }
  } else {
    DrawValueLow(FirstCard, value, 'Y');
  }
  EvSplit = 2.0f * value;
  return true;
}

}  // namespace bj
