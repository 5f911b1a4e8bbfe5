/*
 * Builds text from the rule descriptions: two blocks with headings, a flat list of words, and a
 * sentence comparing two sets of rules. Each function asks DescribeRules for fresh rows and works
 * on the summary wording alone, so rules that read the same there count as the same.
 */
#include "rules/RulesSummary.h"

#include "rules/RuleWords.h"

namespace bj {

namespace {

constexpr const char* kIndent = "  ";

std::string Summary(const RuleDescription& d, RuleId id) { return WordsOf(d, id).summary; }

std::string Joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : ", ") + w;
  return out;
}

}  // namespace

std::vector<std::string> DealerSummaryLines(const Rules& rules) {
  const RuleDescription d = DescribeRules(rules);
  return {Summary(d, RuleId::Decks), "Dealer:", kIndent + Summary(d, RuleId::Soft17),
          kIndent + Summary(d, RuleId::Peek)};
}

std::vector<std::string> DoubleSummaryLines(const Rules& rules) {
  const RuleDescription d = DescribeRules(rules);
  std::vector<std::string> lines{"Double Down on:"};
  const std::string doubling = Summary(d, RuleId::Doubling);
  // Without this test a rule that has no summary words would show as a line of bare indent.
  if (!doubling.empty()) lines.push_back(kIndent + doubling);
  lines.push_back(Summary(d, RuleId::DoubleAfterSplit));
  lines.push_back(Summary(d, RuleId::SplitAces));
  return lines;
}

std::vector<std::string> SummaryWords(const Rules& rules) {
  std::vector<std::string> words;
  for (const RuleWords& w : DescribeRules(rules)) {
    if (!w.summary.empty()) words.push_back(w.summary);
  }
  return words;
}

std::string RulesMismatchLine(const Rules& tables, const Rules& inPlay) {
  const RuleDescription theirs = DescribeRules(tables);
  const RuleDescription ours = DescribeRules(inPlay);
  // Both lists grow together, so the entries at one position name the same rule.
  std::vector<std::string> was;
  std::vector<std::string> is;
  // A whole round's rules have no summary words, so they never count as differing.
  for (std::size_t i = 0; i < theirs.size(); ++i) {
    // Comparing words ignores differences without effect: while DoubleAnyTotal is 'Y', least
    // totals of 7 and 9 both read "Any 1st 2 cards".
    if (theirs[i].summary == ours[i].summary) continue;
    was.push_back(theirs[i].summary.empty() ? "no doubling" : theirs[i].summary);
    is.push_back(ours[i].summary.empty() ? "no doubling" : ours[i].summary);
  }
  if (was.empty()) return {};
  // Six-deck tables against a one-deck game, all else equal, give "Tables for other rules: 6
  // Deck(s); in play: 1 Deck(s)".
  return "Tables for other rules: " + Joined(was) + "; in play: " + Joined(is);
}

}  // namespace bj
