// The player's edge: the value of one deal under each peek and surrender case, the weights of
// the deal, and the rules moving the edge the way players know.
#include <gtest/gtest.h>

#include "engine/PlayerEdge.h"

namespace bj {
namespace {

TEST(PlayerEdge, DealValueUnderPeekAndSurrender) {
  struct Case {
    const char* name;
    double best, p;
    bool peeks, surrender;
    double want;
  };
  const Case cases[] = {
      {"no natural possible", 0.25, 0, false, false, 0.25},
      {"peek, play on", 0.2, 0.3, true, false, -0.3 + 0.7 * 0.2},
      {"peek, surrender beats the best", -0.8, 0.3, true, true, -0.3 + 0.7 * -0.5},
      {"peek, surrender offered but worse", -0.4, 0.3, true, true, -0.3 + 0.7 * -0.4},
      // Without the peek, surrender is weighed against playing on, natural included.
      {"no peek, play on beats surrender", -0.2, 0.3, false, true, -0.3 + 0.7 * -0.2},
      {"no peek, surrender", -0.4, 0.3, false, true, -0.5},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(DealValue(c.best, c.p, c.peeks, c.surrender), c.want, 1e-12) << c.name;
  }
}

Rules SixDecks() {
  Rules r;
  SetRuleVariables(r, kGroupDecks, 5);
  return r;
}

TEST(PlayerEdge, UpCardsWeighAsInTheShoeAndAddUpToTheEdge) {
  Engine e;
  const PlayerEdge edge = ComputePlayerEdge(e, SixDecks());
  double total = 0, sum = 0;
  for (int up = 1; up <= 10; ++up) {
    total += edge.UpCardProb[up];
    sum += edge.UpCardProb[up] * edge.UpCardReturn[up];
  }
  EXPECT_NEAR(total, 1.0, 1e-12);
  // Dealt from a full shoe, the up-card is any card: by symmetry its chances are the shoe's.
  EXPECT_NEAR(edge.UpCardProb[10], 4.0 / 13, 1e-12);
  EXPECT_NEAR(edge.UpCardProb[6], 1.0 / 13, 1e-12);
  EXPECT_NEAR(sum, edge.edge, 1e-12);
  // A dealer showing a 6 is the player's best friend, an ace his worst enemy.
  EXPECT_GT(edge.UpCardReturn[6], 0);
  EXPECT_LT(edge.UpCardReturn[1], edge.UpCardReturn[10]);
}

TEST(PlayerEdge, RulesMoveTheEdgeAsPlayersKnow) {
  Engine e;
  const Rules base = SixDecks();
  const double edge = ComputePlayerEdge(e, base).edge;
  // Six decks, S17, DAS, peek: about -0.4 %.
  EXPECT_GT(edge, -0.0065);
  EXPECT_LT(edge, -0.0025);

  Rules h17 = base;
  SetRuleVariables(h17, kGroupStand, 1);
  EXPECT_LT(ComputePlayerEdge(e, h17).edge, edge - 0.001);

  // A natural paid 1:1 gives up half a unit on each of about 4.5 % of the rounds.
  Rules evenMoney = base;
  SetRuleVariables(evenMoney, kGroupBlackjackPays, 1);
  EXPECT_NEAR(ComputePlayerEdge(e, evenMoney).edge - edge, -0.023, 0.001);

  Rules surrender = base;
  SetRuleVariables(surrender, kGroupSurrender, 1);
  EXPECT_GT(ComputePlayerEdge(e, surrender).edge, edge);

  Rules noDas = base;
  SetRuleVariables(noDas, kGroupDoubleAfterSplit, 1);
  EXPECT_LT(ComputePlayerEdge(e, noDas).edge, edge);

  Rules oneDeck = base;
  SetRuleVariables(oneDeck, kGroupDecks, 0);
  EXPECT_GT(ComputePlayerEdge(e, oneDeck).edge, edge);
}

}  // namespace
}  // namespace bj
