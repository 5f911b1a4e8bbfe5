#pragma once
// The shoe, its order, the counts of unseen cards and the Hi-Lo counts.
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "rules/Cards.h"

namespace bj {

// Unseen cards by rank (1..10, slot 0 unused) and in all.
struct Composition {
  std::array<int16_t, 11> RankCount{};
  int16_t CardsLeft = 0;

  void SetFullShoe(int decks);
  bool operator==(const Composition&) const = default;
};

// 53 random bits of `gen` scaled into [0, 1): never 1, unlike some generate_canonical versions.
double UnitInterval(std::mt19937_64& gen);

// Uniform numbers in [0, 1); reseeded at every shuffle.
class UniformSource {
 public:
  virtual ~UniformSource() = default;
  virtual void Seed() = 0;
  virtual double Next() = 0;
};

// Seeded from the clock at each shuffle.
class ClockSeededSource : public UniformSource {
 public:
  void Seed() override;
  double Next() override;

 private:
  std::mt19937_64 gen_;
};

// Seeded with the same number at each shuffle, so shuffles repeat: for tests.
class FixedSeedSource : public UniformSource {
 public:
  explicit FixedSeedSource(uint64_t seed) : seed_(seed) {}
  void Seed() override { gen_.seed(seed_); }
  double Next() override;

 private:
  uint64_t seed_;
  std::mt19937_64 gen_;
};

class ShoeState {
 public:
  ShoeState();

  std::array<int16_t, kShoeCapacity> Shoe{};
  float ShoeSize = 0;
  int16_t CardsDealt = 0;
  int16_t RunningCount = 0;
  int16_t TrueCount = 0;
  Composition Unseen;  // RankCount and CardsLeft of this shoe

  void SetRandomSource(std::unique_ptr<UniformSource> source) { random_ = std::move(source); }

  // Rebuilds the shoe for `numDecks` decks, shuffles it and resets every count.
  void ShuffleShoe(int numDecks);
  // The next card number; the reading comes before the increment.
  int DealCard() { return Shoe[CardsDealt++]; }
  // Counts one card seen face up: rank 1..10 lowers the counts, tagIndex (a rank 1..10 or a
  // value 2..11) gives its Hi-Lo tag. The true count is recomputed.
  void CountSeen(int rank, int tagIndex);
  // TrueCount = 52 x RunningCount / CardsLeft, halves to even; kept when no card is left.
  void UpdateTrueCount();
  // The running and true counts as they would stand with one more card of `rank` (1..10) seen;
  // the shoe is left as it is.
  std::pair<int, int> CountsWith(int rank) const;
  // Due when 15 or fewer cards are left undealt.
  bool DueForShuffle() const { return CardsDealt >= ShoeSize - 15; }
  // Cards in the shoe in play (NumDecks x 52 at the last shuffle).
  int InPlay() const { return static_cast<int>(ShoeSize); }
  // Moves the given card numbers to the front of the undealt cards, in order, so that they
  // are dealt next. Numbers not found among the undealt cards are skipped.
  void StackNext(const std::vector<int>& cardNumbers);
  // The same by rank: the first undealt card of each rank (1..10).
  void StackNextRanks(const std::vector<int>& ranks);

 private:
  // 52 x running / cardsLeft, halves to even; `kept` when no card is left.
  static int16_t TrueCountOf(int running, int cardsLeft, int16_t kept);

  std::unique_ptr<UniformSource> random_;
};

}  // namespace bj
