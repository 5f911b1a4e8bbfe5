// The basic-strategy tables: for each up-card, the draw/stand gains from a shoe less the
// up-card, and the doubling and splitting gains with the hand's own cards taken out too.
#include "engine/BasicTables.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "engine/HandValue.h"

namespace bj {

namespace {

Composition Less(Composition c, std::initializer_list<int> ranks) {
  for (int r : ranks) {
    --c.RankCount[r];
    --c.CardsLeft;
  }
  return c;
}

// The compositions valued against one up-card, the up-card taken out of `shoe`: the shoe
// itself, the hard doubles 5,4, 5,5 (also the pair of fives) and 5,6, the soft doubles A,2 ..
// A,7, the aces, then the pairs 2,2 .. 10,10 without the fives.
constexpr std::size_t kShoe = 0, kHardDouble = 1, kSoftDouble = 4, kAces = 10, kPairs = 11;
constexpr std::size_t kPerUpCard = 19;

std::array<Composition, kPerUpCard> UpCardShoes(const Composition& shoe) {
  std::array<Composition, kPerUpCard> c;
  c[kShoe] = shoe;
  for (int i = 0; i < 3; ++i) c[kHardDouble + static_cast<std::size_t>(i)] = Less(shoe, {5, 4 + i});
  for (int s = 2; s <= 7; ++s)
    c[kSoftDouble + static_cast<std::size_t>(s - 2)] = Less(shoe, {1, s});
  c[kAces] = Less(shoe, {1, 1});
  std::size_t i = kPairs;
  for (int f = 2; f <= 10; ++f) {
    if (f != 5) c[i++] = Less(shoe, {f, f});
  }
  return c;
}

float PairGain(const Engine& e) { return e.EvSplit - std::max({e.EvDraw, e.EvStand, e.EvDouble}); }

}  // namespace

// The dealer outcomes of each up-card's compositions are computed together, then every hand
// is valued as EvaluateHand would alone; 5,5 is valued once, as the hard double and the pair.
void CalcTablesFrom(Engine& engine, const Rules& rules, const Composition& shoe,
                    StrategyTables& tables) {
  Engine& e = engine;
  e.SetRules(rules);
  e.HitCard = 0;

  std::array<DealerOutcome, kPerUpCard> dealer;
  for (int u = 1; u <= 10; ++u) {
    e.UpCard = static_cast<int16_t>(u);
    const std::array<Composition, kPerUpCard> shoes = UpCardShoes(Less(shoe, {u}));
    DealerOutcomesBatch(u, e.HitSoft17, shoes, dealer);

    e.SetComposition(shoes[kShoe]);
    e.SetDealerOutcome(dealer[kShoe]);
    e.BuildHardTable();
    for (int t = 8; t <= 21; ++t) tables.HardStrategy[u][t] = e.HardDrawGain[t];

    // The soft table as seen with one ace in the hand; the dealer outcomes stay as they are.
    e.SetComposition(Less(shoes[kShoe], {1}));
    e.BuildSoftTable();
    for (int t = 12; t <= 21; ++t) tables.SoftStrategy[u][t] = e.SoftDrawGain[t];

    // Hard doubling on 5,4, 5,5 and 5,6.
    float fives = 0.0f;
    e.FirstCard = 5;
    for (int i = 0; i < 3; ++i) {
      e.SecondCard = static_cast<int16_t>(4 + i);
      e.PlayerTotal = static_cast<int16_t>(9 + i);
      e.SoftAces = 0;
      e.SetComposition(shoes[kHardDouble + static_cast<std::size_t>(i)]);
      e.EvaluateHand(dealer[kHardDouble + static_cast<std::size_t>(i)]);
      tables.HardDoubleStrategy[u][e.PlayerTotal] = e.EvDouble - e.EvDraw;
      if (i == 1) fives = PairGain(e);
    }

    // Soft doubling on A,2 .. A,7.
    e.FirstCard = 1;
    for (int s = 2; s <= 7; ++s) {
      const std::size_t i = kSoftDouble + static_cast<std::size_t>(s - 2);
      e.SecondCard = static_cast<int16_t>(s);
      e.PlayerTotal = static_cast<int16_t>(1 + s);
      e.SoftAces = 1;
      e.SetComposition(shoes[i]);
      e.EvaluateHand(dealer[i]);
      tables.SoftDoubleStrategy[u][e.PlayerTotal + 10] =
          e.EvDouble - (e.EvDraw > e.EvStand ? e.EvDraw : e.EvStand);
    }

    // A pair of aces: splitting against drawing only.
    e.SecondCard = 1;
    e.SoftAces = 2;
    e.PlayerTotal = 2;
    e.SetComposition(shoes[kAces]);
    e.EvaluateHand(dealer[kAces]);
    tables.PairSplitStrategy[u][1] = e.EvSplit - e.EvDraw;

    // The other pairs.
    tables.PairSplitStrategy[u][5] = fives;
    std::size_t i = kPairs;
    for (int f = 2; f <= 10; ++f) {
      if (f == 5) continue;
      e.FirstCard = e.SecondCard = static_cast<int16_t>(f);
      e.PlayerTotal = static_cast<int16_t>(2 * f);
      e.SoftAces = 0;
      e.SetComposition(shoes[i]);
      e.EvaluateHand(dealer[i]);
      ++i;
      tables.PairSplitStrategy[u][f] = PairGain(e);
    }
  }
}

void CalcBasicTables(Engine& engine, const Rules& rules, StrategyTables& tables) {
  CalcTablesFrom(engine, rules, FullShoeLess(rules.NumDecks, {}), tables);
}

}  // namespace bj
