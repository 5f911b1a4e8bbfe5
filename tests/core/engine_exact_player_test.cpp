// The exact option values: small shoes worked out by hand or by dealing every order of the
// cards, bounds over all deals, and the classic values where the classic method is close.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/ExactPlayer.h"
#include "engine/HandValue.h"
#include "engine_test_support.h"

namespace bj {
namespace {

using test::Counts;

ExactHand Hand(std::initializer_list<int> ranks, bool afterSplit = false) {
  ExactHand h;
  for (int r : ranks) ++h.cards[static_cast<std::size_t>(r)];
  h.afterSplit = afterSplit;
  return h;
}

// A six up, two tens, a five and a six unseen: the dealer draws from what the player leaves.
const Composition kTiny = Counts({{5, 1}, {6, 1}, {10, 2}});

TEST(ExactPlayer, HardSixteenAgainstSixWorkedByHand) {
  ExactSolver solver;
  const ExactValues v = solver.Value(Rules{}, kTiny, 6, Hand({10, 6}), true);
  ASSERT_TRUE(v.valued);
  // Standing wins exactly when the dealer busts: half the time.
  EXPECT_NEAR(v.Stand, 0.0, 1e-12);
  // Only the five helps (21), and it leaves the dealer two tens and a six: a sure bust.
  EXPECT_NEAR(v.Draw, 0.25 - 0.75, 1e-12);
  EXPECT_NEAR(v.Double, -1.0, 1e-12);
  EXPECT_EQ(v.Split, -2.0);
}

TEST(ExactPlayer, SplitAcesOneCardWorkedByHand) {
  // Each ace takes one card: a ten (21: +2/3), a five (soft 16, the dealer must bust: +1) or a
  // six (17: -1/3), the dealer drawing from the other three cards.
  ExactSolver solver;
  const ExactValues v = solver.Value(Rules{}, kTiny, 6, Hand({1, 1}), true);
  ASSERT_TRUE(v.valued);
  EXPECT_NEAR(v.Split, 2 * (0.5 * 2 / 3 + 0.25 * 1 - 0.25 / 3), 1e-12);
}

// Every order of the cards, in the order the table deals them: the hole card (no natural), the
// first split hand's card, the second's, then the dealer's draws. The result of both hands of
// split aces taking one card each, given no dealer natural.
struct Dealt {
  Composition left;
  int up = 0;
  bool hitSoft17 = false;
};

double DealerPlays(Dealt& d, int total, int soft, int a, int b) {
  const bool draws = total < 17 || (total == 17 && soft > 0 && d.hitSoft17);
  if (!draws) {
    auto result = [total](int hand) { return hand > total ? 1.0 : (hand < total ? -1.0 : 0.0); };
    return result(a) + result(b);
  }
  double sum = 0.0;
  for (int r = 1; r <= 10; ++r) {
    const int c = d.left.RankCount[static_cast<std::size_t>(r)];
    if (c == 0) continue;
    const double p = static_cast<double>(c) / d.left.CardsLeft;
    --d.left.RankCount[static_cast<std::size_t>(r)];
    --d.left.CardsLeft;
    int t = total + (r == 1 ? 11 : r);
    int s = soft + (r == 1 ? 1 : 0);
    if (t > 21 && s > 0) {
      t -= 10;
      --s;
    }
    sum += p * (t > 21 ? 2.0 : DealerPlays(d, t, s, a, b));
    ++d.left.RankCount[static_cast<std::size_t>(r)];
    ++d.left.CardsLeft;
  }
  return sum;
}

int AceAnd(int r) { return r == 1 ? 12 : 11 + r; }

double SplitAcesByEveryOrder(Dealt d) {
  const int hole = d.up == 1 ? 10 : (d.up == 10 ? 1 : 0);
  const double noNatural =
      1.0 - (hole ? static_cast<double>(d.left.RankCount[static_cast<std::size_t>(hole)]) /
                        d.left.CardsLeft
                  : 0.0);
  double sum = 0.0;
  auto take = [&d](int r) {
    const double p =
        static_cast<double>(d.left.RankCount[static_cast<std::size_t>(r)]) / d.left.CardsLeft;
    --d.left.RankCount[static_cast<std::size_t>(r)];
    --d.left.CardsLeft;
    return p;
  };
  auto put = [&d](int r) {
    ++d.left.RankCount[static_cast<std::size_t>(r)];
    ++d.left.CardsLeft;
  };
  for (int h = 1; h <= 10; ++h) {
    if (h == hole || d.left.RankCount[static_cast<std::size_t>(h)] == 0) continue;
    const double ph = take(h);
    for (int a = 1; a <= 10; ++a) {
      if (d.left.RankCount[static_cast<std::size_t>(a)] == 0) continue;
      const double pa = take(a);
      for (int b = 1; b <= 10; ++b) {
        if (d.left.RankCount[static_cast<std::size_t>(b)] == 0) continue;
        const double pb = take(b);
        int t = (d.up == 1 ? 11 : d.up) + (h == 1 ? 11 : h);
        int s = (d.up == 1) + (h == 1);
        if (t > 21) {
          t -= 10;
          --s;
        }
        sum += ph * pa * pb * DealerPlays(d, t, s, AceAnd(a), AceAnd(b));
        put(b);
      }
      put(a);
    }
    put(h);
  }
  return sum / noNatural;
}

TEST(ExactPlayer, SplitValueMatchesEveryOrderOfTheCards) {
  const Composition shoes[] = {
      Counts({{2, 1}, {5, 2}, {6, 1}, {7, 1}, {9, 1}, {10, 3}}),
      Counts({{1, 1}, {3, 2}, {4, 1}, {8, 1}, {10, 4}}),
  };
  for (const Composition& shoe : shoes) {
    for (int up : {1, 4, 10}) {
      for (char h17 : {'N', 'Y'}) {
        Rules rules;
        rules.HitSoft17 = h17;
        ExactSolver solver;
        const ExactValues v = solver.Value(rules, shoe, up, Hand({1, 1}), false);
        ASSERT_TRUE(v.valued);
        EXPECT_NEAR(v.Split, SplitAcesByEveryOrder({shoe, up, h17 == 'Y'}), 1e-12) << up << h17;
      }
    }
  }
}

// Three-quarters of a deck: every deal can still be dealt, and the sanitizers' build stays quick.
Composition ThreeQuarterDeckLess(std::initializer_list<int> ranks) {
  Composition c =
      Counts({{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 3}, {10, 12}});
  for (int r : ranks) {
    --c.RankCount[static_cast<std::size_t>(r)];
    --c.CardsLeft;
  }
  return c;
}

TEST(ExactPlayer, ValuesStayInTheirBoundsOverTheDeals) {
  Rules rules;
  rules.DoubleAnyCards = 'Y';
  rules.SplitAcesRule = 2;
  ExactSolver solver;
  ExactSolver single;
  ExactSolver plain;
  // The ace and the ten (naturals), the two (the dealer's longest hands), the six.
  const std::vector<int> ups =
      test::kSanitized ? std::vector<int>{1, 6} : std::vector<int>{1, 2, 6, 10};
  for (int up : ups) {
    solver.Begin(rules, up, ThreeQuarterDeckLess({up}));
    solver.Gather(true);
    for (int a = 1; a <= 10; ++a) {
      for (int b = a; b <= 10; ++b) solver.ValueDeal(a, b, true);
    }
    solver.Gather(false);
    for (int a = 1; a <= 10; ++a) {
      for (int b = a; b <= 10; ++b) {
        if (a == 1 && b == 10) continue;
        const ExactValues v = solver.ValueDeal(a, b, true);
        ASSERT_TRUE(v.valued) << up << a << b;
        EXPECT_GE(v.Stand, -1.0);
        EXPECT_LE(v.Stand, 1.0);
        EXPECT_GE(v.Draw, -1.0);
        EXPECT_LE(v.Draw, 1.0);
        EXPECT_GE(v.Double, -2.0);
        EXPECT_LE(v.Double, 2.0);
        EXPECT_EQ(v.Split == -2.0, a != b) << up << a << b;
        EXPECT_LE(v.Split, 2.0);
        // Gathering the dealer's compositions first changes no bit, and a deal valued among
        // others is the deal valued on its own: for the pairs and the tens of one up-card, as
        // each of these evaluations starts its memos afresh.
        if (up != 6 || (a != b && b != 10)) continue;
        plain.Begin(rules, up, ThreeQuarterDeckLess({up}));
        const ExactValues direct = plain.ValueDeal(a, b, true);
        EXPECT_EQ(direct.Stand, v.Stand);
        EXPECT_EQ(direct.Draw, v.Draw);
        EXPECT_EQ(direct.Double, v.Double);
        EXPECT_EQ(direct.Split, v.Split);
        const ExactValues alone =
            single.Value(rules, ThreeQuarterDeckLess({up, a, b}), up, Hand({a, b}), true);
        EXPECT_NEAR(alone.Stand, v.Stand, 1e-12);
        EXPECT_NEAR(alone.Draw, v.Draw, 1e-12);
        EXPECT_NEAR(alone.Split, v.Split, 1e-12);
      }
    }
  }
}

TEST(ExactPlayer, GatheringEveryHandLeavesNoCompositionForLater) {
  // Every composition the deals need is walked beforehand: valuing them walks no more.
  Rules splitAcesDraw;
  splitAcesDraw.HitSoft17 = 'Y';
  splitAcesDraw.DoubleAfterSplit = 'N';
  splitAcesDraw.DoubleAnyCards = 'Y';
  splitAcesDraw.SplitAcesRule = 2;
  const std::vector<int> ups = test::kSanitized ? std::vector<int>{6} : std::vector<int>{1, 6};
  ExactSolver solver;
  for (const Rules& rules : {Rules{}, splitAcesDraw}) {
    for (SplitDecisions decisions : {SplitDecisions::OwnCards, SplitDecisions::AllCardsSeen}) {
      for (int up : ups) {
        solver.SetSplitDecisions(decisions);
        solver.Begin(rules, up, ThreeQuarterDeckLess({up}));
        solver.GatherEveryHand();
        for (int a = 1; a <= 10; ++a) {
          for (int b = a; b <= 10; ++b) solver.ValueDeal(a, b, true);
        }
        EXPECT_EQ(solver.LateWalks(), 0u) << up << rules.SplitAcesRule;
      }
      // One hand valued on its own gathers what it needs in the same way.
      for (int p : {1, 8}) {
        solver.Value(rules, ThreeQuarterDeckLess({6, p, p}), 6, Hand({p, p}), true);
        EXPECT_EQ(solver.LateWalks(), 0u) << p << rules.SplitAcesRule;
      }
      solver.Value(rules, ThreeQuarterDeckLess({6, 2, 3, 4}), 6, Hand({2, 3, 4}), true);
      EXPECT_EQ(solver.LateWalks(), 0u) << rules.SplitAcesRule;
    }
  }
}

TEST(ExactPlayer, DrawingToHardTwentyOneLoses) {
  ExactSolver solver;
  const ExactValues v =
      solver.Value(Rules{}, FullShoeLess(1, {10, 5, 6, 9}), 10, Hand({10, 5, 6}), false);
  ASSERT_TRUE(v.valued);
  EXPECT_NEAR(v.Draw, -1.0, 1e-12);
  EXPECT_EQ(v.Double, -2.0);
}

TEST(ExactPlayer, CloseToClassicStandingFromEightDecks) {
  // Against eight decks the classic dealer's six cards miss little (most under a two, where the
  // dealer's longer hands are least rare): standing agrees closely.
  ExactSolver solver;
  Engine engine;
  for (int up : {1, 2, 6, 10}) {
    for (auto [a, b] : {std::pair{10, 6}, {9, 9}, {10, 2}}) {
      const Composition unseen = FullShoeLess(8, {up, a, b});
      const ExactValues exact = solver.Value(Rules{}, unseen, up, Hand({a, b}), true);
      HandInputs hand;
      hand.UpCard = static_cast<int16_t>(up);
      hand.FirstCard = static_cast<int16_t>(a);
      hand.SecondCard = static_cast<int16_t>(b);
      hand.PlayerTotal = static_cast<int16_t>(a + b);
      const HandValue classic = ValueHand(engine, Rules{}, unseen, hand, true);
      EXPECT_NEAR(exact.Stand, classic.Stand, 2e-3) << up << " " << a << "," << b;
      EXPECT_NEAR(exact.Double, classic.Double, 1e-2) << up << " " << a << "," << b;
    }
  }
}

TEST(ExactPlayer, UnusableInputIsNotValued) {
  ExactSolver solver;
  const Rules rules;
  EXPECT_FALSE(solver.Value(rules, kTiny, 0, Hand({10, 6}), true).valued);
  EXPECT_FALSE(solver.Value(rules, kTiny, 6, Hand({}), true).valued);
  EXPECT_FALSE(solver.Value(rules, kTiny, 6, Hand({10, 10, 5}), true).valued);
  EXPECT_FALSE(solver.Value(rules, Counts({{10, 3}}), 1, Hand({9, 8}), true).valued);
  Composition bad = kTiny;
  bad.CardsLeft = 5;
  EXPECT_FALSE(solver.Value(rules, bad, 6, Hand({10, 6}), true).valued);
}

}  // namespace
}  // namespace bj
