// Loading the rules and the composition of unseen cards into the engine.
#include "engine/Engine.h"

namespace bj {

void Engine::SetRules(const Rules& rules) {
  HitSoft17 = rules.HitSoft17;
  DoubleMinTotal = rules.DoubleMinTotal;
  DoubleAnyCards = rules.DoubleAnyCards;
  DoubleAfterSplit = rules.DoubleAfterSplit;
  SplitAcesRule = rules.SplitAcesRule;
}

void Engine::SetComposition(const Composition& c) {
  RankCount = c.RankCount;
  CardsLeft = c.CardsLeft;
}

Composition Engine::GetComposition() const {
  Composition c;
  c.RankCount = RankCount;
  c.CardsLeft = CardsLeft;
  return c;
}

void Engine::SetFullShoe(int decks) {
  RankCount[0] = 0;
  for (int r = 1; r <= 9; ++r) RankCount[r] = static_cast<int16_t>(4 * decks);
  RankCount[10] = static_cast<int16_t>(16 * decks);
  CardsLeft = static_cast<int16_t>(52 * decks);
}

bool Engine::CompositionUsable() const {
  if (CardsLeft < kMinUnseen) return false;
  int sum = 0;
  for (int r = 1; r <= 10; ++r) {
    if (RankCount[r] < 0) return false;
    sum += RankCount[r];
  }
  return sum == CardsLeft;
}

}  // namespace bj
