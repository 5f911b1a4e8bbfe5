#include <gtest/gtest.h>

#include "engine_test_support.h"

namespace bj {
namespace {

using test::EngineLess;
using test::Three;
using test::TwoCardHand;

// The tables DrawValueLow reads, set by hand so that each test sees which slot is used.
Engine WithTables(Engine e, float hardLow, float hardHigh, float softHigh) {
  for (int t = 1; t <= 21; ++t) {
    e.HardBest[t] = t <= 11 ? hardLow : hardHigh;
    e.SoftBest[t] = t >= 12 ? softHigh : 0.0f;
  }
  return e;
}

TEST(DrawValueLow, FromElevenEveryCardReachesTheTables) {
  Engine e = TwoCardHand(6, 5, 6);
  e.DealerOutcomes();
  e.BuildHardTable();
  e.BuildSoftTable();
  float value = 0;
  e.DrawValueLow(11, value, 'N');
  float expected = 0;
  for (int r = 1; r <= 10; ++r) {
    // An ace on 11 is a hard 12.
    expected += (static_cast<float>(e.RankCount[r]) / e.CardsLeft) * e.HardBest[11 + r];
  }
  EXPECT_FLOAT_EQ(value, expected);
}

TEST(DrawValueLow, AceOnTenIsSoftTwentyOne) {
  Engine e = WithTables(EngineLess({}), 0, 0, 0);
  e.SoftBest[21] = 1.0f;
  float value = 0;
  e.DrawValueLow(10, value, 'N');
  EXPECT_FLOAT_EQ(value, 4.0f / 52.0f);
  EXPECT_TRUE(e.NextTotalSoft[21]);
}

// Doubling values of 1 below 12 and nothing at 12 or more: the value is the chance of
// doubling on the way. From a split 2, the first card makes 4..11 (a ten 12, an ace soft 13).
TEST(DrawValueLow, WhereDoublingIsAllowed) {
  struct Case {
    char afterSplit;
    char doubleAfterSplit;
    char doubleAnyCards;
    bool firstCardDoubles;
    bool laterCardsDouble;
  };
  const Case cases[] = {
      {'Y', 'Y', 'N', true, false}, {'Y', 'N', 'N', false, false}, {'Y', 'N', 'Y', false, true},
      {'Y', 'Y', 'Y', true, true},  {'N', 'Y', 'N', false, false}, {'N', 'N', 'Y', true, true},
  };
  for (const Case& c : cases) {
    Engine e = WithTables(EngineLess({}), 1.0f, 0.0f, 0.0f);
    e.DoubleAfterSplit = c.doubleAfterSplit;
    e.DoubleAnyCards = c.doubleAnyCards;
    float value = 0;
    e.DrawValueLow(2, value, c.afterSplit);
    const float firstDoubles = 32.0f / 52.0f;  // a two to a nine
    if (c.firstCardDoubles) {
      EXPECT_NEAR(value, firstDoubles, 1e-6f);
    } else if (c.laterCardsDouble) {
      // Only two-card totals of 11 or less double: about 21 in 169.
      EXPECT_GT(value, 0.1f);
      EXPECT_LT(value, 0.15f);
    } else {
      EXPECT_EQ(value, 0.0f);
    }
  }
}

// No doubling below the minimum total: HardBest there is 0.
TEST(DrawValueLow, NoDoubleWhereHardBestIsNotPositive) {
  Engine e = WithTables(EngineLess({}), 0.0f, 0.0f, 0.0f);
  e.DoubleAnyCards = 'Y';
  e.HardBest[11] = -0.5f;
  float value = 0;
  e.DrawValueLow(2, value, 'N');
  EXPECT_EQ(value, 0.0f);
}

// A split 2 and four more 2s leaves 10 after the fourth card: that path adds nothing.
TEST(DrawValueLow, FourthCardBelowTwelveAddsNothing) {
  Engine e = WithTables(Engine{}, 1.0f, 1.0f, 1.0f);
  e.RankCount = {0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0};
  e.CardsLeft = 6;
  e.DoubleAfterSplit = 'N';
  e.DoubleAnyCards = 'N';
  float value = 0;
  e.DrawValueLow(2, value, 'Y');
  EXPECT_EQ(value, 0.0f);
  // One ten among them: the paths that reach it reach 12 or more.
  e.RankCount = {0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 1};
  e.DrawValueLow(2, value, 'Y');
  // Paths with the ten among the first four cards: 1 - (5/6)(4/5)(3/4)(2/3) = 2/3.
  EXPECT_NEAR(value, 2.0f / 3.0f, 1e-6f);
  EXPECT_EQ(e.RankCount[2], 5);
  EXPECT_EQ(e.RankCount[10], 1);
}

// A count of 0 or less, or no cards at the depth, gives the probability 0; nothing is read
// outside the tables.
TEST(DrawValueLow, DegenerateCompositionsAreSafe) {
  Engine e = WithTables(Engine{}, 1.0f, 1.0f, 1.0f);
  e.RankCount = {0, 0, -2, 0, 0, 0, 0, 0, 0, 0, 3};
  e.CardsLeft = 1;
  float value = 5;
  e.DrawValueLow(2, value, 'N');
  EXPECT_GE(value, 0.0f);
  EXPECT_EQ(e.RankCount[2], -2);
  for (int bad : {0, 12, 21, -5}) {
    e.DrawValueLow(static_cast<int16_t>(bad), value, 'N');
    EXPECT_EQ(value, 0.0f) << bad;
  }
}

struct SplitCase {
  int up;
  int pair;
  char doubleAfterSplit;
  const char* split;
};

// One deck less the up-card and the pair, default rules otherwise.
TEST(SplitValue, PublishedFigures) {
  const SplitCase cases[] = {
      {6, 8, 'Y', ".330"},
      {5, 4, 'Y', ".226"},
      {5, 4, 'N', ".096"},
  };
  for (const SplitCase& c : cases) {
    Engine e = TwoCardHand(c.up, c.pair, c.pair);
    e.DoubleAfterSplit = c.doubleAfterSplit;
    const Composition before = e.GetComposition();
    ASSERT_TRUE(e.EvaluateHand());
    EXPECT_EQ(Three(e.EvSplit), c.split) << c.pair << " vs " << c.up;
    EXPECT_EQ(e.GetComposition(), before);
  }
}

// Split aces: one card each is 2 x (one card to a hard 11); any number of hits draws on.
TEST(SplitValue, AcesFollowTheSplitAcesRule) {
  Engine e = TwoCardHand(6, 1, 1);
  e.SplitAcesRule = 1;
  ASSERT_TRUE(e.EvaluateHand());
  const float oneCard = e.EvSplit;
  Engine check = e;
  check.NextCardDist(11, 0);
  float x = 0;
  check.OneCardValue(x);
  EXPECT_EQ(oneCard, 2 * x);
  EXPECT_FLOAT_EQ(check.NextTotalProb[12], 2.0f / 49.0f);  // a second ace: hard 12

  e.SplitAcesRule = 2;
  e.SoftAces = 2;
  ASSERT_TRUE(e.EvaluateHand());
  check = e;
  check.DrawValueLow(11, x, 'Y');
  EXPECT_EQ(e.EvSplit, 2 * x);
  EXPECT_GE(e.EvSplit, oneCard);
}

}  // namespace
}  // namespace bj
