// The engine's front door: a valued hand is exactly what the engine computed, each reason a
// hand cannot be valued, the options the caller allows, and the full shoe less some cards.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/HandValue.h"
#include "engine_test_support.h"
#include "rules/MayDouble.h"

namespace bj {
namespace {

// Comparing bit patterns is stricter than comparing floats: 0.0 and -0.0 differ here, and a NaN
// equals an identical NaN.
uint32_t Bits(float v) { return std::bit_cast<uint32_t>(v); }

// The values fill HandInputs by position, so this order must follow the struct's: up-card, total,
// soft aces, first, second and hit card. A swap could still compile and would value another hand.
HandInputs InputsOf(const Engine& e) {
  return {e.UpCard, e.PlayerTotal, e.SoftAces, e.FirstCard, e.SecondCard, e.HitCard};
}

// Each hand is worked out twice from the same cards and rules: once by setting an engine's fields
// and calling EvaluateHand, once through ValueHand with a fresh engine. The returned value, and
// then the fields left in the caller's engine, must match the first run.
TEST(ValueHand, EqualsTheEnginesOwnOutputsBitForBit) {
  struct Case {
    const char* name;
    int up;
    std::vector<int> cards;  // the player's cards; a third one is the hit card
    int decks;
    char hitSoft17;
    int16_t splitAces;
  };
  const Case cases[] = {
      {"8 v 2,9", 8, {2, 9}, 1, 'N', 1},          {"6 v 8,8", 6, {8, 8}, 1, 'N', 1},
      {"A v A,A any hits", 1, {1, 1}, 6, 'Y', 2}, {"T v A,7", 10, {1, 7}, 2, 'N', 1},
      {"6 v A,A,T", 6, {1, 1, 10}, 1, 'N', 1},    {"2 v 3,4,5", 2, {3, 4, 5}, 8, 'Y', 1},
  };
  for (const Case& c : cases) {
    // The engine driven by hand, as the table did before the front door.
    Engine want = test::EngineLess({}, c.decks);
    Rules rules;
    rules.NumDecks = static_cast<int16_t>(c.decks);
    rules.HitSoft17 = c.hitSoft17;
    rules.SplitAcesRule = c.splitAces;
    want.SetRules(rules);
    // The up-card leaves the shoe along with the player's cards. The same list goes to
    // FullShoeLess below, so both runs see the same unseen cards.
    std::vector<int> taken{c.up};
    taken.insert(taken.end(), c.cards.begin(), c.cards.end());
    for (int r : taken) {
      --want.RankCount[r];
      --want.CardsLeft;
    }
    want.UpCard = static_cast<int16_t>(c.up);
    want.FirstCard = static_cast<int16_t>(c.cards[0]);
    want.SecondCard = static_cast<int16_t>(c.cards[1]);
    // Zero stands for no hit card: 2,9 gives 0, while A,A,T gives 10.
    want.HitCard = static_cast<int16_t>(c.cards.size() > 2 ? c.cards.back() : 0);
    // Aces add 1 to the total and are counted apart in SoftAces, so A,A,T becomes a total of 12
    // with two soft aces.
    for (int r : c.cards) {
      want.PlayerTotal = static_cast<int16_t>(want.PlayerTotal + r);
      want.SoftAces = static_cast<int16_t>(want.SoftAces + (r == 1));
    }
    // Copied before EvaluateHand runs, so ValueHand starts from the original inputs whatever the
    // evaluation does to the engine's own fields.
    const HandInputs hand = InputsOf(want);
    ASSERT_TRUE(want.EvaluateHand()) << c.name;

    Engine engine;
    const HandValue v =
        ValueHand(engine, rules, FullShoeLess(c.decks, taken), hand, /*mayDouble=*/true);
    ASSERT_TRUE(v.valued()) << c.name;
    for (int t = 0; t <= 30; ++t) EXPECT_EQ(Bits(v.DealerProb[t]), Bits(want.DealerProb[t]));
    EXPECT_EQ(Bits(v.DealerBust), Bits(want.DealerBust)) << c.name;
    EXPECT_EQ(Bits(v.Draw), Bits(want.EvDraw)) << c.name;
    EXPECT_EQ(Bits(v.Stand), Bits(want.EvStand)) << c.name;
    EXPECT_EQ(Bits(v.Double), Bits(want.EvDouble)) << c.name;
    EXPECT_EQ(Bits(v.Split), Bits(want.EvSplit)) << c.name;
    EXPECT_EQ(v.SoftAces, want.SoftAces) << c.name;
    // The caller's engine keeps what it computed, inputs and outputs alike.
    EXPECT_EQ(engine.GetComposition(), want.GetComposition()) << c.name;
    EXPECT_EQ(engine.SoftAces, want.SoftAces) << c.name;
    EXPECT_EQ(engine.HitSoft17, c.hitSoft17) << c.name;
    EXPECT_EQ(Bits(engine.EvSplit), Bits(want.EvSplit)) << c.name;
    // A split needs exactly two cards of equal rank: 8,8 may split, but A,A,T may not, as it
    // already has a third card.
    EXPECT_EQ(v.maySplit, c.cards.size() == 2 && c.cards[0] == c.cards[1]) << c.name;
  }
}

// Each case spoils one thing and keeps the rest usable, so the reason reported can only come from
// that fault. ValueHand, HandUnvalued and the engine itself must all refuse the hand.
TEST(ValueHand, SaysWhyAHandCannotBeValued) {
  const Composition full = FullShoeLess(1, {});
  Composition few = full;
  // Index 0 is no rank, so these are four tens. CardsLeft is set to match, or the counts would
  // fail to add up as well.
  few.RankCount = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4};
  few.CardsLeft = 4;
  Composition negative = full;  // adds up, but one count is below zero
  negative.RankCount[6] = -1;
  // One deck has four sixes, so going to -1 takes away five: 52 becomes 47 and the sum still
  // agrees.
  negative.CardsLeft = static_cast<int16_t>(negative.CardsLeft - 5);
  Composition offByOne = full;
  --offByOne.CardsLeft;
  Composition onlyTens = full;
  // Six cards are enough to get past the minimum of five, which leaves the certain dealer natural
  // as the only obstacle.
  onlyTens.RankCount = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6};
  onlyTens.CardsLeft = 6;
  Composition onlyAces = full;
  onlyAces.RankCount = {0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // two decks' aces
  onlyAces.CardsLeft = 5;

  struct Case {
    const char* name;
    Composition unseen;
    HandInputs hand;
    Unvalued why;
    // Left empty, it asks only that some message exists; otherwise the wording must match exactly.
    std::string reason;  // the analyser's words, where it can meet the case
  };
  const Case cases[] = {
      {"up-card 0", full, {0, 12, 0, 2, 10, 0}, Unvalued::UpCard, ""},
      {"up-card 11", full, {11, 12, 0, 2, 10, 0}, Unvalued::UpCard, ""},
      {"total 0", full, {5, 0, 0, 2, 10, 0}, Unvalued::Total, ""},
      {"total 22", full, {5, 22, 0, 2, 10, 10}, Unvalued::Total, ""},
      {"four cards",
       few,
       {5, 12, 0, 2, 10, 0},
       Unvalued::TooFewCards,
       "only 4 unseen cards; at least 5 are needed"},
      {"a count below zero", negative, {5, 12, 0, 2, 10, 0}, Unvalued::BadCounts, ""},
      {"counts not adding up", offByOne, {5, 12, 0, 2, 10, 0}, Unvalued::BadCounts, ""},
      {"ace up, only tens",
       onlyTens,
       {1, 12, 0, 2, 10, 0},
       Unvalued::OnlyNaturals,
       "every unseen card would give the dealer a blackjack"},
      {"ten up, only aces",
       onlyAces,
       {10, 12, 0, 2, 10, 0},
       Unvalued::OnlyNaturals,
       "every unseen card would give the dealer a blackjack"},
  };
  std::vector<std::string> reasons;
  for (const Case& c : cases) {
    Engine engine;
    // Without a leftover value, the zero expected in v.Draw below could not show that the outputs
    // were cleared.
    engine.EvDraw = 0.5f;  // left from an earlier hand
    const HandValue v = ValueHand(engine, Rules{}, c.unseen, c.hand, true);
    EXPECT_FALSE(v.valued()) << c.name;
    EXPECT_EQ(v.why, c.why) << c.name;
    EXPECT_EQ(HandUnvalued(c.unseen, c.hand), c.why) << c.name;
    // The engine agrees, and its outputs are cleared.
    EXPECT_FALSE(engine.EvaluateHand()) << c.name;
    EXPECT_EQ(v.Draw, 0.0f) << c.name;
    // A cleared split reads -2 rather than 0, because 0 would look like a split that breaks even.
    EXPECT_EQ(v.Split, -2.0f) << c.name;
    EXPECT_EQ(v.DealerBust, 0.0f) << c.name;
    EXPECT_EQ(v.SoftAces, c.hand.SoftAces) << c.name;
    const std::string reason = UnvaluedReason(v.why, c.unseen);
    EXPECT_FALSE(reason.empty()) << c.name;
    if (!c.reason.empty()) {
      EXPECT_EQ(reason, c.reason) << c.name;
    }
    reasons.push_back(reason);
  }
  EXPECT_EQ(UnvaluedReason(Unvalued::None, full), "");
  // The hand's other checks come first; the unseen cards alone are judged the same way.
  EXPECT_EQ(UnseenUnvalued(few, 1), Unvalued::TooFewCards);
  EXPECT_EQ(UnseenUnvalued(onlyTens, 1), Unvalued::OnlyNaturals);
  // A nine and a ten make no natural, so the same six tens are usable under this up-card.
  EXPECT_EQ(UnseenUnvalued(onlyTens, 9), Unvalued::None);
  EXPECT_EQ(CountsUnvalued(full), Unvalued::None);
}

// Pairs of cases share the up-card and first two cards and change what is allowed: 2,9 against 8
// falls back from doubling to drawing, and 8,8 against 6 stops splitting once a two is drawn.
TEST(ValueHand, BestIsChosenAmongTheAllowedOptions) {
  struct Case {
    const char* name;
    int up, first, second, hit;
    bool mayDouble;
    Play best;
  };
  const Case cases[] = {
      {"8 v 2,9: double best", 8, 2, 9, 0, true, Play::Double},
      {"8 v 2,9, no double: draw", 8, 2, 9, 0, false, Play::Draw},
      {"6 v 8,8: split before all", 6, 8, 8, 0, true, Play::Split},
      {"6 v 8,8 after a draw: no split", 6, 8, 8, 2, false, Play::Stand},
  };
  for (const Case& c : cases) {
    const Engine e = test::TwoCardHand(c.up, c.first, c.second);
    HandInputs hand = InputsOf(e);
    Composition unseen = e.GetComposition();
    // The drawn card must both join the hand and leave the unseen cards: 8,8 with a two totals 18,
    // with one two fewer to come.
    if (c.hit > 0) {
      hand.HitCard = static_cast<int16_t>(c.hit);
      hand.PlayerTotal = static_cast<int16_t>(hand.PlayerTotal + c.hit);
      --unseen.RankCount[c.hit];
      --unseen.CardsLeft;
    }
    Engine engine;
    const HandValue v = ValueHand(engine, Rules{}, unseen, hand, c.mayDouble);
    ASSERT_TRUE(v.valued()) << c.name;
    EXPECT_EQ(v.best, c.best) << c.name;
    EXPECT_EQ(v.mayDouble, c.mayDouble) << c.name;
    EXPECT_EQ(v.maySplit, c.first == c.second && c.hit == 0) << c.name;
    // A disallowed double keeps its computed value; only the choice forgets it.
    EXPECT_EQ(v.Double, engine.EvDouble) << c.name;
    // Rules out the match above holding merely because both sides carry the mark of an option
    // without a value.
    EXPECT_NE(v.Double, -2.0f) << c.name;
  }
}

// Compares whole compositions first, then the index reported when a listed card cannot be taken.
TEST(FullShoeLess, TakesTheListedCardsAndNamesTheFirstMissing) {
  Composition full;
  full.SetFullShoe(2);
  EXPECT_EQ(FullShoeLess(2, {}), full);

  Composition want = full;
  want.RankCount[5] = static_cast<int16_t>(want.RankCount[5] - 3);
  want.RankCount[10] = static_cast<int16_t>(want.RankCount[10] - 1);
  // Three fives and one ten leave, in mixed order: 104 cards become 100, fives go from 8 to 5 and
  // tens from 32 to 31.
  want.CardsLeft = static_cast<int16_t>(want.CardsLeft - 4);
  EXPECT_EQ(FullShoeLess(2, {5, 10, 5, 5}), want);

  struct Case {
    const char* name;
    std::vector<int> ranks;
    // The position in ranks of the first card that cannot be taken, or the list's length if all
    // can. Four aces give 4 as the length; with a fifth ace, 4 is that ace's index.
    std::size_t missing;
  };
  const Case cases[] = {
      {"all there", {1, 1, 1, 1}, 4},
      {"a fifth ace", {1, 1, 1, 1, 1, 2}, 4},
      {"rank 0", {3, 0, 4}, 1},
      {"rank 11", {11}, 0},
  };
  for (const Case& c : cases) {
    // No case expects 99, so a call that left missing unwritten would fail.
    std::size_t missing = 99;
    const Composition got = FullShoeLess(1, c.ranks, &missing);
    EXPECT_EQ(missing, c.missing) << c.name;
    EXPECT_EQ(CountsUnvalued(got), Unvalued::None) << c.name;  // nothing goes below zero
  }
}

TEST(MayDoubleOnTwo, FollowsTheDoublingRule) {
  struct Case {
    // A minimum of 7 admits even totals of 2 and 20, whereas 9 admits 9 and 11 but refuses 8 and
    // 12, so it has an upper limit too.
    int16_t minTotal;
    int total;
    bool may;
  };
  const Case cases[] = {{7, 2, true},  {7, 20, true},  {9, 8, false},  {9, 9, true},
                        {9, 11, true}, {9, 12, false}, {10, 9, false}, {10, 10, true}};
  for (const Case& c : cases) {
    Rules r;
    r.DoubleMinTotal = c.minTotal;
    EXPECT_EQ(MayDoubleOnTwo(r, c.total), c.may) << c.minTotal << " " << c.total;
  }
}

}  // namespace
}  // namespace bj
