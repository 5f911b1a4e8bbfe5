/*
 * Checks the engine's full evaluation of one hand against fixed figures, against its own
 * lower-level steps and against inputs it must refuse. A test sets up an engine with a shoe, an
 * up-card and a player hand, calls EvaluateHand, then reads the results from the engine's public
 * fields. Those fields are also working state: a copy taken after a successful call still holds
 * the tables that the draw and one-card steps read, so single steps can be replayed on it. The
 * last tests cover the card-count check and the copying of the rules.
 */
#include <gtest/gtest.h>

#include "engine/Play.h"
#include "engine_test_support.h"
#include "present/Captions.h"

namespace bj {
namespace {

using test::Four;
using test::Three;
using test::TwoCardHand;

TEST(EvaluateHand, PairOfEightsAgainstSix) {
  Engine e = TwoCardHand(6, 8, 8);
  ASSERT_TRUE(e.EvaluateHand());
  EXPECT_EQ(DrawCaption(e.EvDraw), "DRAW    -.399");
  EXPECT_EQ(StandCaption(e.EvStand), "STAND   -.178");
  // Any card on a hard 16 gives at least 17, so drawing comes down to one card and doubling is
  // worth twice that; the doubling happens before rounding, hence -.799 beside -.399.
  EXPECT_EQ(DoubleCaption(e.EvDouble), "DOUBLE   -.799");
  EXPECT_EQ(SplitCaption(e.EvSplit), " SPLIT   .330");
  EXPECT_EQ(BestChoice(e.EvDraw, e.EvStand, e.EvDouble, e.EvSplit), Play::Split);
}

// The what-if screen's first analysis: one deck, default rules, dealer 8 against 2 and 9.
TEST(EvaluateHand, WhatIfDefault) {
  Engine e = TwoCardHand(8, 2, 9);
  ASSERT_TRUE(e.EvaluateHand());
  const char* dealer[] = {".1129", ".3755", ".1328", ".0645", ".0710"};
  // With the bust chance below, the six figures add up to .9999; the missing .0001 is rounding.
  for (int t = 17; t <= 21; ++t) EXPECT_EQ(Four(e.DealerProb[t]), dealer[t - 17]) << t;
  EXPECT_EQ(Four(e.DealerBust), ".2432");
  EXPECT_EQ(Three(e.EvDraw), ".220");
  EXPECT_EQ(Three(e.EvStand), "-.514");
  EXPECT_EQ(FormatNumber(e.EvDouble, "##.00"), ".33");
  // Two and nine are no pair, so the split value is -2, too low to beat standing, which is never
  // below -1.
  EXPECT_EQ(e.EvSplit, -2.0f);
  EXPECT_EQ(BestChoice(e.EvDraw, e.EvStand, e.EvDouble, e.EvSplit), Play::Double);
}

// A total of 11 or less draws through DrawValueLow without the split rules; 12 or more uses
// the one-card distribution and the tables. Soft aces are resolved first.
TEST(EvaluateHand, ValuesTheHandByItsTotal) {
  struct Case {
    const char* name;
    int playerTotal;
    int softAces;
    int hitCard;
    int softAcesAfter;
    int valuedAs;  // the total valued
    bool soft;
  };
  // playerTotal counts every ace as 1. A,A,10 is 12, and 10 more would make 22, so no ace stays
  // soft and the count drops to 0. A,9,A is 11, and 10 more makes 21, so it is valued as soft 21
  // and the count stays 2, though only one ace counts as 11.
  const Case cases[] = {
      {"A,A,10 is a hard 12", 12, 2, 10, 0, 12, false},
      {"A,5 is a soft 16", 6, 1, 0, 1, 16, true},
      {"A,A is a soft 12", 2, 2, 0, 2, 12, true},
      {"A,9,A is a soft 21", 11, 2, 1, 2, 21, true},
      {"10,6 is a hard 16", 16, 0, 0, 0, 16, false},
      {"5,4 draws from 9", 9, 0, 0, 0, 9, false},
      {"2,2,2,5 draws from 11", 11, 0, 5, 0, 11, false},
  };
  for (const Case& c : cases) {
    // The shoe and the first two cards are the same for every row, whatever its name says; the
    // total, the soft aces and the hit card make the difference.
    Engine e = test::EngineLess({7, 1, 5});
    e.UpCard = 7;
    e.PlayerTotal = static_cast<int16_t>(c.playerTotal);
    e.SoftAces = static_cast<int16_t>(c.softAces);
    e.HitCard = static_cast<int16_t>(c.hitCard);
    e.FirstCard = 1;
    e.SecondCard = 5;
    ASSERT_TRUE(e.EvaluateHand()) << c.name;
    EXPECT_EQ(e.SoftAces, c.softAcesAfter) << c.name;

    // The copy brings along the tables EvaluateHand has built, so the same steps on the same state
    // must give identical floats, and exact comparison is fair.
    Engine check = e;
    check.StandValue(static_cast<int16_t>(c.valuedAs));
    EXPECT_EQ(e.EvStand, check.EvStand) << c.name;
    float draw = 0;
    if (c.valuedAs <= 11) {
      check.DrawValueLow(static_cast<int16_t>(c.valuedAs), draw, 'N');
    } else {
      // DrawValueHigh and OneCardValue take no total; they work from the distribution laid down
      // here, so this call has to come first.
      check.NextCardDist(static_cast<int16_t>(c.valuedAs), c.soft ? 1 : 0);
      check.DrawValueHigh(draw);
      const float gain = c.soft ? e.SoftDrawGain[c.valuedAs] : e.HardDrawGain[c.valuedAs];
      // The subtraction rounds, so this comparison needs a tolerance where the others do not.
      EXPECT_NEAR(e.EvDraw - e.EvStand, gain, 1e-6f) << c.name;
    }
    EXPECT_EQ(e.EvDraw, draw) << c.name;
    // Laid down again because a low total came through DrawValueLow, which writes the next-total
    // fields itself.
    check.NextCardDist(static_cast<int16_t>(c.valuedAs), c.soft ? 1 : 0);
    float one = 0;
    check.OneCardValue(one);
    EXPECT_EQ(e.EvDouble, 2 * one) << c.name;
  }
}

// Only a two-card pair has a split value; a drawn card ends it even when the first two
// cards were a pair.
TEST(EvaluateHand, SplitOnlyForATwoCardPair) {
  struct Case {
    int first, second, hitCard;
    bool split;
  };
  const Case cases[] = {
      {8, 8, 0, true}, {8, 8, 3, false}, {8, 9, 0, false}, {1, 1, 0, true}, {1, 1, 2, false},
  };
  for (const Case& c : cases) {
    Engine e = TwoCardHand(6, c.first, c.second);
    // Only HitCard changes; the total and the shoe stay those of the two-card hand, so the two 8,8
    // rows differ by this field alone.
    e.HitCard = static_cast<int16_t>(c.hitCard);
    ASSERT_TRUE(e.EvaluateHand());
    if (c.split) {
      EXPECT_GT(e.EvSplit, -2.0f) << c.first << "," << c.second << " hit " << c.hitCard;
    } else {
      EXPECT_EQ(e.EvSplit, -2.0f) << c.first << "," << c.second << " hit " << c.hitCard;
    }
  }
}

// The composition is never changed, whatever the hand; the rules and up-card neither.
TEST(EvaluateHand, LeavesTheCompositionAlone) {
  for (int decks : {1, 2, 8}) {
    for (int up = 1; up <= 10; ++up) {
      for (int pair = 1; pair <= 10; ++pair) {
        Engine e = TwoCardHand(up, pair, pair, decks);
        e.DoubleAnyCards = 'Y';
        e.SplitAcesRule = 2;
        const Composition before = e.GetComposition();
        ASSERT_TRUE(e.EvaluateHand());
        EXPECT_EQ(e.GetComposition(), before) << decks << " " << up << " " << pair;
        EXPECT_EQ(e.UpCard, up);
        // Only drawing and standing are bound to one bet; a double or a split can win or lose
        // more.
        for (float v : {e.EvDraw, e.EvStand}) {
          EXPECT_GE(v, -1.0f) << decks << " " << up << " " << pair;
          EXPECT_LE(v, 1.0f) << decks << " " << up << " " << pair;
        }
      }
    }
  }
}

// Inputs the engine cannot value give the defined result instead of reading out of range.
TEST(EvaluateHand, UnusableInputGivesTheDefinedResult) {
  struct Case {
    const char* name;
    // Captureless lambdas convert to this plain function pointer.
    void (*spoil)(Engine&);
  };
  const Case cases[] = {
      {"four cards left",
       [](Engine& e) {
         e.RankCount = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4};
         // Kept equal to the sum of the counts, so the row fails only for having fewer than five
         // cards.
         e.CardsLeft = 4;
       }},
      {"counts do not add up", [](Engine& e) { --e.CardsLeft; }},
      {"negative count",
       [](Engine& e) {
         e.RankCount[3] = -1;
         e.RankCount[4] += 1;
       }},
      {"no up-card", [](Engine& e) { e.UpCard = 0; }},
      {"up-card 11", [](Engine& e) { e.UpCard = 11; }},
      {"busted total", [](Engine& e) { e.PlayerTotal = 22; }},
      {"ace up, only tens unseen",
       [](Engine& e) {
         // Any hole card would give the dealer a natural, so no hand without one is left to value,
         // although six cards are otherwise enough.
         e.UpCard = 1;
         e.RankCount = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6};
         e.CardsLeft = 6;
       }},
      {"ten up, only aces unseen",
       [](Engine& e) {
         e.UpCard = 10;
         e.RankCount = {0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0};
         e.CardsLeft = 6;
       }},
      {"no total", [](Engine& e) { e.PlayerTotal = 0; }},
  };
  for (const Case& c : cases) {
    Engine e = TwoCardHand(6, 8, 8);
    ASSERT_TRUE(e.EvaluateHand());  // leaves non-zero outputs behind
    c.spoil(e);
    // Taken after the spoiling, since even an unusable composition must come back unchanged.
    const Composition before = e.GetComposition();
    EXPECT_FALSE(e.EvaluateHand()) << c.name;
    EXPECT_EQ(e.EvDraw, 0.0f) << c.name;
    EXPECT_EQ(e.EvStand, 0.0f) << c.name;
    EXPECT_EQ(e.EvDouble, 0.0f) << c.name;
    EXPECT_EQ(e.EvSplit, -2.0f) << c.name;
    EXPECT_EQ(e.DealerBust, 0.0f) << c.name;
    EXPECT_EQ(e.NextBustProb, 0.0f) << c.name;
    for (int t = 1; t <= 30; ++t) EXPECT_EQ(e.DealerProb[t], 0.0f) << c.name;
    EXPECT_EQ(e.GetComposition(), before) << c.name;
  }
}

