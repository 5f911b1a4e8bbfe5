/*
 * Shuffles a shoe of numbered cards and counts the cards seen. ShuffleShoe lays the cards out,
 * seeds the source, mixes them and clears the counts; CountSeen then takes each reported card out
 * of Unseen and updates the running and true counts. Counting does not move CardsDealt, which
 * marks where the stacking functions may start to rearrange.
 */
#include "rules/Shoe.h"

#include <chrono>
#include <utility>

#include "rules/Rounding.h"

namespace bj {

double UnitInterval(std::mt19937_64& gen) {
  // The shift keeps 53 bits, which a double holds exactly, and the factor is 2^-53, so the result
  // can be 0 but never reaches 1.
  return static_cast<double>(gen() >> 11) * (1.0 / 9007199254740992.0);
}

void Composition::SetFullShoe(int decks) {
  RankCount[0] = 0;
  for (int r = 1; r <= 9; ++r) RankCount[r] = static_cast<int16_t>(4 * decks);
  // Rank 10 gathers tens, jacks, queens and kings. Two decks give 8 cards of each rank from 1 to 9
  // and 32 of rank 10: 72 + 32 = 104.
  RankCount[10] = static_cast<int16_t>(16 * decks);
  CardsLeft = static_cast<int16_t>(52 * decks);
}

void ClockSeededSource::Seed() {
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  gen_.seed(static_cast<uint64_t>(now));
}

double ClockSeededSource::Next() { return UnitInterval(gen_); }

double FixedSeedSource::Next() { return UnitInterval(gen_); }

ShoeState::ShoeState() : random_(std::make_unique<ClockSeededSource>()) {
  for (int i = 0; i < kShoeCapacity; ++i) Shoe[i] = static_cast<int16_t>(i);
}

void ShoeState::ShuffleShoe(int numDecks) {
  if (numDecks < 1) numDecks = 1;
  if (numDecks > kMaxDecks) numDecks = kMaxDecks;
  if (!random_) random_ = std::make_unique<ClockSeededSource>();
  const int n = 52 * numDecks;

  for (int i = 0; i < n; ++i) Shoe[i] = static_cast<int16_t>(i);
  ShoeSize = static_cast<float>(n);
  Unseen.SetFullShoe(numDecks);
  random_->Seed();
  // Fisher-Yates: each place takes a card drawn uniformly from those not yet placed, so every
  // order of the shoe is equally likely.
  for (int i = 0; i < n - 1; ++i) {
    const int left = n - i;
    const double x = left * random_->Next();
    // A source outside [0, 1) must not reach outside the cards left; NaN fails both tests.
    const int k = x >= left ? left - 1 : (x > 0 ? static_cast<int>(x) : 0);
    std::swap(Shoe[i], Shoe[i + k]);
  }
  CardsDealt = 0;
  RunningCount = 0;
  TrueCount = 0;
}

void ShoeState::CountSeen(int rank, int tagIndex) {
  // The rank picks the count to lower, while the tag index may also be a table value: an ace is
  // rank 1 but may be tagged as 11, and both count -1.
  if (rank < 1 || rank > 10 || tagIndex < 1 || tagIndex > 11) return;
  --Unseen.RankCount[rank];
  --Unseen.CardsLeft;
  RunningCount = static_cast<int16_t>(RunningCount + CountTag(tagIndex));
  // Must follow the decrement of CardsLeft, since the division is by the cards still unseen.
  UpdateTrueCount();
}

void ShoeState::UpdateTrueCount() {
  TrueCount = TrueCountOf(RunningCount, Unseen.CardsLeft, TrueCount);
}

int16_t ShoeState::TrueCountOf(int running, int cardsLeft, int16_t kept) {
  // With no cards left there is nothing to divide by, so the previous true count stands.
  // Otherwise, running 5 with 104 cards left is 2.5 and rounds to 2, while 7 is 3.5 and rounds to
  // 4.
  if (cardsLeft <= 0) return kept;
  return static_cast<int16_t>(RoundHalfEven(52.0 * running / cardsLeft));
}

// Previews the counts as if one more card of this rank were seen, changing nothing; a rank outside
// 1..10 gives the present counts.
std::pair<int, int> ShoeState::CountsWith(int rank) const {
  if (rank < 1 || rank > 10) return {RunningCount, TrueCount};
  const int running = RunningCount + CountTag(rank);
  return {running, TrueCountOf(running, Unseen.CardsLeft - 1, TrueCount)};
}

void ShoeState::StackNext(const std::vector<int>& cardNumbers) {
  int pos = CardsDealt;
  for (const int card : cardNumbers) {
    for (int i = pos; i < InPlay(); ++i) {
      if (Shoe[i] == card) {
        // Swapping keeps each card in the shoe exactly once. The next search starts after this
        // place, so cards already stacked stay put; a number not found is skipped and takes up no
        // place.
        std::swap(Shoe[pos], Shoe[i]);
        ++pos;
        break;
      }
    }
  }
}

void ShoeState::StackNextRanks(const std::vector<int>& ranks) {
  int pos = CardsDealt;
  for (const int rank : ranks) {
    for (int i = pos; i < InPlay(); ++i) {
      // Aces are asked for as 1, as FaceRank never gives 11. Asking for 10 twice stacks two
      // different cards, because the first is already behind pos.
      if (FaceRank(CardFace(Shoe[i])) == rank) {
        std::swap(Shoe[pos], Shoe[i]);
        ++pos;
        break;
      }
    }
  }
}

}  // namespace bj
