#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/HandValue.h"
#include "engine_test_support.h"

namespace bj {
namespace {

using test::EngineLess;
using test::Four;

struct DealerRow {
  int upCard;
  char hitSoft17;
  std::array<const char*, 6> expected;  // 17, 18, 19, 20, 21, bust
};

class DealerTable : public ::testing::TestWithParam<DealerRow> {};

// One full deck less the up-card, to four decimals.
TEST_P(DealerTable, MatchesPublishedFigures) {
  const DealerRow& row = GetParam();
  Engine e = EngineLess({row.upCard});
  e.HitSoft17 = row.hitSoft17;
  e.UpCard = static_cast<int16_t>(row.upCard);
  e.DealerOutcomes();
  for (int t = 17; t <= 21; ++t) EXPECT_EQ(Four(e.DealerProb[t]), row.expected[t - 17]) << t;
  EXPECT_EQ(Four(e.DealerBust), row.expected[5]);
}

INSTANTIATE_TEST_SUITE_P(
    OneDeck, DealerTable,
    ::testing::Values(DealerRow{1, 'N', {".1838", ".1909", ".1887", ".1917", ".0751", ".1696"}},
                      DealerRow{6, 'N', {".1669", ".1064", ".1072", ".1007", ".0979", ".4208"}},
                      DealerRow{10, 'N', {".1242", ".1225", ".1244", ".3569", ".0396", ".2325"}},
                      DealerRow{1, 'Y', {".0817", ".2053", ".2061", ".2094", ".0926", ".2041"}}),
    // Not "info": the macro's own function has a parameter of that name.
    [](const ::testing::TestParamInfo<DealerRow>& row) {
      return "Up" + std::to_string(row.param.upCard) + (row.param.hitSoft17 == 'Y' ? "H17" : "S17");
    });

float OutputSum(const Engine& e) {
  float sum = e.DealerBust;
  for (int t = 17; t <= 21; ++t) sum += e.DealerProb[t];
  return sum;
}

// Every up-card, both soft-17 rules, one and eight decks: the outputs sum to just under 1
// (six-card hands needing a seventh card are counted nowhere), never above, the slots past
// 21 stay 0 and the composition is left alone.
TEST(DealerOutcomes, DistributionIsConditionalAndNearlyComplete) {
  for (int decks : {1, 8}) {
    for (char h17 : {'N', 'Y'}) {
      for (int up = 1; up <= 10; ++up) {
        Engine e = EngineLess({up}, decks);
        e.HitSoft17 = h17;
        e.UpCard = static_cast<int16_t>(up);
        e.DealerProb.fill(7.0f);  // stale values must all be overwritten
        const Composition before = e.GetComposition();
        e.DealerOutcomes();
        const float sum = OutputSum(e);
        EXPECT_LE(sum, 1.0f + 1e-6f) << up;
        EXPECT_GT(sum, decks == 1 ? 0.999f : 0.99f) << up;
        for (int t = 22; t <= 30; ++t) EXPECT_EQ(e.DealerProb[t], 0.0f) << up << " " << t;
        EXPECT_EQ(e.GetComposition(), before);
      }
    }
  }
}

TEST(DealerOutcomes, PeekRuleDoesNotMatter) {
  for (char peek : {'Y', 'A', 'N'}) {
    Rules r;
    r.PeekRule = peek;
    Engine e = EngineLess({10});
    e.SetRules(r);
    e.UpCard = 10;
    e.DealerOutcomes();
    EXPECT_EQ(Four(e.DealerProb[21]), ".0396") << peek;
  }
}

// The hole card that would make a blackjack is excluded, with its share of the level-1
// denominator; later denominators are not reduced, so the same rank may still come later.
TEST(DealerOutcomes, BlackjackHoleCardIsExcluded) {
  // Ace up over a ten and a two: the hole card is the two (soft 13), then tens bust it.
  Engine ace;
  ace.UpCard = 1;
  ace.RankCount = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 4};
  ace.CardsLeft = 5;
  ace.DealerOutcomes();
  EXPECT_EQ(ace.DealerProb[21], 0.0f);
  EXPECT_FLOAT_EQ(ace.DealerBust, 1.0f);

