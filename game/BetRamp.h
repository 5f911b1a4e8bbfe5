#pragma once
// A bet ramp: the bet, in units of the smallest bet, at each true count. Written "TC:units,..."
// ("0:1,2:2,3:5,5:20"): the bet at a true count is that of the highest listed count at or
// below it, and below the lowest listed count the lowest's.
#include <optional>
#include <string>
#include <vector>

namespace bj {

struct RampStep {
  int trueCount = 0;
  int units = 1;
  bool operator==(const RampStep&) const = default;
};

// Listed counts strictly rising; never empty.
using BetRamp = std::vector<RampStep>;

// The counts and bets a ramp may name.
inline constexpr int kRampLowestCount = -20, kRampHighestCount = 20;
inline constexpr int kRampMostUnits = 1000;

// A 1 to 12 spread: one unit below a true count of +2, then 2, 4, 8 and from +5 12 units.
BetRamp DefaultRamp();

// The bet at `trueCount`.
int RampBet(const BetRamp& ramp, int trueCount);

// The ramp `text` writes, or nullopt with `error` telling what is wrong.
std::optional<BetRamp> ParseRamp(const std::string& text, std::string& error);

// The ramp written as ParseRamp reads it.
std::string RampText(const BetRamp& ramp);

}  // namespace bj
