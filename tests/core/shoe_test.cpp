#include "rules/Shoe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <set>

#include "rules/Cards.h"

namespace bj {
namespace {

// Returns the given numbers in turn, from the start again at every Seed().
class ScriptedSource : public UniformSource {
 public:
  explicit ScriptedSource(std::vector<double> values) : values_(std::move(values)) {}
  void Seed() override { next_ = 0; }
  double Next() override { return values_[next_++ % values_.size()]; }

 private:
  std::vector<double> values_;
  std::size_t next_ = 0;
};

std::vector<int> InPlayCards(const ShoeState& s) {
  return std::vector<int>(s.Shoe.begin(), s.Shoe.begin() + s.InPlay());
}

bool IsPermutationOfFirst(const std::vector<int>& cards, int n) {
  std::vector<int> sorted = cards;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> expected(static_cast<std::size_t>(n));
  std::iota(expected.begin(), expected.end(), 0);
  return sorted == expected;
}

TEST(Composition, FullShoe) {
  for (const int decks : {1, 2, 6, 8}) {
    Composition c;
    c.SetFullShoe(decks);
    EXPECT_EQ(c.CardsLeft, 52 * decks);
    int sum = 0;
    for (int r = 1; r <= 10; ++r) {
      EXPECT_EQ(c.RankCount[r], r == 10 ? 16 * decks : 4 * decks);
      sum += c.RankCount[r];
    }
    EXPECT_EQ(sum, c.CardsLeft);
  }
}

TEST(Cards, FacesValuesRanksAndTags) {
  struct Row {
    int card;
    int face;
    int value;
    int rank;
  };
  const Row rows[] = {{0, 0, 2, 2},     {7, 7, 9, 9},    {8, 8, 10, 10},  {11, 11, 10, 10},
                      {12, 12, 11, 1},  {25, 25, 11, 1}, {51, 51, 11, 1}, {52, 0, 2, 2},
                      {415, 51, 11, 1}, {377, 13, 2, 2}};
  for (const Row& row : rows) {
    EXPECT_EQ(CardFace(row.card), row.face) << row.card;
    EXPECT_EQ(FaceValue(row.face), row.value) << row.card;
    EXPECT_EQ(FaceRank(row.face), row.rank) << row.card;
  }
  const int tags[] = {0, -1, 1, 1, 1, 1, 1, 0, 0, 0, -1, -1};  // index 1..11
  for (int i = 1; i <= 11; ++i) EXPECT_EQ(CountTag(i), tags[i]) << i;
}

TEST(Shoe, NewTableHoldsEveryCardInOrder) {
  const ShoeState s;
  for (int i = 0; i < kShoeCapacity; ++i) EXPECT_EQ(s.Shoe[i], i);
}

TEST(Shoe, OneDeckShuffleResetsCountsAndDealsFiftyTwoFaces) {
  ShoeState s;
  s.RunningCount = 5;
  s.TrueCount = 3;
  s.CardsDealt = 20;
  s.ShuffleShoe(1);
  EXPECT_EQ(s.ShoeSize, 52.0f);
  EXPECT_EQ(s.CardsDealt, 0);
  EXPECT_EQ(s.RunningCount, 0);
  EXPECT_EQ(s.TrueCount, 0);
  Composition full;
  full.SetFullShoe(1);
  EXPECT_EQ(s.Unseen, full);
  std::set<int> faces;
  for (int i = 0; i < 52; ++i) faces.insert(CardFace(s.DealCard()));
  EXPECT_EQ(faces.size(), 52u);
  EXPECT_EQ(s.CardsDealt, 52);
}

TEST(Shoe, EightDecksUseTheWholeArray) {
  ShoeState s;
  s.ShuffleShoe(8);
  EXPECT_EQ(s.InPlay(), 416);
  EXPECT_TRUE(IsPermutationOfFirst(InPlayCards(s), 416));
  EXPECT_EQ(s.Unseen.CardsLeft, 416);
}

TEST(Shoe, FewerDecksAfterMoreHoldOnlyTheirOwnCards) {
  ShoeState s;
  s.ShuffleShoe(8);
  s.ShuffleShoe(1);
  EXPECT_EQ(s.InPlay(), 52);
  EXPECT_TRUE(IsPermutationOfFirst(InPlayCards(s), 52));
}

TEST(Shoe, DueForShuffleWhenFifteenOrFewerAreLeft) {
  struct Row {
    int decks;
    int dealt;
    bool due;
  };
  const Row rows[] = {{1, 0, false},   {1, 36, false}, {1, 37, true},   {1, 52, true},
                      {6, 296, false}, {6, 297, true}, {8, 400, false}, {8, 401, true}};
  for (const Row& row : rows) {
    ShoeState s;
    s.ShuffleShoe(row.decks);
    s.CardsDealt = static_cast<int16_t>(row.dealt);
    EXPECT_EQ(s.DueForShuffle(), row.due) << row.decks << " decks, " << row.dealt << " dealt";
  }
}

// ShoeSize belongs to the last shuffle, not to the deck count chosen since.
TEST(Shoe, DeckCountOutsideTheShoeIsClamped) {
  for (const auto& [asked, used] : {std::pair{0, 1}, {-4, 1}, {9, 8}, {100, 8}}) {
    ShoeState s;
    s.ShuffleShoe(asked);
    EXPECT_EQ(s.InPlay(), 52 * used) << asked;
    EXPECT_TRUE(IsPermutationOfFirst(InPlayCards(s), 52 * used));
  }
}

TEST(Shoe, CountingSeenCards) {
  struct Row {
    int rank;
    int tagIndex;
    int tag;
  };
  const Row rows[] = {
      {1, 1, -1},   // an ace turned over as the hole card, counted by its rank
      {1, 11, -1},  // an ace dealt face up, counted by its value
      {2, 2, 1},   {6, 6, 1}, {7, 7, 0}, {9, 9, 0}, {10, 10, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "rank " << row.rank << " tag index " << row.tagIndex);
    ShoeState s;
    s.ShuffleShoe(2);
    const Composition before = s.Unseen;
    s.CountSeen(row.rank, row.tagIndex);
    EXPECT_EQ(s.RunningCount, row.tag);
    EXPECT_EQ(s.Unseen.CardsLeft, before.CardsLeft - 1);
    for (int r = 1; r <= 10; ++r) {
      EXPECT_EQ(s.Unseen.RankCount[r], before.RankCount[r] - (r == row.rank ? 1 : 0));
    }
  }
  ShoeState s;
  s.ShuffleShoe(1);
  const Composition before = s.Unseen;
  for (const auto& [rank, tag] : {std::pair{0, 2}, {11, 11}, {5, 0}, {5, 12}}) {
    s.CountSeen(rank, tag);
  }
  EXPECT_EQ(s.Unseen, before) << "out-of-range input must not touch the counts";
  EXPECT_EQ(s.RunningCount, 0);
}

TEST(Shoe, TrueCountRoundsHalvesToEven) {
  struct Row {
    int running;
    int cardsLeft;
    int expected;
  };
  const Row rows[] = {
      {-1, 104, 0},   // -0.5
      {5, 104, 2},    // 2.5
      {7, 104, 4},    // 3.5
      {3, 104, 2},    // 1.5
      {1, 104, 0},    // 0.5
      {-5, 100, -3},  // -2.6
      {-3, 104, -2},  // -1.5
      {4, 52, 4},    {10, 1, 520},
  };
  for (const Row& row : rows) {
    ShoeState s;
    s.RunningCount = static_cast<int16_t>(row.running);
    s.Unseen.CardsLeft = static_cast<int16_t>(row.cardsLeft);
    s.UpdateTrueCount();
    EXPECT_EQ(s.TrueCount, row.expected) << row.running << "/" << row.cardsLeft;
  }
}

TEST(Shoe, TrueCountKeptWhenNoCardIsLeft) {
  for (const int left : {0, -1}) {
    ShoeState s;
    s.TrueCount = 3;
    s.RunningCount = 6;
    s.Unseen.CardsLeft = static_cast<int16_t>(left);
    s.UpdateTrueCount();
    EXPECT_EQ(s.TrueCount, 3);
  }
  ShoeState s;
  s.ShuffleShoe(1);
  s.Unseen.CardsLeft = 1;
  s.Unseen.RankCount[5] = 1;
  s.TrueCount = 7;
  s.CountSeen(5, 5);  // the last unseen card
  EXPECT_EQ(s.Unseen.CardsLeft, 0);
  EXPECT_EQ(s.RunningCount, 1);
  EXPECT_EQ(s.TrueCount, 7);
}

TEST(Shoe, FixedSeedShufflesRepeat) {
  ShoeState a;
  ShoeState b;
  ShoeState c;
  a.SetRandomSource(std::make_unique<FixedSeedSource>(42));
  b.SetRandomSource(std::make_unique<FixedSeedSource>(42));
  c.SetRandomSource(std::make_unique<FixedSeedSource>(43));
  a.ShuffleShoe(6);
  b.ShuffleShoe(6);
  c.ShuffleShoe(6);
  EXPECT_EQ(InPlayCards(a), InPlayCards(b));
  EXPECT_NE(InPlayCards(a), InPlayCards(c));
  EXPECT_TRUE(IsPermutationOfFirst(InPlayCards(a), 312));
  std::vector<int> ordered(312);
  std::iota(ordered.begin(), ordered.end(), 0);
  EXPECT_NE(InPlayCards(a), ordered);
  // The seed is taken again at each shuffle, so the second shoe repeats the first.
  const auto first = InPlayCards(a);
  a.ShuffleShoe(6);
  EXPECT_EQ(InPlayCards(a), first);
}

// Place i takes the card at i + floor((52 - i) r) among those not yet placed. With r = 0 each
// card stays where it is; with r just below 1 each place takes the last card.
TEST(Shoe, EachPlaceTakesOneOfTheCardsNotYetPlaced) {
  std::vector<int> ordered(52);
  std::iota(ordered.begin(), ordered.end(), 0);
  for (const double r : {0.0, -0.25}) {  // below 0 is taken as 0
    ShoeState s;
    s.SetRandomSource(std::make_unique<ScriptedSource>(std::vector<double>{r}));
    s.ShuffleShoe(1);
    EXPECT_EQ(InPlayCards(s), ordered) << r;
  }
  // Place 0 takes 51, place 1 takes 0 (moved to 51), place 2 takes 1, ...: 51, 0, 1, ..., 50.
  std::vector<int> last(52);
  last[0] = 51;
  for (int i = 1; i < 52; ++i) last[i] = i - 1;
  for (const double r : {0.99999999, 1.0, 7.5}) {  // 1 and above are taken as just below 1
    ShoeState s;
    s.SetRandomSource(std::make_unique<ScriptedSource>(std::vector<double>{r}));
    s.ShuffleShoe(1);
    EXPECT_EQ(InPlayCards(s), last) << r;
  }
  // A script of exact draws: place i takes the card 2 places on while 3 or more are left.
  std::vector<double> script;
  for (int i = 0; i < 51; ++i) script.push_back((2.5) / (52 - i));
  ShoeState s;
  s.SetRandomSource(std::make_unique<ScriptedSource>(script));
  s.ShuffleShoe(1);
  std::vector<int> expected = ordered;
  for (int i = 0; i < 51; ++i) std::swap(expected[i], expected[std::min(i + 2, 51)]);
  EXPECT_EQ(InPlayCards(s), expected);
}

// A stream that goes on across shuffles, as the table's clock-seeded one does.
class StreamSource : public UniformSource {
 public:
  explicit StreamSource(uint64_t seed) : gen_(seed) {}
  void Seed() override {}
  double Next() override { return UnitInterval(gen_); }

