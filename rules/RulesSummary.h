#pragma once
// The lines that summarise a set of rules beside the strategy tables and on the what-if
// screen.
#include <string>
#include <vector>

#include "rules/Rules.h"

namespace bj {

// Dealer part: decks, "Dealer:", soft 17, peek.
std::vector<std::string> DealerSummaryLines(const Rules& rules);
// Doubling and splitting part: "Double Down on:", the doubling rule (left out when none
// matches), doubling after a split, split aces.
std::vector<std::string> DoubleSummaryLines(const Rules& rules);

}  // namespace bj