  // Ten up over one ace and four fives: the hole card is a five (4/4); then the ace comes
  // with 1/4 (hard 16, then a five makes 21) and a five with 3/4 (20).
  Engine ten;
  ten.UpCard = 10;
  ten.RankCount = {0, 1, 0, 0, 0, 4, 0, 0, 0, 0, 0};
  ten.CardsLeft = 5;
  ten.DealerOutcomes();
  EXPECT_FLOAT_EQ(ten.DealerProb[21], 0.25f);
  EXPECT_FLOAT_EQ(ten.DealerProb[20], 0.75f);
  EXPECT_EQ(ten.DealerBust, 0.0f);
}

// A rank whose count is 1 never appears twice on one path: with one two and one three left
// among tens, a dealer 10 can only reach 15 by 10+2+3 and must draw on.
TEST(DealerOutcomes, SingleCardRankIsNotReused) {
  Engine e;
  e.UpCard = 10;
  e.RankCount = {0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 3};
  e.CardsLeft = 5;
  e.DealerOutcomes();
  // Hole 10 (3/5): 20. Hole 2 (1/5): then 3 (1/4) -> 15, then 10 (3/3) -> 25 bust; or 10 (3/4)
  // -> 22 bust. Hole 3 (1/5): 2 then 10 bust, or 10 bust.
  EXPECT_FLOAT_EQ(e.DealerBust, 0.4f);
  for (int t = 1; t <= 30; ++t) {
    EXPECT_EQ(e.DealerProb[t], t == 20 ? 0.6f : 0.0f) << t;
  }
}

// Ace up over three sixes and two tens: the hole card is a six, a soft 17.
TEST(DealerOutcomes, SoftSeventeenRule) {
  Engine e;
  e.UpCard = 1;
  e.RankCount = {0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 2};
  e.CardsLeft = 5;
  e.DealerOutcomes();
  EXPECT_FLOAT_EQ(e.DealerProb[17], 1.0f);

  // Hitting soft 17: a ten (2/4) makes a hard 17; a six (2/4) a hard 13, then a six (1/3)
  // makes 19 and a ten (2/3) busts.
  e.HitSoft17 = 'Y';
  e.DealerOutcomes();
  EXPECT_FLOAT_EQ(e.DealerProb[17], 0.5f);
  EXPECT_FLOAT_EQ(e.DealerProb[19], 1.0f / 6.0f);
  EXPECT_FLOAT_EQ(e.DealerBust, 1.0f / 3.0f);
}

// At the last level the dealer stands whatever the total: with only twos left a dealer 2
// takes a hole card and four draws, 2+2+2+2+2+2 = 12, recorded in slot 12 and in no output.
TEST(DealerOutcomes, SixCardHandsStopAtTheLastLevel) {
  Engine e;
  e.UpCard = 2;
  e.RankCount = {0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0};
  e.CardsLeft = 8;
  e.DealerOutcomes();
  EXPECT_FLOAT_EQ(e.DealerProb[12], 1.0f);
  EXPECT_EQ(OutputSum(e), 0.0f);
}

// An unusable composition or up-card leaves every output 0 and reads nothing out of range.
TEST(DealerOutcomes, UnusableInputGivesZeros) {
  struct Case {
    const char* name;
    int upCard;
    int cardsLeft;
    int tens;
  };
  const Case cases[] = {
      {"four cards left", 10, 4, 4}, {"counts do not add up", 10, 6, 5},
      {"negative count", 10, 6, -1}, {"up-card 0", 0, 6, 6},
      {"up-card 11", 11, 6, 6},
  };
  for (const Case& c : cases) {
    Engine e;
    e.UpCard = static_cast<int16_t>(c.upCard);
    e.RankCount[10] = static_cast<int16_t>(c.tens);
    if (c.tens < 0) e.RankCount[9] = static_cast<int16_t>(c.cardsLeft - c.tens);
    e.CardsLeft = static_cast<int16_t>(c.cardsLeft);
    e.DealerProb.fill(0.5f);
    e.DealerBust = 0.5f;
    e.DealerOutcomes();
    EXPECT_EQ(OutputSum(e), 0.0f) << c.name;
    for (int t = 1; t <= 30; ++t) EXPECT_EQ(e.DealerProb[t], 0.0f) << c.name;
  }
}

Composition Counts(std::array<int16_t, 11> counts) {
  Composition c;
  c.RankCount = counts;
  for (int r = 1; r <= 10; ++r) c.CardsLeft = static_cast<int16_t>(c.CardsLeft + counts[r]);
  return c;
}

// The batched form against the one-composition form, bit for bit, for every up-card (and two
// that are not), both soft-17 rules and compositions from full shoes down to the fewest cards
// the engine takes; more compositions than one walk holds, so a second, narrower walk takes the
// rest.
TEST(DealerOutcomesBatch, EveryLaneMatchesTheSingleFormBitForBit) {
  std::vector<Composition> shoes = {
      FullShoeLess(1, {}),
      FullShoeLess(2, {7}),
      FullShoeLess(4, {10, 10, 1}),
      FullShoeLess(6, {2, 3, 4, 5, 6, 10, 10, 1}),
      FullShoeLess(8, {9, 9}),
      FullShoeLess(1, {5, 5, 5, 5}),                    // no five left
      FullShoeLess(2, {1, 1, 1, 1, 1, 1, 1, 1, 6, 6}),  // no ace left
      FullShoeLess(1, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}),
      Counts({0, 1, 0, 0, 0, 4, 0, 0, 0, 0, 0}),  // five cards, the fewest the engine takes
      Counts({0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0}),
      Counts({0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 4}),  // an ace or a ten up leaves one hole card
      Counts({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}),  // only tens: nothing under an ace
      Counts({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}),  // too few cards: zeros
  };
  for (int decks = 1; decks <= 8; ++decks) shoes.push_back(FullShoeLess(decks, {decks, 10}));
  Composition badCounts = FullShoeLess(1, {});
  badCounts.CardsLeft = 50;
  shoes.push_back(badCounts);
  ASSERT_GT(shoes.size(), static_cast<std::size_t>(kDealerLanes));

