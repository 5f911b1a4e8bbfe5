// The exact dealer outcomes: complete distributions, the classic enumeration where it is exact,
// and small shoes worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/ExactDealer.h"
#include "engine/HandValue.h"
#include "engine_test_support.h"

namespace bj {
namespace {

using test::Counts;

TEST(ExactDealer, OutcomesAddUpToOne) {
  const std::vector<Composition> shoes = {FullShoeLess(1, {}), FullShoeLess(2, {5, 5, 6}),
                                          FullShoeLess(8, {}),
                                          FullShoeLess(1, {10, 10, 10, 10, 10, 10, 10, 10, 1, 1}),
                                          FullShoeLess(1, {2, 3, 4, 5, 6, 2, 3})};
  for (const Composition& shoe : shoes) {
    for (char h17 : {'N', 'Y'}) {
      for (int up = 1; up <= 10; ++up) {
        const ExactDealerOutcome all = ExactDealerProbs(shoe, up, h17, false);
        const ExactDealerOutcome given = ExactDealerProbs(shoe, up, h17, true);
        EXPECT_NEAR(all.Sum(), 1.0, 1e-12) << up << h17 << shoe.CardsLeft;
        EXPECT_NEAR(given.Sum(), 1.0, 1e-12) << up << h17 << shoe.CardsLeft;
        EXPECT_EQ(given.Natural, 0.0);
        EXPECT_NEAR(all.Natural, NaturalChance(shoe, up), 1e-15) << up;
        // Conditioning scales every other outcome alike.
        EXPECT_NEAR(given.Bust * (1 - all.Natural), all.Bust, 1e-12) << up;
      }
    }
  }
}

// The smallest total the up-card and five more cards can make: at 17 or more the classic
// enumeration's six cards always suffice and it is exact up to its single precision.
bool SixCardsSuffice(const Composition& c, int up) {
  std::vector<int> ranks;
  for (int r = 1; r <= 10; ++r) {
    for (int i = 0; i < c.RankCount[static_cast<std::size_t>(r)]; ++i) ranks.push_back(r);
  }
  std::sort(ranks.begin(), ranks.end());
  int total = up;
  for (std::size_t i = 0; i < 5 && i < ranks.size(); ++i) total += ranks[i];
  return total >= 17;
}

TEST(ExactDealer, AgreesWithClassicWhereSixCardsSuffice) {
  const std::vector<Composition> shoes = {
      Counts({{4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}, {9, 4}, {10, 16}}),
      Counts({{4, 8}, {5, 8}, {6, 8}, {7, 8}, {8, 8}, {9, 8}, {10, 32}}),
      Counts({{1, 1}, {4, 3}, {5, 4}, {6, 2}, {7, 4}, {8, 1}, {10, 12}}),
      Counts({{3, 1}, {5, 6}, {6, 6}, {9, 3}, {10, 20}}),
  };
  for (const Composition& shoe : shoes) {
    for (char h17 : {'N', 'Y'}) {
      for (int up = 1; up <= 10; ++up) {
        if (!SixCardsSuffice(shoe, up) || UnseenUnvalued(shoe, up) != Unvalued::None) continue;
        Engine e;
        Rules rules;
        rules.HitSoft17 = h17;
        e.SetRules(rules);
        e.SetComposition(shoe);
        e.UpCard = static_cast<int16_t>(up);
        e.DealerOutcomes();
        const ExactDealerOutcome exact = ExactDealerProbs(shoe, up, h17, true);
        for (int t = 17; t <= 21; ++t) {
          EXPECT_NEAR(exact.Total[static_cast<std::size_t>(t - 17)], e.DealerProb[t], 2e-6)
              << up << h17 << t;
        }
        EXPECT_NEAR(exact.Bust, e.DealerBust, 2e-6) << up << h17;
      }
    }
  }
}

struct SmallShoe {
  const char* name;
  Composition unseen;
  int up;
  char h17;
  bool conditioned;
  std::array<double, 7> expected;  // 17..21, bust, natural
};

class ExactDealerSmall : public testing::TestWithParam<SmallShoe> {};

TEST_P(ExactDealerSmall, WorkedByHand) {
  const SmallShoe& c = GetParam();
  const ExactDealerOutcome out = ExactDealerProbs(c.unseen, c.up, c.h17, c.conditioned);
  for (std::size_t t = 0; t < 5; ++t) EXPECT_NEAR(out.Total[t], c.expected[t], 1e-12) << 17 + t;
  EXPECT_NEAR(out.Bust, c.expected[5], 1e-12);
  EXPECT_NEAR(out.Natural, c.expected[6], 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExactDealerSmall,
    testing::Values(
        // Six: a ten then 16 draws from the three left; a five (11) or a six (12) likewise.
        SmallShoe{"SixDrawsFromWhatIsLeft",
                  Counts({{5, 1}, {6, 1}, {10, 2}}),
                  6,
                  'N',
                  true,
                  {1.0 / 6, 0, 0, 0, 1.0 / 3, 0.5, 0}},
        // Eight twos under a two: nine cards make 18, three more than the classic six.
        SmallShoe{"NineCardHand", Counts({{2, 8}}), 2, 'N', true, {0, 1, 0, 0, 0, 0, 0}},
        // Seven aces make a soft 17: it stands, or under the soft-17 rule draws an eighth.
        SmallShoe{"SoftSeventeenStands", Counts({{1, 10}}), 1, 'N', true, {1, 0, 0, 0, 0, 0, 0}},
        SmallShoe{"SoftSeventeenHits", Counts({{1, 10}}), 1, 'Y', true, {0, 1, 0, 0, 0, 0, 0}},
        // Too few twos to reach 17: the paths end without an outcome.
        SmallShoe{"CardsRunOut", Counts({{2, 6}}), 2, 'N', true, {0, 0, 0, 0, 0, 0, 0}},
        // A ten under an ace is a natural: left out, or its own outcome.
        SmallShoe{"NaturalLeftOut", Counts({{9, 1}, {10, 1}}), 1, 'N', true, {0, 0, 0, 1, 0, 0, 0}},
        SmallShoe{
            "NaturalKept", Counts({{9, 1}, {10, 1}}), 1, 'N', false, {0, 0, 0, 0.5, 0, 0, 0.5}},
        SmallShoe{
            "AceUnderTen", Counts({{1, 1}, {10, 3}}), 10, 'N', false, {0, 0, 0, 0.75, 0, 0, 0.25}}),
    [](const testing::TestParamInfo<SmallShoe>& p) { return std::string(p.param.name); });

TEST(ExactDealer, SmallCardsOutMakeTheDealerBustMore) {
  // Tens left in the shoe bust a drawing dealer; fives and sixes rescue a stiff.
  for (int up = 2; up <= 6; ++up) {
    const double full = ExactDealerProbs(FullShoeLess(1, {up}), up, 'N', true).Bust;
    const double lessFive = ExactDealerProbs(FullShoeLess(1, {up, 5}), up, 'N', true).Bust;
    const double lessTen = ExactDealerProbs(FullShoeLess(1, {up, 10}), up, 'N', true).Bust;
    EXPECT_GT(lessFive, full) << up;
    EXPECT_LT(lessTen, full) << up;
  }
}

TEST(ExactDealer, LanesGiveTheSameBitsAsOneAtATime) {
  // Full and depleted shoes, an exhausted rank, too few cards, and lanes left unused.
  const std::vector<Composition> shoes = {FullShoeLess(8, {}),
                                          FullShoeLess(1, {5, 5, 5, 5}),
                                          Counts({{2, 6}}),
                                          Counts({{2, 8}}),
                                          Counts({{1, 10}}),
                                          Counts({{5, 1}, {6, 1}, {10, 2}}),
                                          FullShoeLess(2, {10, 10, 1}),
                                          FullShoeLess(1, {2, 3, 4, 5, 6, 2, 3, 4, 1, 1, 1}),
                                          Counts({{9, 1}, {10, 1}})};
  for (char h17 : {'N', 'Y'}) {
    for (int up = 1; up <= 10; ++up) {
      const DealerHands& hands = DealerHands::For(up, h17 == 'Y');
      std::vector<double> scratch(
          static_cast<std::size_t>(DealerHands::MaxScratch() * DealerHands::kLanes));
      for (std::size_t first = 0; first < shoes.size(); first += DealerHands::kLanes) {
        const std::size_t n =
            std::min(shoes.size() - first, static_cast<std::size_t>(DealerHands::kLanes));
        std::vector<const RankCounts*> counts;
        std::vector<int> left;
        std::vector<ExactDealerOutcome> lanes(n);
        std::vector<ExactDealerOutcome*> out;
        for (std::size_t i = 0; i < n; ++i) {
          counts.push_back(&shoes[first + i].RankCount);
          left.push_back(shoes[first + i].CardsLeft);
          out.push_back(&lanes[i]);
        }
        hands.WalkLanes(counts, left, out, scratch);
        for (std::size_t i = 0; i < n; ++i) {
          ExactDealerOutcome one;
          hands.Walk(shoes[first + i].RankCount, shoes[first + i].CardsLeft, one, scratch);
          EXPECT_EQ(one.Total, lanes[i].Total) << up << h17 << first + i;
          EXPECT_EQ(one.Bust, lanes[i].Bust) << up << h17 << first + i;
          EXPECT_EQ(one.Natural, lanes[i].Natural) << up << h17 << first + i;
        }
      }
    }
  }
}

TEST(ExactDealer, UnusableInputGivesZeros) {
  EXPECT_EQ(ExactDealerProbs(FullShoeLess(1, {}), 0, 'N', true).Sum(), 0.0);
  EXPECT_EQ(ExactDealerProbs(FullShoeLess(1, {}), 11, 'N', true).Sum(), 0.0);
  EXPECT_EQ(ExactDealerProbs(Composition{}, 5, 'N', true).Sum(), 0.0);
  EXPECT_EQ(ExactDealerProbs(Counts({{10, 3}}), 1, 'N', true).Sum(), 0.0);
}

}  // namespace
}  // namespace bj
