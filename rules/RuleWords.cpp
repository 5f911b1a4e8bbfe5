/*
 * Translates a set of rules into a fixed array of rows, each holding an identifier, a summary
 * wording and a plain wording. One small function per rule picks the words from the rule
 * variables, and DescribeRules gathers the rows in the order by which WordsOf indexes them. An
 * empty summary is a valid result that readers of the rows must allow for.
 */
#include "rules/RuleWords.h"

namespace bj {

namespace {

RuleWords Decks(const Rules& r) {
  const std::string n = std::to_string(r.NumDecks);
  return {RuleId::Decks, n + " Deck(s)", n + (r.NumDecks == 1 ? " deck" : " decks")};
}

RuleWords Soft17(const Rules& r) {
  if (r.HitSoft17 == 'Y') return {RuleId::Soft17, "Hits Soft 17", "dealer hits soft 17"};
  return {RuleId::Soft17, "Stands on Soft 17", "dealer stands on soft 17"};
}

RuleWords Peek(const Rules& r) {
  if (r.PeekRule == 'Y') {
    return {RuleId::Peek, "Peeks under aces and 10s", "peeks under aces and 10s"};
  }
  // Any code other than 'Y' or 'A' falls through to not peeking.
  if (r.PeekRule == 'A') return {RuleId::Peek, "Peeks under aces only", "peeks under aces only"};
  return {RuleId::Peek, "Doesn't peek at hole card", "doesn't peek"};
}

RuleWords Doubling(const Rules& r) {
  // The order of these tests matters: option 3 of the double-down group sets both flags to 'Y', so
  // testing DoubleAnyTotal first would describe it as the first two cards only. DoubleMinTotal is
  // looked at only when neither flag is 'Y'.
  if (r.DoubleAnyCards == 'Y') {
    return {RuleId::Doubling, "Any no. cards, any total", "double on any number of cards"};
  }
  if (r.DoubleAnyTotal == 'Y') {
    return {RuleId::Doubling, "Any 1st 2 cards", "double on any first 2 cards"};
  }
  if (r.DoubleMinTotal == 9) {
    return {RuleId::Doubling, "1st 2 crds tot. of 9-10-11",
            "double on a first-2-card total of 9-11"};
  }
  // The summary has no words for a least total other than 9 or 10; the analyser calls it 10-11.
  return {RuleId::Doubling, r.DoubleMinTotal == 10 ? "1st 2 crds tot. of 10-11" : "",
          "double on a first-2-card total of 10-11"};
}

RuleWords DoubleAfterSplit(const Rules& r) {
  if (r.DoubleAfterSplit == 'Y') {
    return {RuleId::DoubleAfterSplit, "Can Dbl Dwn after Splitting", "also after a split"};
  }
  return {RuleId::DoubleAfterSplit, "cannot DblDwn after Split", "not after a split"};
}

RuleWords SplitAces(const Rules& r) {
  if (r.SplitAcesRule == 1) {
    return {RuleId::SplitAces, "Split Aces get only 1 card", "split aces get 1 card"};
  }
  return {RuleId::SplitAces, "Split Aces get any no of hits", "split aces get any number of hits"};
}

RuleWords BlackjackPays(const Rules& r) {
  // The threshold lies midway between the payouts SetRuleVariables sets, 1.5 and 1.0, so no exact
  // float comparison is needed.
  return {RuleId::BlackjackPays, "",
          r.BlackjackPays > 1.25f ? "blackjack pays 3:2" : "blackjack pays 1:1"};
}

RuleWords Surrender(const Rules& r) {
  return {RuleId::Surrender, "", r.LateSurrender ? "late surrender" : "no surrender"};
}

}  // namespace

RuleDescription DescribeRules(const Rules& rules) {
  // Each row must stand at its RuleId's value. A row left out would still compile, shifting those
  // after it and leaving an empty one at the end.
  return {Decks(rules),         Soft17(rules),           Peek(rules),
          Doubling(rules),      DoubleAfterSplit(rules), SplitAces(rules),
          BlackjackPays(rules), Surrender(rules)};
}

}  // namespace bj
