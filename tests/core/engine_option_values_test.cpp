#include <gtest/gtest.h>

#include "engine_test_support.h"

namespace bj {
namespace {

using test::EngineLess;
using test::Three;

// The engine after the three passes for one up-card, as EvaluateHand runs them.
Engine Passes(Engine e, int upCard) {
  e.UpCard = static_cast<int16_t>(upCard);
  e.DealerOutcomes();
  e.BuildHardTable();
  e.BuildSoftTable();
  return e;
}

TEST(OptionValues, HardSixteenAgainstTen) {
  Engine e = Passes(EngineLess({10, 10, 6}), 10);
  e.StandValue(16);
  EXPECT_EQ(Three(e.EvStand), "-.543");
  e.NextCardDist(16, 0);
  float draw = 0;
  e.DrawValueHigh(draw);
  EXPECT_EQ(Three(draw), "-.505");
}

TEST(StandValue, MatchesTheClosedForm) {
  for (int up : {1, 6, 10}) {
    Engine e = Passes(EngineLess({up}), up);
    const auto& d = e.DealerProb;
    e.StandValue(16);
    const float low = e.EvStand;
    EXPECT_NEAR(low, e.DealerBust - (d[17] + d[18] + d[19] + d[20] + d[21]), 1e-6f);
    // Every total up to 16 stands alike, to the last bit.
    for (int t = 4; t <= 16; ++t) {
      e.StandValue(static_cast<int16_t>(t));
      EXPECT_EQ(e.EvStand, low) << t;
    }
    e.StandValue(17);  // pushes on 17, wins only on a bust
    EXPECT_NEAR(e.EvStand, e.DealerBust - (d[18] + d[19] + d[20] + d[21]), 1e-6f);
    e.StandValue(19);
    EXPECT_NEAR(e.EvStand, e.DealerBust + d[17] + d[18] - (d[20] + d[21]), 1e-6f);
    e.StandValue(21);  // nothing beats 21
    EXPECT_NEAR(e.EvStand, e.DealerBust + d[17] + d[18] + d[19] + d[20], 1e-6f);
    for (int t = 1; t <= 21; ++t) EXPECT_EQ(e.StandMass[t], 0.0f) << t;
  }
}

// Totals no hand can stand on, and compositions with nothing to draw, read nothing out of
// range and divide by nothing.
TEST(OptionValues, DegenerateInputsAreSafe) {
  Engine e = Passes(EngineLess({6}), 6);
  e.StandValue(16);
  const float low = e.EvStand;
  e.StandValue(0);
  EXPECT_EQ(e.EvStand, low);
  e.StandValue(22);
  EXPECT_EQ(e.EvStand, -1.0f);  // a busted hand has lost

  e.CardsLeft = 0;
  e.RankCount[3] = -1;
  e.NextCardDist(12, 0);
  for (int t = 1; t <= 31; ++t) EXPECT_EQ(e.NextTotalProb[t], 0.0f) << t;
  EXPECT_EQ(e.NextBustProb, 0.0f);
  e.NextCardDist(-40, 0);
  e.NextCardDist(40, 1);
  EXPECT_EQ(e.NextBustProb, 0.0f);
}

struct NextCase {
  int total;
  int soft;
  // Total and softness reached by each rank 1..10 (index 0 unused).
  std::array<int, 11> reached;
  std::array<bool, 11> soft_reached;
};

TEST(NextCardDist, TotalsReachedByEachRank) {
  const NextCase cases[] = {
      // Two aces: soft 13 to soft 21 for ace to nine, a ten makes hard 12.
      {12, 1, {0, 13, 14, 15, 16, 17, 18, 19, 20, 21, 12}, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
      // Hard 10: an ace makes soft 21.
      {10, 0, {0, 21, 12, 13, 14, 15, 16, 17, 18, 19, 20}, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      // Hard 21: every card busts, an ace too (hard 22).
      {21, 0, {0, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}, {}},
      // Soft 17: low cards stay soft, a five or more turns it hard.
      {17, 1, {0, 18, 19, 20, 21, 12, 13, 14, 15, 16, 17}, {0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}},
  };
  const Engine base = EngineLess({9});
  for (const NextCase& c : cases) {
    Engine e = base;
    e.NextCardDist(static_cast<int16_t>(c.total), static_cast<int16_t>(c.soft));
    float sum = 0;
    for (int r = 1; r <= 10; ++r) {
      const int t = c.reached[r];
      EXPECT_FLOAT_EQ(e.NextTotalProb[t], static_cast<float>(e.RankCount[r]) / 51.0f)
          << c.total << " + " << r;
      EXPECT_EQ(e.NextTotalSoft[t], c.soft_reached[r]) << c.total << " + " << r;
      sum += e.NextTotalProb[t];
    }
    EXPECT_FLOAT_EQ(sum, 1.0f);
    float bust = 0;
    for (int t = 22; t <= 31; ++t) bust += e.NextTotalProb[t];
    EXPECT_EQ(e.NextBustProb, bust);
  }
  Engine e = base;
  e.NextCardDist(21, 0);
  EXPECT_FLOAT_EQ(e.NextBustProb, 1.0f);
}

// One card and standing is the mix of standing on each total reached, less the bust.
TEST(OneCardValue, IsTheMixOfStandValues) {
  for (int total : {9, 11, 13, 16}) {
    Engine e = Passes(EngineLess({6, 5, 4}), 6);
    e.NextCardDist(static_cast<int16_t>(total), 0);
    const auto dist = e.NextTotalProb;
    float one = 0;
    e.OneCardValue(one);
    double mix = -e.NextBustProb;
    for (int t = 1; t <= 21; ++t) {
      e.StandValue(static_cast<int16_t>(t));
      mix += dist[t] * e.EvStand;
    }
    EXPECT_NEAR(one, mix, 1e-5) << total;
  }
}

// Drawing plays on from each total where the tables say drawing gains, stands elsewhere,
// and clears the slots it played on from.
TEST(DrawValueHigh, PlaysOnWhereDrawingGains) {
  for (int up : {2, 7, 10}) {
    Engine e = Passes(EngineLess({up, 10, 2}), up);
    for (int soft : {0, 1}) {
      e.NextCardDist(12, static_cast<int16_t>(soft));
      const auto dist = e.NextTotalProb;
      const auto softAt = e.NextTotalSoft;
      float draw = 0;
      e.DrawValueHigh(draw);
      double expected = -e.NextBustProb;
      for (int t = 1; t <= 21; ++t) {
        const float gain = softAt[t] ? e.SoftDrawGain[t] : e.HardDrawGain[t];
        const bool playsOn = t >= 12 && t <= 20 && gain > 0;
        e.StandValue(static_cast<int16_t>(t));
        expected += dist[t] * (playsOn ? (softAt[t] ? e.SoftBest[t] : e.HardBest[t]) : e.EvStand);
        EXPECT_EQ(e.NextTotalProb[t], playsOn ? 0.0f : dist[t]) << up << " " << t;
      }
      EXPECT_NEAR(draw, expected, 1e-5) << up << " soft " << soft;
    }
  }
}

TEST(BuildHardTable, DoublingSlotsFollowTheMinimumTotal) {
  for (int minTotal : {7, 9, 10}) {
    Engine e = EngineLess({6});
    e.DoubleMinTotal = static_cast<int16_t>(minTotal);
    e = Passes(e, 6);
    for (int t = 1; t <= 11; ++t) {
      EXPECT_EQ(e.HardDrawGain[t], 0.0f) << t;
      if (t < minTotal) {
        EXPECT_EQ(e.HardBest[t], 0.0f) << minTotal << " " << t;
      } else {
        e.NextCardDist(static_cast<int16_t>(t), 0);
        float one = 0;
        e.OneCardValue(one);
        EXPECT_EQ(e.HardBest[t], 2 * one) << minTotal << " " << t;
      }
    }
    for (int t = 12; t <= 21; ++t) {
      e.StandValue(static_cast<int16_t>(t));
      const float s = e.EvStand;
      EXPECT_NEAR(e.HardBest[t], e.HardDrawGain[t] > 0 ? s + e.HardDrawGain[t] : s, 1e-6f) << t;
    }
    // Drawing to a hard 20 or 21 never pays.
    EXPECT_LT(e.HardDrawGain[21], 0.0f);
    EXPECT_LT(e.HardDrawGain[20], 0.0f);
  }
}

TEST(BuildSoftTable, DoublingOnlyWithAnyNumberOfCards) {
  Engine base = EngineLess({10, 1});
  base.DoubleAnyCards = 'N';
  const Engine noDouble = Passes(base, 10);
  base.DoubleAnyCards = 'Y';
  const Engine anyDouble = Passes(base, 10);
  bool someNegative = false;
  for (int t = 12; t <= 21; ++t) {
    // Without doubling SoftBest is the better of drawing and standing, even when both lose.
    Engine e = noDouble;
    e.StandValue(static_cast<int16_t>(t));
    const float s = e.EvStand;
    const float best = noDouble.SoftDrawGain[t] > 0 ? s + noDouble.SoftDrawGain[t] : s;
    EXPECT_NEAR(noDouble.SoftBest[t], best, 1e-6f) << t;
    someNegative = someNegative || noDouble.SoftBest[t] < 0;
    // Doubling can only add to the best value.
    EXPECT_GE(anyDouble.SoftBest[t], noDouble.SoftBest[t] - 1e-6f) << t;
  }
  EXPECT_TRUE(someNegative);  // against a ten, soft 17 and below lose either way
}

}  // namespace
}  // namespace bj