 private:
  std::mt19937_64 gen_;
};

// Every card is equally likely first. An exchange with a partner drawn from the whole shoe
// puts an ace first 0.0720 of the time and a ten-valued card 0.2966 (8 and 11 standard errors
// off over these shuffles); each face's share is checked too.
TEST(Shoe, FirstCardIsUniform) {
  constexpr int kShuffles = 200000;
  ShoeState s;
  s.SetRandomSource(std::make_unique<StreamSource>(12345));
  std::vector<int> byFace(52, 0);
  for (int k = 0; k < kShuffles; ++k) {
    s.ShuffleShoe(1);
    ++byFace[static_cast<std::size_t>(s.Shoe[0])];
  }
  const auto within = [](int hits, double p, const char* what) {
    const double share = static_cast<double>(hits) / kShuffles;
    const double se = std::sqrt(p * (1 - p) / kShuffles);
    EXPECT_LT(std::abs(share - p), 4 * se) << what << ": " << share << " for " << p;
  };
  int aces = 0;
  int tens = 0;
  for (int face = 0; face < 52; ++face) {
    const int rank = FaceRank(face);
    if (rank == 1) aces += byFace[static_cast<std::size_t>(face)];
    if (rank == 10) tens += byFace[static_cast<std::size_t>(face)];
  }
  within(aces, 4.0 / 52, "aces");
  within(tens, 16.0 / 52, "ten-valued cards");
  // Chi-square over the 52 faces, 51 degrees of freedom: 99.9 % of uniform shuffles stay below
  // 87.97.
  double chi2 = 0;
  const double expected = kShuffles / 52.0;
  for (const int hits : byFace) chi2 += (hits - expected) * (hits - expected) / expected;
  EXPECT_LT(chi2, 87.97);
}

TEST(Shoe, StackedCardsComeNext) {
  ShoeState s;
  s.SetRandomSource(std::make_unique<FixedSeedSource>(7));
  s.ShuffleShoe(2);
  const int first = s.DealCard();
  const int second = s.DealCard();
  // A card already dealt and a card outside the two-deck shoe are skipped.
  s.StackNext({100, first, 3, 200, 51});
  EXPECT_EQ(s.Shoe[0], first);
  EXPECT_EQ(s.Shoe[1], second);
  EXPECT_EQ(s.DealCard(), 100);
  EXPECT_EQ(s.DealCard(), 3);
  EXPECT_EQ(s.DealCard(), 51);
  EXPECT_TRUE(IsPermutationOfFirst(InPlayCards(s), 104));

  s.StackNextRanks({1, 10, 1, 5});
  for (const int rank : {1, 10, 1, 5}) EXPECT_EQ(FaceRank(CardFace(s.DealCard())), rank);
  EXPECT_TRUE(IsPermutationOfFirst(InPlayCards(s), 104));
}

TEST(Shoe, StackingByRankSkipsRanksTheShoeHasRunOutOf) {
  ShoeState s;
  s.ShuffleShoe(1);
  s.StackNextRanks({1, 1, 1, 1});
  for (int i = 0; i < 4; ++i) EXPECT_EQ(FaceRank(CardFace(s.DealCard())), 1);
  s.StackNextRanks({1, 7});  // no ace is left undealt
  EXPECT_EQ(FaceRank(CardFace(s.DealCard())), 7);
  EXPECT_TRUE(IsPermutationOfFirst(InPlayCards(s), 52));
}

}  // namespace
}  // namespace bj