  const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
  for (char h17 : {'N', 'Y'}) {
    for (int up = 0; up <= 11; ++up) {
      std::vector<DealerOutcome> batch(shoes.size());
      DealerOutcomesBatch(up, h17, shoes, batch);
      for (std::size_t i = 0; i < shoes.size(); ++i) {
        Engine e;
        e.SetComposition(shoes[i]);
        e.UpCard = static_cast<int16_t>(up);
        e.HitSoft17 = h17;
        e.DealerOutcomes();
        for (int t = 0; t <= 30; ++t) {
          EXPECT_EQ(bits(batch[i].Prob[t]), bits(e.DealerProb[t]))
              << "up " << up << " " << h17 << " shoe " << i << " total " << t;
        }
        EXPECT_EQ(bits(batch[i].Bust), bits(e.DealerBust))
            << "up " << up << " " << h17 << " shoe " << i;
      }
    }
  }
}

// Valuing a hand with the batch's outcomes gives what EvaluateHand gives on its own.
TEST(DealerOutcomesBatch, EvaluateHandWithGivenOutcomes) {
  const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
  for (int up : {1, 6, 10}) {
    Engine own = test::TwoCardHand(up, 8, 8, 2);
    Engine given = own;
    const Composition shoe = own.GetComposition();
    DealerOutcome dealer;
    DealerOutcomesBatch(up, own.HitSoft17, std::span(&shoe, 1), std::span(&dealer, 1));
    ASSERT_TRUE(own.EvaluateHand());
    ASSERT_TRUE(given.EvaluateHand(dealer));
    EXPECT_EQ(bits(given.EvDraw), bits(own.EvDraw)) << up;
    EXPECT_EQ(bits(given.EvStand), bits(own.EvStand)) << up;
    EXPECT_EQ(bits(given.EvDouble), bits(own.EvDouble)) << up;
    EXPECT_EQ(bits(given.EvSplit), bits(own.EvSplit)) << up;
  }
}

}  // namespace
}  // namespace bj
