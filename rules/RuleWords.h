#pragma once
// The rules in words, described once: each rule as the strategy summary words it (beside the
// tables, on the what-if screen, in print) and as the analyser words it. Everything that tells
// the rules is made from this description, never by reading the words back.
#include <array>
#include <cstddef>
#include <string>

#include "rules/Rules.h"

namespace bj {

// One rule as a player knows it; the three doubling variables make one rule.
enum class RuleId {
  Decks,
  Soft17,
  Peek,
  Doubling,
  DoubleAfterSplit,
  SplitAces,
  BlackjackPays,
  Surrender,
};
inline constexpr std::size_t kRuleIdCount = 8;

struct RuleWords {
  RuleId id = RuleId::Decks;
  // As the strategy summary says it; empty where it says nothing (a doubling rule it has no
  // words for, and the rules of a whole round, which it does not tell).
  std::string summary;
  // As the analyser says it.
  std::string plain;
};

// Every rule, in RuleId order (the order the summary tells them).
using RuleDescription = std::array<RuleWords, kRuleIdCount>;
RuleDescription DescribeRules(const Rules& rules);

inline const RuleWords& WordsOf(const RuleDescription& d, RuleId id) {
  return d[static_cast<std::size_t>(id)];
}

}  // namespace bj
