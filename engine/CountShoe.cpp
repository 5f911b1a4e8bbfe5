#include "engine/CountShoe.h"

#include <array>
#include <cstddef>

namespace bj {

namespace {

constexpr std::array<int, 5> kLows = {2, 3, 4, 5, 6};
constexpr std::array<int, 5> kHighs = {10, 10, 1, 10, 10};

// Turns through one class of ranks, passing over those at the floor.
template <std::size_t N>
class Turn {
 public:
  explicit Turn(const std::array<int, N>& ranks) : ranks_(ranks) {}
  // The next rank that can give a card, or 0 when none can.
  int Next(const Composition& c) {
    for (std::size_t tries = 0; tries < N; ++tries) {
      const int rank = ranks_[at_];
      at_ = (at_ + 1) % N;
      if (c.RankCount[rank] > kCountShoeFloor) return rank;
    }
    return 0;
  }
  // The next rank to receive a card; there is no limit on adding.
  int NextIn() {
    const int rank = ranks_[at_];
    at_ = (at_ + 1) % N;
    return rank;
  }

 private:
  const std::array<int, N>& ranks_;
  std::size_t at_ = 0;
};

}  // namespace

std::vector<Composition> CountShoes(int decks, int sign, int maxSwaps) {
  Composition c;
  c.SetFullShoe(decks);
  std::vector<Composition> shoes{c};
  Turn out(sign > 0 ? kLows : kHighs);
  Turn in(sign > 0 ? kHighs : kLows);
  for (int k = 0; k < maxSwaps; ++k) {
    const int gone = out.Next(c);
    if (gone == 0) break;
    --c.RankCount[gone];
    ++c.RankCount[in.NextIn()];
    shoes.push_back(c);
  }
  return shoes;
}

}  // namespace bj
