// The front door by method: classic is the classic functions bit for bit; exact is the exact
// solver's values with the classic method's weighing on top; and the exact tables are the
// differences of their hands' values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/BasicTables.h"
#include "engine/ExactDealer.h"
#include "engine/ExactPlayer.h"
#include "engine/ExactTables.h"
#include "engine/HandValue.h"
#include "engine/Valuer.h"
#include "engine_test_support.h"
#include "rules/Peek.h"

namespace bj {
namespace {

struct Position {
  const char* name;
  int decks;
  int up;
  std::vector<int> cards;  // in the order dealt
  char peek;
  bool surrender;
};

// A pair, a soft double, a hand that drew (its cards matter to the exact method), a ten up
// without a peek (playing on) and an ace up with one (surrender weighed against the best).
const Position kPositions[] = {
    {"8,8 v 6, six decks", 6, 6, {8, 8}, 'Y', false},
    {"A,7 v 4, one deck", 1, 4, {1, 7}, 'Y', false},
    {"7,7 v 8, one deck", 1, 8, {7, 7}, 'Y', true},
    {"2,3,4,3 v 5, two decks", 2, 5, {2, 3, 4, 3}, 'Y', false},
    {"10,6 v 10, no peek", 6, 10, {10, 6}, 'N', true},
    {"10,6 v A, peeked", 2, 1, {10, 6}, 'Y', true},
};

HandInputs InputsOf(const Position& p) {
  HandInputs h;
  h.UpCard = static_cast<int16_t>(p.up);
  for (const int r : p.cards) {
    h.PlayerTotal = static_cast<int16_t>(h.PlayerTotal + r);
    h.SoftAces = static_cast<int16_t>(h.SoftAces + (r == 1 ? 1 : 0));
  }
  h.FirstCard = static_cast<int16_t>(p.cards[0]);
  h.SecondCard = static_cast<int16_t>(p.cards[1]);
  h.HitCard = static_cast<int16_t>(p.cards.size() > 2 ? p.cards.back() : 0);
  return h;
}

Rules RulesOf(const Position& p) {
  Rules r;
  r.NumDecks = static_cast<int16_t>(p.decks);
  r.PeekRule = p.peek;
  r.LateSurrender = p.surrender;
  return r;
}

Composition UnseenOf(const Position& p) {
  std::vector<int> taken{p.up};
  taken.insert(taken.end(), p.cards.begin(), p.cards.end());
  return FullShoeLess(p.decks, taken);
}

bool SameBits(const HandValue& a, const HandValue& b) {
  return a.why == b.why && std::memcmp(&a.DealerProb, &b.DealerProb, sizeof a.DealerProb) == 0 &&
         std::memcmp(&a.DealerBust, &b.DealerBust, sizeof(float)) == 0 &&
         std::memcmp(&a.Draw, &b.Draw, sizeof(float)) == 0 &&
         std::memcmp(&a.Stand, &b.Stand, sizeof(float)) == 0 &&
         std::memcmp(&a.Double, &b.Double, sizeof(float)) == 0 &&
         std::memcmp(&a.Split, &b.Split, sizeof(float)) == 0 && a.mayDouble == b.mayDouble &&
         a.maySplit == b.maySplit && a.best == b.best && a.SoftAces == b.SoftAces &&
         a.maySurrender == b.maySurrender &&
         std::memcmp(&a.Surrender, &b.Surrender, sizeof(float)) == 0 &&
         std::memcmp(&a.PlayOn, &b.PlayOn, sizeof(float)) == 0 && a.playingOn == b.playingOn;
}

TEST(Valuer, ClassicIsTheClassicFrontDoorBitForBit) {
  const auto valuer = std::make_unique<Valuer>();
  const auto engine = std::make_unique<Engine>();
  for (const Position& p : kPositions) {
    const Rules rules = RulesOf(p);
    const Composition unseen = UnseenOf(p);
    const HandInputs hand = InputsOf(p);
    // The valuer has just valued by the other method: that must not matter.
    ValueHand(*valuer, Method::Exact, rules, unseen, hand, true);
    EXPECT_TRUE(SameBits(ValueHand(*valuer, Method::Classic, rules, unseen, hand, true),
                         ValueHand(*engine, rules, unseen, hand, true)))
        << p.name;
    EXPECT_TRUE(
        SameBits(DecisionValues(*valuer, Method::Classic, rules, unseen, hand, true, p.surrender),
                 DecisionValues(*engine, rules, unseen, hand, true, p.surrender)))
        << p.name;
  }
}

TEST(Valuer, ExactIsTheSolversValuesWithTheClassicWeighing) {
  const auto valuer = std::make_unique<Valuer>();
  const auto solver = std::make_unique<ExactSolver>();
  for (const Position& p : kPositions) {
    SCOPED_TRACE(p.name);
    const Rules rules = RulesOf(p);
    const Composition unseen = UnseenOf(p);
    const HandInputs hand = InputsOf(p);
    const bool mayDouble = p.cards.size() == 2;
    ExactHand cards;
    for (const int r : p.cards) ++cards.cards[static_cast<std::size_t>(r)];
    const ExactValues x = solver->Value(rules, unseen, p.up, cards, mayDouble);
    ASSERT_TRUE(x.valued);

    const HandValue v = ValueHand(*valuer, Method::Exact, rules, unseen, hand, mayDouble);
    ASSERT_TRUE(v.valued());
    EXPECT_EQ(v.Stand, static_cast<float>(x.Stand));
    EXPECT_EQ(v.Draw, static_cast<float>(x.Draw));
    EXPECT_EQ(v.Double, mayDouble ? static_cast<float>(x.Double) : -2.0f);
    EXPECT_EQ(v.maySplit, p.cards.size() == 2 && p.cards[0] == p.cards[1]);
    EXPECT_EQ(v.Split, v.maySplit ? static_cast<float>(x.Split) : -2.0f);
    EXPECT_EQ(v.best, BestChoice(v.Draw, v.Stand, mayDouble ? v.Double : -2.0f, v.Split));
    const ExactDealerOutcome d = ExactDealerProbs(unseen, p.up, rules.HitSoft17, true);
    for (int t = 17; t <= 21; ++t) {
      EXPECT_EQ(v.DealerProb[static_cast<std::size_t>(t)],
                static_cast<float>(d.Total[static_cast<std::size_t>(t - 17)]));
    }
    EXPECT_EQ(v.DealerBust, static_cast<float>(d.Bust));

    // Surrender and playing on, weighed as for the classic method.
    const HandValue w =
        DecisionValues(*valuer, Method::Exact, rules, unseen, hand, mayDouble, true);
    const double pNatural = NaturalChance(unseen, p.up);
    const bool peeks = DealerPeeks(rules, p.up);
    const SurrenderWeighing s = WeighSurrender(BestValue(v), pNatural, peeks);
    EXPECT_EQ(w.PlayOn, static_cast<float>(s.playOn));
    EXPECT_EQ(w.best, s.surrender ? Play::Surrender : v.best);
    EXPECT_EQ(w.playingOn, !peeks && pNatural > 0);
    EXPECT_EQ(w.Stand, w.playingOn ? static_cast<float>(PlayOnValue(v.Stand, pNatural)) : v.Stand);
  }
}

// A hand that has drawn is valued by its total and softness, its cards being out of the unseen
// cards already: the same values as the solver gives for its very cards.
TEST(Valuer, ExactValuesAHandThatDrewByItsTotal) {
  const auto valuer = std::make_unique<Valuer>();
  const auto solver = std::make_unique<ExactSolver>();
  const Position drawn[] = {
      {"soft 17 of A,A,5 v 9", 1, 9, {1, 1, 5}, 'Y', false},
      {"soft 21 of A,2,8 v 10", 1, 10, {1, 2, 8}, 'Y', false},
      {"hard 21 of A,2,8,10 v 7", 1, 7, {1, 2, 8, 10}, 'Y', false},
      {"hard 16 of 10,A,5 v 10", 2, 10, {10, 1, 5}, 'Y', false},
      {"hard 11 of 2,2,3,4 v 6", 2, 6, {2, 2, 3, 4}, 'Y', false},
      {"hard 13 of 2,2,9 v 2", 8, 2, {2, 2, 9}, 'Y', false},
  };
  for (const Position& p : drawn) {
    SCOPED_TRACE(p.name);
    ExactHand cards;
    for (const int r : p.cards) ++cards.cards[static_cast<std::size_t>(r)];
    const ExactValues x = solver->Value(RulesOf(p), UnseenOf(p), p.up, cards, true);
    const HandValue v =
        ValueHand(*valuer, Method::Exact, RulesOf(p), UnseenOf(p), InputsOf(p), true);
    ASSERT_TRUE(x.valued);
    EXPECT_EQ(v.Stand, static_cast<float>(x.Stand));
    EXPECT_EQ(v.Draw, static_cast<float>(x.Draw));
    EXPECT_EQ(v.Double, static_cast<float>(x.Double));
    EXPECT_EQ(v.Split, -2.0f);
  }
}

// What the classic method refuses, the exact one refuses for the same reason.
TEST(Valuer, ExactRefusesWhatClassicRefuses) {
  const auto valuer = std::make_unique<Valuer>();
  HandInputs hand = InputsOf(kPositions[0]);
  Composition few;
  few.RankCount[10] = 3;
  few.CardsLeft = 3;
  HandInputs badUp = hand;
  badUp.UpCard = 11;
  for (const auto& [unseen, h] :
       {std::pair{few, hand}, std::pair{UnseenOf(kPositions[0]), badUp}}) {
    const Unvalued classic = ValueHand(*valuer, Method::Classic, Rules{}, unseen, h, true).why;
    EXPECT_NE(classic, Unvalued::None);
    EXPECT_EQ(ValueHand(*valuer, Method::Exact, Rules{}, unseen, h, true).why, classic);
  }
}

// Each cell is the difference of its hand's values; the worker count changes nothing; the cells
// filled are the classic computation's. One deck: 10,2 against a 4 draws (the classic table,
// from the shoe alone, stands on 12 there) and 7,7 against an 8 splits.
TEST(ExactTables, CellsAreTheirHandsDifferences) {
  if (test::kSanitized) GTEST_SKIP() << "slow under the sanitizer";
  Rules rules;
  StrategyTables one, two;
  CalcExactTables(rules, one, 1);
  CalcExactTables(rules, two, 2);
  EXPECT_EQ(one, two);

  const auto solver = std::make_unique<ExactSolver>();
  auto value = [&](int up, std::initializer_list<int> ranks) {
    std::vector<int> taken{up};
    taken.insert(taken.end(), ranks);
    ExactHand h;
    for (const int r : ranks) ++h.cards[static_cast<std::size_t>(r)];
    return solver->Value(rules, FullShoeLess(1, taken), up, h, true);
  };
  const ExactValues twelve = value(4, {10, 2});
  EXPECT_EQ(one.HardStrategy[4][12], static_cast<float>(twelve.Draw - twelve.Stand));
  EXPECT_GT(one.HardStrategy[4][12], 0.0f);
  const ExactValues a6 = value(3, {1, 6});
  EXPECT_EQ(one.SoftDoubleStrategy[3][17],
            static_cast<float>(a6.Double - std::max(a6.Draw, a6.Stand)));
  const ExactValues sevens = value(8, {7, 7});
  EXPECT_EQ(
      one.PairSplitStrategy[8][7],
      static_cast<float>(sevens.Split - std::max({sevens.Draw, sevens.Stand, sevens.Double})));
  EXPECT_GT(one.PairSplitStrategy[8][7], 0.0f);

  // The same cells as the classic tables: compare which cells each leaves alone.
  StrategyTables classic, exact;
  for (StrategyTables* t : {&classic, &exact}) {
    for (auto* table :
         {&t->HardStrategy, &t->SoftStrategy, &t->HardDoubleStrategy, &t->SoftDoubleStrategy}) {
      for (auto& row : *table) row.fill(9.0f);
    }
    for (auto& row : t->PairSplitStrategy) row.fill(9.0f);
  }
  const auto engine = std::make_unique<Engine>();
  CalcBasicTables(*engine, rules, classic);
  CalcExactTables(rules, exact, 2);
  auto sameCells = [](const auto& a, const auto& b) {
    for (std::size_t u = 0; u < a.size(); ++u) {
      for (std::size_t i = 0; i < a[u].size(); ++i) {
        if ((a[u][i] == 9.0f) != (b[u][i] == 9.0f)) return false;
        if ((a[u][i] == 0.0f) != (b[u][i] == 0.0f)) return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(sameCells(classic.HardStrategy, exact.HardStrategy));
  EXPECT_TRUE(sameCells(classic.SoftStrategy, exact.SoftStrategy));
  EXPECT_TRUE(sameCells(classic.HardDoubleStrategy, exact.HardDoubleStrategy));
  EXPECT_TRUE(sameCells(classic.SoftDoubleStrategy, exact.SoftDoubleStrategy));
  EXPECT_TRUE(sameCells(classic.PairSplitStrategy, exact.PairSplitStrategy));
}

}  // namespace
}  // namespace bj
