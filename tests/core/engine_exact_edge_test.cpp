// The exact edge against published exact figures for rule sets without resplitting, and its
// consistency with the classic edge and with itself.
#include <gtest/gtest.h>

#include <cmath>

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
  // Under the sanitizers the single deck alone checks the whole edge.
  if (kSanitized && c.rules.NumDecks > 1) GTEST_SKIP() << "a full multi-deck edge";
  const PlayerEdge edge = ComputeExactEdge(c.rules);
  EXPECT_NEAR(100 * edge.edge, c.edgePercent, 0.0005);
  double prob = 0;
  double sum = 0;
  for (int up = 1; up <= 10; ++up) {
    prob += edge.UpCardProb[up];
    sum += edge.UpCardProb[up] * edge.UpCardReturn[up];
  }
  EXPECT_NEAR(prob, 1.0, 1e-12);
  EXPECT_NEAR(sum, edge.edge, 1e-12);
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

TEST(ExactEdge, SameFigureWhateverTheThreads) {
  if (kSanitized) GTEST_SKIP() << "two full edges";
  const Rules rules = Table(1, 'Y', 'Y');
  const PlayerEdge one = ComputeExactEdge(rules, 1);
  const PlayerEdge two = ComputeExactEdge(rules, 2);
  EXPECT_EQ(one.edge, two.edge);
  EXPECT_EQ(one.UpCardReturn, two.UpCardReturn);
}

TEST(ExactEdge, SplitHandsSeeingTheirPartnerDoNoWorse) {
  // Knowing the partner's card can only help a split hand's decisions; without a drawing
  // decision (split aces, one card) it changes nothing.
  ExactSolver own;
  ExactSolver seen;
  seen.SetSplitDecisions(SplitDecisions::AllCardsSeen);
  Rules rules;
  rules.DoubleAnyCards = 'Y';
  for (int up : {1, 6, 10}) {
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
