// Loading the rules and the composition of unseen cards into the engine.
#include "engine/Engine.h"
#include "engine/HandValue.h"

namespace bj {

void Engine::SetRules(const Rules& rules) { static_cast<TableRules&>(*this) = rules; }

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

void Engine::SetFullShoe(int decks) { SetComposition(FullShoeLess(decks, {})); }

bool Engine::CompositionUsable() const {
  return CountsUnvalued(GetComposition()) == Unvalued::None;
}

}  // namespace bj
