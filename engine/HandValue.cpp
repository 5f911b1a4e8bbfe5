// The front door of the engine and the checks that say why a hand cannot be valued.
#include "engine/HandValue.h"

#include "rules/Peek.h"

namespace bj {

namespace {

// Passed to BestChoice in place of a double or split that the position rules out; the value stored
// in the result stays the engine's own.
constexpr float kNotAvailable = -2.0f;

// The dealer's outcomes are conditioned on no dealer blackjack; when every unseen card would
// give one, there is nothing to condition on.
bool OnlyNaturalsLeft(const Composition& c, int upCard) {
  // Counts the unseen cards that would not complete a natural. With ten cards left, all tens, an
  // ace up gives 10 - 10 = 0.
  if (upCard == 1) return c.CardsLeft - c.RankCount[10] <= 0;
  if (upCard == 10) return c.CardsLeft - c.RankCount[1] <= 0;
  return false;
}

}  // namespace

// The size is tested first, so a short shoe is reported as such even if its counts are also wrong.
// Each rank is tested for a negative because the sum alone could hide one: -1 fives and one seven
// too many still add up.
Unvalued CountsUnvalued(const Composition& unseen) {
  if (unseen.CardsLeft < Engine::kMinUnseen) return Unvalued::TooFewCards;
  int sum = 0;
  for (int r = 1; r <= 10; ++r) {
    if (unseen.RankCount[r] < 0) return Unvalued::BadCounts;
    sum += unseen.RankCount[r];
  }
  return sum == unseen.CardsLeft ? Unvalued::None : Unvalued::BadCounts;
}

// The counts are checked before OnlyNaturalsLeft, which subtracts them and would mislead on
// inconsistent ones.
Unvalued UnseenUnvalued(const Composition& unseen, int upCard) {
  if (upCard < 1 || upCard > 10) return Unvalued::UpCard;
  const Unvalued counts = CountsUnvalued(unseen);
  if (counts != Unvalued::None) return counts;
  return OnlyNaturalsLeft(unseen, upCard) ? Unvalued::OnlyNaturals : Unvalued::None;
}

// The up-card is tested here as well so that it is reported ahead of a bad total when both are
// wrong.
Unvalued HandUnvalued(const Composition& unseen, const HandInputs& hand) {
  if (hand.UpCard < 1 || hand.UpCard > 10) return Unvalued::UpCard;
  if (hand.PlayerTotal < 1 || hand.PlayerTotal > 21) return Unvalued::Total;
  return UnseenUnvalued(unseen, hand.UpCard);
}

std::string UnvaluedReason(Unvalued why, const Composition& unseen) {
  switch (why) {
    case Unvalued::None:
      break;
    case Unvalued::UpCard:
      return "the dealer's card must be 1 (ace) to 10";
    case Unvalued::Total:
      return "the player's total must be 1 to 21";
    case Unvalued::TooFewCards:
      return "only " + std::to_string(unseen.CardsLeft) + " unseen cards; at least " +
             std::to_string(Engine::kMinUnseen) + " are needed";
    case Unvalued::BadCounts:
      return "the counts of unseen cards are below zero or do not add up";
    case Unvalued::OnlyNaturals:
      return "every unseen card would give the dealer a blackjack";
  }
  return {};
}

// A skipped card does not stop the rest from being taken. With one deck and five fives listed
// first, the fifth is skipped and `missing` gets 4. The range test must precede the lookup, as the
// rank is used as an index.
Composition FullShoeLess(int decks, std::span<const int> ranks, std::size_t* missing) {
  Composition c;
  c.SetFullShoe(decks);
  std::size_t firstMissing = ranks.size();
  for (std::size_t i = 0; i < ranks.size(); ++i) {
    const int r = ranks[i];
    if (r < 1 || r > 10 || c.RankCount[r] <= 0) {
      if (firstMissing == ranks.size()) firstMissing = i;
      continue;
    }
    --c.RankCount[r];
    --c.CardsLeft;
  }
  if (missing != nullptr) *missing = firstMissing;
  return c;
}

Composition FullShoeLess(int decks, std::initializer_list<int> ranks) {
  return FullShoeLess(decks, std::span<const int>(ranks.begin(), ranks.size()));
}

// Every input is loaded anew on each call, SoftAces above all: the evaluation can change it, and
// the changed value is read back into the result.
HandValue ValueHand(Engine& engine, const Rules& rules, const Composition& unseen,
                    const HandInputs& hand, bool mayDouble, const DealerOutcome* dealer) {
  engine.SetRules(rules);
  engine.SetComposition(unseen);
  engine.UpCard = hand.UpCard;
  engine.PlayerTotal = hand.PlayerTotal;
  engine.SoftAces = hand.SoftAces;
  engine.FirstCard = hand.FirstCard;
  engine.SecondCard = hand.SecondCard;
  engine.HitCard = hand.HitCard;

  HandValue v;
  // A hand the engine cannot value leaves its outputs cleared; they are read all the same.
  const bool valued = dealer ? engine.EvaluateHand(*dealer) : engine.EvaluateHand();
  if (!valued) v.why = HandUnvalued(unseen, hand);
  v.DealerProb = engine.DealerProb;
  v.DealerBust = engine.DealerBust;
  v.Draw = engine.EvDraw;
  v.Stand = engine.EvStand;
  v.Double = engine.EvDouble;
  v.Split = engine.EvSplit;
  v.SoftAces = engine.SoftAces;
  v.mayDouble = mayDouble;
  // 8,8 may split, but 8,8 with a card drawn may not, as HitCard is then no longer 0.
  v.maySplit = hand.FirstCard == hand.SecondCard && hand.HitCard == 0;
  v.best = BestChoice(v.Draw, v.Stand, v.mayDouble ? v.Double : kNotAvailable,
                      v.maySplit ? v.Split : kNotAvailable);
  return v;
}

// With six full decks less an ace up, 96 of 311 cards are tens: about 0.309.
double NaturalChance(const Composition& unseen, int upCard) {
  const int hole = upCard == 1 ? 10 : (upCard == 10 ? 1 : 0);
  if (hole == 0 || unseen.CardsLeft <= 0) return 0.0;
  return static_cast<double>(unseen.RankCount[hole]) / unseen.CardsLeft;
}

double NaturalWorth(const Rules& rules, double pNatural) {
  return (1 - pNatural) * static_cast<double>(rules.BlackjackPays);
}

double PlayOnValue(double best, double pNatural) { return -pNatural + (1 - pNatural) * best; }

// A hand worth -0.4 is played on when the dealer peeks; with no peek and a chance of 0.3 it falls
// to -0.58 and is surrendered. A tie at -0.5 plays on.
SurrenderWeighing WeighSurrender(double best, double pNatural, bool peeks) {
  SurrenderWeighing w;
  w.playOn = peeks ? best : PlayOnValue(best, pNatural);
  // Weighed in double, so that every caller decides alike.
  w.surrender = kSurrenderValue > w.playOn;
  return w;
}

// Half a bet wins 2 with chance p and loses 1 otherwise, which comes to half of 3p - 1. It breaks
// even when a third of the unseen cards are tens; with none unseen it gives -0.5.
float InsuranceValue(const Composition& unseen) {
  const double p =
      unseen.CardsLeft > 0 ? static_cast<double>(unseen.RankCount[10]) / unseen.CardsLeft : 0.0;
  return static_cast<float>(0.5 * (3 * p - 1));
}

float ChoiceValue(const HandValue& v, Play c) {
  switch (c) {
    case Play::Draw:
      return v.Draw;
    case Play::Stand:
      return v.Stand;
    case Play::Double:
      return v.Double;
    case Play::Split:
      return v.Split;
    case Play::Surrender:
      return v.Surrender;
    case Play::Insurance:
    case Play::NoInsurance:
    case Play::NoAnswer:
      break;
  }
  return v.Stand;
}

void AddSurrender(HandValue& v, const Rules& rules, const Composition& unseen, int upCard) {
  if (!v.valued()) return;
  v.maySurrender = true;
  v.Surrender = kSurrenderValue;
  // BestValue must be read before `best` can become Surrender, or surrender would be weighed
  // against itself.
  const SurrenderWeighing w =
      WeighSurrender(BestValue(v), NaturalChance(unseen, upCard), DealerPeeks(rules, upCard));
  v.PlayOn = static_cast<float>(w.playOn);
  if (w.surrender) v.best = Play::Surrender;
}

// The conversion rises with the value, so the order of the plays is kept and `best` still holds.
// Split is converted only where allowed, so an unavailable split's -2 is not turned into an
// ordinary-looking value.
void AddPlayingOn(HandValue& v, const Rules& rules, const Composition& unseen, int upCard) {
  if (!v.valued() || DealerPeeks(rules, upCard)) return;
  const double p = NaturalChance(unseen, upCard);
  if (p <= 0) return;
  auto on = [p](float& x) { x = static_cast<float>(PlayOnValue(x, p)); };
  on(v.Draw);
  on(v.Stand);
  on(v.Double);
  if (v.maySplit) on(v.Split);
  v.playingOn = true;
}

HandValue ValueChoices(Engine& engine, const Rules& rules, const Composition& unseen,
                       const HandInputs& hand, bool mayDouble, bool maySurrender) {
  HandValue v = ValueHand(engine, rules, unseen, hand, mayDouble);
  if (maySurrender) AddSurrender(v, rules, unseen, hand.UpCard);
  return v;
}

// Surrender has to be weighed first, on values that assume no natural. After AddPlayingOn those
// values already carry the natural's cost, and WeighSurrender would charge it a second time.
HandValue DecisionValues(Engine& engine, const Rules& rules, const Composition& unseen,
                         const HandInputs& hand, bool mayDouble, bool maySurrender) {
  HandValue v = ValueChoices(engine, rules, unseen, hand, mayDouble, maySurrender);
  AddPlayingOn(v, rules, unseen, hand.UpCard);
  return v;
}

}  // namespace bj
