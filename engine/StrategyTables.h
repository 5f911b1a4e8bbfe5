#pragma once
// The five basic-strategy tables as the engine computes them. "BJprob.dat" (files/ProbTables)
// stores them with the rules they belong to.
#include <array>

namespace bj {

// [up-card 1..10][total 1..21]; slot 0 of each index unused.
using TotalTable = std::array<std::array<float, 22>, 11>;
// [up-card 1..10][pair rank 1..10]
using PairTable = std::array<std::array<float, 11>, 11>;

struct StrategyTables {
  TotalTable HardStrategy{};
  TotalTable SoftStrategy{};
  TotalTable HardDoubleStrategy{};
  TotalTable SoftDoubleStrategy{};
  PairTable PairSplitStrategy{};
  bool operator==(const StrategyTables&) const = default;
};

}  // namespace bj
