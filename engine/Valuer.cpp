// The front door by method: the classic functions as they are, or the exact solver's values
// dressed as a HandValue.
#include "engine/Valuer.h"

#include "engine/ExactDealer.h"

namespace bj {

namespace {

constexpr float kNotAvailable = -2.0f;

// The first two cards, or for a hand that has drawn, cards of its total and softness: an ace
// and the rest when soft, the rest in tens and one or two cards of 2..9 (no ace, so a hard
// hand stays hard).
ExactHand HandOf(const HandInputs& hand) {
  ExactHand h;
  auto add = [&h](int rank) { ++h.cards[static_cast<std::size_t>(rank)]; };
  if (hand.HitCard == 0 && hand.FirstCard >= 1 && hand.FirstCard <= 10 && hand.SecondCard >= 1 &&
      hand.SecondCard <= 10) {
    add(hand.FirstCard);
    add(hand.SecondCard);
    return h;
  }
  int rest = hand.PlayerTotal;
  if (hand.SoftAces > 0 && hand.PlayerTotal + 10 <= 21) {
    add(1);
    --rest;
  }
  for (; rest > 11; rest -= 10) add(10);
  if (rest == 11) {
    add(9);
    add(2);
  } else if (rest > 0) {
    add(rest);
  }
  return h;
}

HandValue ExactHandValue(ExactSolver& solver, const Rules& rules, const Composition& unseen,
                         const HandInputs& hand, bool mayDouble) {
  HandValue v;
  v.why = HandUnvalued(unseen, hand);
  if (!v.valued()) return v;
  const ExactHand h = HandOf(hand);
  const ExactValues x = solver.Value(rules, unseen, hand.UpCard, h, mayDouble);
  if (!x.valued) {
    v.why = Unvalued::Total;
    return v;
  }
  const ExactDealerOutcome d = ExactDealerProbs(unseen, hand.UpCard, rules.HitSoft17, true);
  for (int t = 17; t <= 21; ++t) {
    v.DealerProb[static_cast<std::size_t>(t)] =
        static_cast<float>(d.Total[static_cast<std::size_t>(t - 17)]);
  }
  v.DealerBust = static_cast<float>(d.Bust);
  v.Stand = static_cast<float>(x.Stand);
  v.Draw = static_cast<float>(x.Draw);
  v.Double = mayDouble ? static_cast<float>(x.Double) : kNotAvailable;
  v.mayDouble = mayDouble;
  v.maySplit = hand.FirstCard == hand.SecondCard && hand.HitCard == 0;
  v.Split = v.maySplit ? static_cast<float>(x.Split) : kNotAvailable;
  // As the classic engine leaves it: no soft ace once the total with one ace as 11 is over 21.
  v.SoftAces = hand.SoftAces > 0 && hand.PlayerTotal + 10 <= 21 ? hand.SoftAces : int16_t{0};
  v.best = BestChoice(v.Draw, v.Stand, v.mayDouble ? v.Double : kNotAvailable,
                      v.maySplit ? v.Split : kNotAvailable);
  return v;
}

}  // namespace

HandValue ValueHand(Valuer& valuer, Method method, const Rules& rules, const Composition& unseen,
                    const HandInputs& hand, bool mayDouble) {
  if (method == Method::Classic) return ValueHand(valuer.engine, rules, unseen, hand, mayDouble);
  return ExactHandValue(valuer.Exact(), rules, unseen, hand, mayDouble);
}

// The surrender weighing and the playing on are the classic method's, on either method's
// values: for Classic these are ValueChoices and DecisionValues on the valuer's engine.
HandValue ValueChoices(Valuer& valuer, Method method, const Rules& rules, const Composition& unseen,
                       const HandInputs& hand, bool mayDouble, bool maySurrender) {
  HandValue v = ValueHand(valuer, method, rules, unseen, hand, mayDouble);
  if (maySurrender) AddSurrender(v, rules, unseen, hand.UpCard);
  return v;
}

HandValue DecisionValues(Valuer& valuer, Method method, const Rules& rules,
                         const Composition& unseen, const HandInputs& hand, bool mayDouble,
                         bool maySurrender) {
  HandValue v = ValueChoices(valuer, method, rules, unseen, hand, mayDouble, maySurrender);
  AddPlayingOn(v, rules, unseen, hand.UpCard);
  return v;
}

}  // namespace bj