TEST(Engine, CompositionUsable) {
  Engine e;
  EXPECT_FALSE(e.CompositionUsable());
  for (int decks = 1; decks <= 8; ++decks) {
    e.SetFullShoe(decks);
    EXPECT_TRUE(e.CompositionUsable());
    // Eight decks, for example, give 416 cards with 32 aces and 128 tens.
    EXPECT_EQ(e.CardsLeft, 52 * decks);
    EXPECT_EQ(e.RankCount[1], 4 * decks);
    EXPECT_EQ(e.RankCount[10], 16 * decks);
  }
  e.RankCount = {0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0};
  e.CardsLeft = 5;
  EXPECT_TRUE(e.CompositionUsable());  // five cards are enough
  // If slot 0 were counted, the sum would be 14 against 5 cards left and the check would fail.
  e.RankCount[0] = 9;                  // slot 0 is not a rank
  EXPECT_TRUE(e.CompositionUsable());
}

TEST(Engine, SetRulesCopiesWhatTheEngineReads) {
  Rules r;
  r.HitSoft17 = 'Y';
  // The two numbers differ, and so do the two doubling flags below, so a mix-up within either pair
  // would show.
  r.DoubleMinTotal = 10;
  r.DoubleAnyCards = 'Y';
  r.DoubleAfterSplit = 'N';
  r.SplitAcesRule = 2;
  Engine e;
  e.SetRules(r);
  EXPECT_EQ(e.HitSoft17, 'Y');
  EXPECT_EQ(e.DoubleMinTotal, 10);
  EXPECT_EQ(e.DoubleAnyCards, 'Y');
  EXPECT_EQ(e.DoubleAfterSplit, 'N');
  EXPECT_EQ(e.SplitAcesRule, 2);
}

}  // namespace
}  // namespace bj
