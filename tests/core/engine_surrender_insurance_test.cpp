// Surrender weighed against playing on under each peek rule, and the value of insurance.
#include <gtest/gtest.h>

#include <vector>

#include "engine/HandValue.h"
#include "engine/Play.h"
#include "present/PlayWords.h"
#include "rules/Rules.h"

namespace bj {
namespace {

struct SurrenderCase {
  const char* name;
  int decks;
  char hitSoft17;
  char peek;
  int up;
  std::vector<int> cards;
  Play best;  // with surrender live
};

// Playing on, worked out here: a natural still possible only where the dealer has not looked.
double PlayOnByHand(const Composition& unseen, char peek, int up, double best) {
  const bool looked = peek == 'Y' ? (up == 1 || up == 10) : (peek == 'A' && up == 1);
  const int hole = up == 1 ? 10 : (up == 10 ? 1 : 0);
  if (looked || hole == 0) return best;
  const double p = static_cast<double>(unseen.RankCount[hole]) / unseen.CardsLeft;
  return -p + (1 - p) * best;
}

TEST(WeighSurrender, PlayingOnCarriesTheNaturalOnlyWithoutThePeek) {
  struct Case {
    const char* name;
    double best, p;
    bool peeks;
    double playOn;
    bool surrender;
  };
  const Case cases[] = {
      // The dealer has looked: the natural's chance no longer counts.
      {"peeked, surrender better", -0.6, 0.3, true, -0.6, true},
      {"peeked, playing on better", -0.4, 0.3, true, -0.4, false},
      // Not looked: the natural still takes the bet, which tips -0.4 to surrender.
      {"no peek, natural to come", -0.4, 0.3, false, -0.3 + 0.7 * -0.4, true},
      {"no peek, playing on better", -0.2, 0.3, false, -0.3 + 0.7 * -0.2, false},
      // A tie plays on; no natural possible leaves the value as it was.
      {"tie after a peek", -0.5, 0.3, true, -0.5, false},
      {"tie, no natural possible", -0.5, 0.0, false, -0.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SurrenderWeighing w = WeighSurrender(c.best, c.p, c.peeks);
    EXPECT_NEAR(w.playOn, c.playOn, 1e-15);
    EXPECT_EQ(w.surrender, c.surrender);
  }
}

TEST(ValueChoices, SurrenderWeighedAgainstPlayingOnUnderEachPeekRule) {
  const SurrenderCase cases[] = {
      // 16 against a ten: surrender beats drawing whether the dealer has looked or not.
      {"T,6 v T peeked", 6, 'Y', 'Y', 10, {10, 6}, Play::Surrender},
      {"T,6 v T aces only", 6, 'Y', 'A', 10, {10, 6}, Play::Surrender},
      {"T,6 v T no peek", 6, 'Y', 'N', 10, {10, 6}, Play::Surrender},
      // 8,8 against a ten: splitting, when the dealer has looked; without the look the
      // natural's share tips it to surrender.
      {"8,8 v T peeked", 6, 'Y', 'Y', 10, {8, 8}, Play::Split},
      {"8,8 v T no peek", 6, 'Y', 'N', 10, {8, 8}, Play::Surrender},
      // 12 against an ace: drawing once the dealer has looked, surrender when not.
      {"T,2 v A peeked", 6, 'Y', 'Y', 1, {10, 2}, Play::Draw},
      {"T,2 v A aces only", 6, 'Y', 'A', 1, {10, 2}, Play::Draw},
      {"T,2 v A no peek", 6, 'Y', 'N', 1, {10, 2}, Play::Surrender},
      // Good hands are never surrendered; a six up has no natural to fear.
      {"T,9 v T no peek", 1, 'N', 'N', 10, {10, 9}, Play::Stand},
      {"T,6 v 6 no peek", 1, 'N', 'N', 6, {10, 6}, Play::Stand},
      {"5,6 v 9 peeked", 1, 'N', 'Y', 9, {5, 6}, Play::Double},
  };
  for (const SurrenderCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rules rules;
    rules.NumDecks = static_cast<int16_t>(c.decks);
    rules.HitSoft17 = c.hitSoft17;
    rules.PeekRule = c.peek;
    std::vector<int> taken{c.up};
    taken.insert(taken.end(), c.cards.begin(), c.cards.end());
    const Composition unseen = FullShoeLess(c.decks, taken);
    HandInputs hand;
    hand.UpCard = static_cast<int16_t>(c.up);
    hand.FirstCard = static_cast<int16_t>(c.cards[0]);
    hand.SecondCard = static_cast<int16_t>(c.cards[1]);
    for (int r : c.cards) {
      hand.PlayerTotal = static_cast<int16_t>(hand.PlayerTotal + r);
      hand.SoftAces = static_cast<int16_t>(hand.SoftAces + (r == 1));
    }

    Engine plain;
    const HandValue four = ValueHand(plain, rules, unseen, hand, true);
    Engine engine;
    const HandValue v = ValueChoices(engine, rules, unseen, hand, true, true);
    ASSERT_TRUE(v.valued());
    // The four values are the engine's; surrender only joins them.
    EXPECT_EQ(v.Draw, four.Draw);
    EXPECT_EQ(v.Stand, four.Stand);
    EXPECT_EQ(v.Double, four.Double);
    EXPECT_EQ(v.Split, four.Split);
    EXPECT_TRUE(v.maySurrender);
    EXPECT_EQ(v.Surrender, -0.5f);
    const double playOn = PlayOnByHand(unseen, c.peek, c.up, BestValue(four));
    EXPECT_NEAR(v.PlayOn, playOn, 1e-6);
    EXPECT_EQ(v.best, c.best) << WordsOf(v.best).lower << " play on " << v.PlayOn;
    EXPECT_EQ(BestValue(v), c.best == Play::Surrender ? -0.5f : BestValue(four));

    // Not live: the four alone, as ValueHand gives them.
    const HandValue off = ValueChoices(engine, rules, unseen, hand, true, false);
    EXPECT_FALSE(off.maySurrender);
    EXPECT_EQ(off.best, four.best);
  }
}

TEST(InsuranceValue, HalfABetPaidTwoToOneOnAHoleTen) {
  struct Case {
    const char* name;
    std::vector<int> seen;  // taken from one deck: the ace up and the player's cards first
    float value;
  };
  const Case cases[] = {
      // 16 tens of 51: 0.5 x (48/51 - 1).
      {"a full deck less the ace", {1}, 0.5f * (48.0f / 51 - 1)},
      // Two tens gone: 14 of 49.
      {"T,T against the ace", {1, 10, 10}, 0.5f * (42.0f / 49 - 1)},
      // Three low cards gone make the tens a third: a tie, worth nothing.
      {"a third tens", {1, 2, 3, 4}, 0.0f},
      // More than a third: insurance pays.
      {"more than a third tens",
       {1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6},
       0.5f * (48.0f / 32 - 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Composition unseen = FullShoeLess(1, c.seen);
    EXPECT_NEAR(InsuranceValue(unseen), c.value, 1e-6);
  }
}

TEST(NaturalChance, OnlyUnderAnAceOrATen) {
  const Composition shoe = FullShoeLess(1, {});
  EXPECT_DOUBLE_EQ(NaturalChance(shoe, 1), 16.0 / 52);
  EXPECT_DOUBLE_EQ(NaturalChance(shoe, 10), 4.0 / 52);
  for (int up = 2; up <= 9; ++up) EXPECT_EQ(NaturalChance(shoe, up), 0.0) << up;
}

}  // namespace
}  // namespace bj
