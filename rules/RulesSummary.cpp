#include "rules/RulesSummary.h"

namespace bj {

std::vector<std::string> DealerSummaryLines(const Rules& rules) {
  std::vector<std::string> lines;
  lines.push_back(std::to_string(rules.NumDecks) + " Deck(s)");
  lines.push_back("Dealer:");
  lines.push_back(rules.HitSoft17 == 'Y' ? "  Hits Soft 17" : "  Stands on Soft 17");
  if (rules.PeekRule == 'Y') {
    lines.push_back("  Peeks under aces and 10s");
  } else if (rules.PeekRule == 'A') {
    lines.push_back("  Peeks under aces only");
  } else {
    lines.push_back("  Doesn't peek at hole card");
  }
  return lines;
}

std::vector<std::string> DoubleSummaryLines(const Rules& rules) {
  std::vector<std::string> lines;
  lines.push_back("Double Down on:");
  if (rules.DoubleAnyCards == 'Y') {
    lines.push_back("  Any no. cards, any total");
  } else if (rules.DoubleAnyTotal == 'Y') {
    lines.push_back("  Any 1st 2 cards");
  } else if (rules.DoubleMinTotal == 9) {
    lines.push_back("  1st 2 crds tot. of 9-10-11");
  } else if (rules.DoubleMinTotal == 10) {
    lines.push_back("  1st 2 crds tot. of 10-11");
  }
  lines.push_back(rules.DoubleAfterSplit == 'Y' ? "Can Dbl Dwn after Splitting"
                                                : "cannot DblDwn after Split");
  lines.push_back(rules.SplitAcesRule == 1 ? "Split Aces get only 1 card"
                                           : "Split Aces get any no of hits");
  return lines;
}

}  // namespace bj
