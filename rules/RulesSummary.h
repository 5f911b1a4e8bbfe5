#pragma once
// The lines that summarise a set of rules beside the strategy tables and on the what-if
// screen, the words of the print's title, and the line that tells two sets of rules apart;
// all made from DescribeRules (rules/RuleWords.h).
#include <string>
#include <vector>

#include "rules/Rules.h"

namespace bj {

// Dealer part: decks, "Dealer:", soft 17, peek.
std::vector<std::string> DealerSummaryLines(const Rules& rules);
// Doubling and splitting part: "Double Down on:", the doubling rule (left out when none
// matches), doubling after a split, split aces.
std::vector<std::string> DoubleSummaryLines(const Rules& rules);
// The rules the summary tells, in its words and order, without its headings.
std::vector<std::string> SummaryWords(const Rules& rules);
// "" when `tables` and `inPlay` agree on every rule the summary tells; else one line naming
// each that differs, the tables' words first ("no doubling" where the summary has none).
std::string RulesMismatchLine(const Rules& tables, const Rules& inPlay);

}  // namespace bj
