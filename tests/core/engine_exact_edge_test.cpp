// The exact edge against published exact figures for rule sets without resplitting, and its
// consistency with the classic edge and with itself.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/ExactEdge.h"
#include "engine/ExactPlayer.h"
#include "engine/HandValue.h"
#include "engine/PlayerEdge.h"
#include "engine_test_support.h"

namespace bj {
namespace {

using test::kSanitized;

Rules Table(int decks, char hitSoft17, char doubleAfterSplit) {
  Rules r;
  r.NumDecks = static_cast<int16_t>(decks);
  r.HitSoft17 = hitSoft17;
  r.DoubleAfterSplit = doubleAfterSplit;
  return r;
}

struct Published {
  const char* name;
  Rules rules;
  double edgePercent;
};

class ExactEdgePublished : public testing::TestWithParam<Published> {};

TEST_P(ExactEdgePublished, MatchesToHalfAThousandthOfAPoint) {
  const Published& c = GetParam();
  // Under the sanitizers a small shoe checks the same code (SmallShoeWeighsEveryDeal).
  if (kSanitized) GTEST_SKIP() << "a full edge";
  EXPECT_NEAR(100 * ComputeExactEdge(c.rules).edge, c.edgePercent, 0.0005);
}

// Peek under aces and tens, 3 to 2, doubling on any two cards, split aces one card, one split.
INSTANTIATE_TEST_SUITE_P(NoResplit, ExactEdgePublished,
                         testing::Values(Published{"SixDecksS17Das", Table(6, 'N', 'Y'), -0.457},
                                         Published{"SixDecksH17Das", Table(6, 'Y', 'Y'), -0.669},
                                         Published{"OneDeckS17NoDas", Table(1, 'N', 'N'), +0.024}),
                         [](const testing::TestParamInfo<Published>& p) {
                           return std::string(p.param.name);
                         });

TEST(ExactEdge, WeighsDealsAsTheClassicEdgeAndStaysNearIt) {
  if (kSanitized) GTEST_SKIP() << "a full edge; the published single deck checks it there";
  // Late surrender and no peek: surrender is weighed before anyone knows of a natural.
  Rules rules = Table(2, 'Y', 'N');
  rules.LateSurrender = true;
  rules.PeekRule = 'N';
  const PlayerEdge exact = ComputeExactEdge(rules);
  Engine engine;
  const PlayerEdge classic = ComputePlayerEdge(engine, rules);
  for (int up = 1; up <= 10; ++up) {
    EXPECT_NEAR(exact.UpCardProb[up], classic.UpCardProb[up], 1e-15) << up;
  }
  // The classic method's approximations move the edge by some hundredths of a point.
  EXPECT_NEAR(exact.edge, classic.edge, 0.0004);
}

TEST(ExactEdge, SmallShoeWeighsEveryDealAlikeOnAnyThreads) {
  // A quarter of a deck: one of each rank and four tens; the pairs cannot be dealt.
  Composition shoe;
  for (int r = 1; r <= 10; ++r) shoe.RankCount[static_cast<std::size_t>(r)] = r == 10 ? 4 : 1;
  shoe.CardsLeft = 13;
  Rules rules = Table(1, 'Y', 'Y');
  rules.LateSurrender = true;
  const PlayerEdge one = ComputeExactEdge(rules, shoe, 1);
  const PlayerEdge two = ComputeExactEdge(rules, shoe, 2);
  EXPECT_EQ(one.edge, two.edge);
  EXPECT_EQ(one.UpCardReturn, two.UpCardReturn);
  double prob = 0;
  double sum = 0;
  for (int up = 1; up <= 10; ++up) {
    EXPECT_NEAR(one.UpCardProb[up], up == 10 ? 4.0 / 13 : 1.0 / 13, 1e-15) << up;
    prob += one.UpCardProb[up];
    sum += one.UpCardProb[up] * one.UpCardReturn[up];
  }
  EXPECT_NEAR(prob, 1.0, 1e-12);
  EXPECT_NEAR(sum, one.edge, 1e-12);
}

TEST(ExactEdge, RemovingACardMovesTheEdgeThePublishedWay) {
  if (kSanitized) GTEST_SKIP() << "three full edges";
  // From one deck: without a five the player gains most, without a ten or an ace he loses.
  const Rules rules = Table(1, 'N', 'Y');
  const double full = ComputeExactEdge(rules).edge;
  EXPECT_EQ(ComputeExactEdge(rules, FullShoeLess(1, {})).edge, full);
  EXPECT_GT(ComputeExactEdge(rules, FullShoeLess(1, {5})).edge, full + 0.005);
  EXPECT_LT(ComputeExactEdge(rules, FullShoeLess(1, {10})).edge, full - 0.003);
  EXPECT_LT(ComputeExactEdge(rules, FullShoeLess(1, {1})).edge, full - 0.004);
}

TEST(ExactEdge, SplitHandsSeeingTheirPartnerDoNoWorse) {
  // Knowing the partner's card can only help a split hand's decisions; without a drawing
  // decision (split aces, one card) it changes nothing.
  ExactSolver own;
  ExactSolver seen;
  seen.SetSplitDecisions(SplitDecisions::AllCardsSeen);
  Rules rules;
  rules.DoubleAnyCards = 'Y';
  const std::vector<int> ups = kSanitized ? std::vector<int>{6} : std::vector<int>{1, 6, 10};
  for (int up : ups) {
    own.Begin(rules, up, FullShoeLess(1, {up}));
    seen.Begin(rules, up, FullShoeLess(1, {up}));
    bool better = false;
    for (int p = 1; p <= 10; ++p) {
      const ExactValues a = own.ValueDeal(p, p, true);
      const ExactValues b = seen.ValueDeal(p, p, true);
      EXPECT_GE(b.Split, a.Split - 1e-12) << up << " " << p;
      if (p == 1) {
        EXPECT_NEAR(b.Split, a.Split, 1e-12) << up;
      }
      if (b.Split > a.Split + 1e-9) better = true;
      EXPECT_EQ(a.Stand, b.Stand);
    }
    EXPECT_TRUE(better) << up;
  }
}

}  // namespace
}  // namespace bj
