// Bet ramps: reading, writing and looking up.
#include "game/BetRamp.h"

#include <cstddef>

namespace bj {

namespace {

// A whole number in [lowest, highest] filling `text` (an optional sign, then digits).
bool ReadInt(const std::string& text, int lowest, int highest, int& value) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
  // True for empty text and for a lone sign: no digit is left to read.
  if (i == text.size()) return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
    if (v > 1000000) return false;  // far past any bound, and no overflow
  }
  if (negative) v = -v;
  // On failure `value` keeps what it held.
  if (v < lowest || v > highest) return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace

BetRamp DefaultRamp() { return {{1, 1}, {2, 2}, {3, 4}, {4, 8}, {5, 12}}; }

int RampBet(const BetRamp& ramp, int trueCount) {
  // Holds for counts below the first step; an empty ramp bets one unit.
  int units = ramp.empty() ? 1 : ramp.front().units;
  for (const RampStep& step : ramp) {
    // The counts rise, so the first one above ends the search: the default ramp at 3 takes 1, 2
    // and 4 units in turn, then stops at count 4.
    if (step.trueCount > trueCount) break;
    units = step.units;
  }
  return units;
}

// Stops at the first bad step; `error` is written only then. Empty text is one item without a
// colon, so a ramp returned has at least one step.
std::optional<BetRamp> ParseRamp(const std::string& text, std::string& error) {
  BetRamp ramp;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string item =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const std::size_t colon = item.find(':');
    RampStep step;
    if (colon == std::string::npos) {
      error = "each step is TC:units, not '" + item + "'";
      return std::nullopt;
    }
    if (!ReadInt(item.substr(0, colon), kRampLowestCount, kRampHighestCount, step.trueCount)) {
      error = "the true count of '" + item + "' must be a whole number from " +
              std::to_string(kRampLowestCount) + " to " + std::to_string(kRampHighestCount);
      return std::nullopt;
    }
    // The split is at the first colon, so "1:2:3" leaves "2:3" here, which ReadInt refuses.
    if (!ReadInt(item.substr(colon + 1), 1, kRampMostUnits, step.units)) {
      error = "the bet of '" + item + "' must be a whole number of units from 1 to " +
              std::to_string(kRampMostUnits);
      return std::nullopt;
    }
    // Equal counts are refused too; RampBet relies on the strict rise.
    if (!ramp.empty() && step.trueCount <= ramp.back().trueCount) {
      error = "the true counts must rise from step to step, as '" + item + "' does not";
      return std::nullopt;
    }
    ramp.push_back(step);
    // Tested after the push, so the last step is kept. A trailing comma brings one more, empty
    // item, which is refused.
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return ramp;
}

// An empty ramp gives empty text, which ParseRamp does not accept.
std::string RampText(const BetRamp& ramp) {
  std::string text;
  for (const RampStep& step : ramp) {
    if (!text.empty()) text += ',';
    text += std::to_string(step.trueCount) + ':' + std::to_string(step.units);
  }
  return text;
}

}  // namespace bj
