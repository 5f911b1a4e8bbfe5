/*
 * Checks that choosing a casino option by group and index writes the right rule variables and
 * leaves the others alone, and that the line telling two rule sets apart is worded as expected.
 * The option tests start from a Rules object, default or scrambled, pass it through
 * SetRuleVariables and compare the fields afterwards. Since that call edits the object in place,
 * choices made one after another are tested for leftovers. Groups and indices out of range are
 * tried too.
 */
#include "rules/Rules.h"

#include <gtest/gtest.h>

#include "rules/RulesSummary.h"
#include "rules/Shoe.h"

namespace bj {
namespace {

// Compares field by field with EXPECT, so one run reports all the fields that differ, by name. A
// field missing from this list could change without the option tests below noticing.
void ExpectSameRules(const Rules& a, const Rules& b) {
  EXPECT_EQ(a.NumDecks, b.NumDecks);
  EXPECT_EQ(a.PeekRule, b.PeekRule);
  EXPECT_EQ(a.HitSoft17, b.HitSoft17);
  EXPECT_EQ(a.SplitAcesRule, b.SplitAcesRule);
  EXPECT_EQ(a.DoubleMinTotal, b.DoubleMinTotal);
  EXPECT_EQ(a.DoubleAnyCards, b.DoubleAnyCards);
  EXPECT_EQ(a.DoubleAnyTotal, b.DoubleAnyTotal);
  EXPECT_EQ(a.DoubleAfterSplit, b.DoubleAfterSplit);
  EXPECT_EQ(a.BlackjackPays, b.BlackjackPays);
  EXPECT_EQ(a.InsuranceOffered, b.InsuranceOffered);
  EXPECT_EQ(a.LateSurrender, b.LateSurrender);
  EXPECT_EQ(a.AnimSteps, b.AnimSteps);
}

// Every rule variable away from its default, so that index 0 must really set each one.
Rules Scrambled() {
  Rules r;
  r.NumDecks = 6;
  r.PeekRule = 'N';
  r.HitSoft17 = 'Y';
  r.SplitAcesRule = 2;
  r.DoubleMinTotal = 10;
  r.DoubleAnyCards = 'Y';
  r.DoubleAnyTotal = 'N';
  r.DoubleAfterSplit = 'N';
  r.BlackjackPays = 1.0f;
  r.InsuranceOffered = 'N';
  r.LateSurrender = true;
  // Not an option's variable: an odd value here shows later whether applying the options overwrote
  // it.
  r.AnimSteps = 7;
  return r;
}

// The captions, control names and frames of the groups are the casino options screen's and
// are tested with it.
TEST(RuleOptions, Counts) {
  struct Row {
    int group;
    int count;
  };
  const Row rows[] = {
      {kGroupPeek, 3},          {kGroupStand, 2},      {kGroupSplitAces, 2},
      {kGroupDecks, 8},         {kGroupDoubleDown, 4}, {kGroupDoubleAfterSplit, 2},
      {kGroupBlackjackPays, 2}, {kGroupInsurance, 2},  {kGroupSurrender, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.group);
    EXPECT_EQ(OptionCount(row.group), row.count);
  }
  // Group ids run from 1 to 9, so these lie just below, further below and just above the range; an
  // unknown group has no options.
  for (const int bad : {0, -1, 10}) EXPECT_EQ(OptionCount(bad), 0);
}

TEST(RuleOptions, IndexZeroEverywhereGivesTheDesignDefaults) {
  Rules r = Scrambled();
  // Ids start at 1, hence the inclusive upper bound.
  for (int k = 1; k <= kGroupCount; ++k) SetRuleVariables(r, k, 0);
  EXPECT_EQ(r.PeekRule, 'Y');
  EXPECT_EQ(r.HitSoft17, 'N');
  EXPECT_EQ(r.SplitAcesRule, 1);
  EXPECT_EQ(r.NumDecks, 1);
  EXPECT_EQ(r.DoubleAnyCards, 'N');
  EXPECT_EQ(r.DoubleAnyTotal, 'Y');
  EXPECT_EQ(r.DoubleMinTotal, 7);
  EXPECT_EQ(r.DoubleAfterSplit, 'Y');
  EXPECT_EQ(r.BlackjackPays, 1.5f);
  EXPECT_EQ(r.InsuranceOffered, 'Y');
  EXPECT_FALSE(r.LateSurrender);
  EXPECT_EQ(r.AnimSteps, 7) << "no option touches the animation speed";

  Composition full;
  full.SetFullShoe(r.NumDecks);
  EXPECT_EQ(full.CardsLeft, 52);
}

TEST(RuleOptions, EachOptionSetsOnlyItsGroupsVariables) {
  struct Row {
    int group;
    int index;
    // Edits a default Rules into the expected result; the lambdas capture nothing, so they convert
    // to plain function pointers.
    void (*expect)(Rules&);
  };
  const Row rows[] = {
      {kGroupPeek, 1, [](Rules& r) { r.PeekRule = 'A'; }},
      {kGroupPeek, 2, [](Rules& r) { r.PeekRule = 'N'; }},
      {kGroupPeek, 5, [](Rules& r) { r.PeekRule = 'N'; }},  // any index above 1
      {kGroupStand, 1, [](Rules& r) { r.HitSoft17 = 'Y'; }},
      {kGroupStand, 4, [](Rules& r) { r.HitSoft17 = 'Y'; }},  // any index but 0
      {kGroupSplitAces, 1, [](Rules& r) { r.SplitAcesRule = 2; }},
      {kGroupDecks, 1, [](Rules& r) { r.NumDecks = 2; }},
      {kGroupDecks, 5, [](Rules& r) { r.NumDecks = 6; }},
      {kGroupDecks, 7, [](Rules& r) { r.NumDecks = 8; }},
      {kGroupDoubleDown, 1,
       [](Rules& r) {
         // A minimum total goes together with switching "any total" off, so both fields have to
         // change: index 1 gives 9, index 2 gives 10.
         r.DoubleAnyTotal = 'N';
         r.DoubleMinTotal = 9;
       }},
      {kGroupDoubleDown, 2,
       [](Rules& r) {
         r.DoubleAnyTotal = 'N';
         r.DoubleMinTotal = 10;
       }},
      {kGroupDoubleDown, 3, [](Rules& r) { r.DoubleAnyCards = 'Y'; }},
      {kGroupDoubleAfterSplit, 1, [](Rules& r) { r.DoubleAfterSplit = 'N'; }},
      {kGroupBlackjackPays, 1, [](Rules& r) { r.BlackjackPays = 1.0f; }},
      {kGroupInsurance, 1, [](Rules& r) { r.InsuranceOffered = 'N'; }},
      {kGroupSurrender, 1, [](Rules& r) { r.LateSurrender = true; }},
      {kGroupSurrender, 3, [](Rules& r) { r.LateSurrender = true; }},
      {0, 1, [](Rules&) {}},
      {10, 1, [](Rules&) {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "group " << row.group << " index " << row.index);
    Rules actual;
    SetRuleVariables(actual, row.group, row.index);
    // Starts from the same defaults as the actual rules, so a field the row doesn't mention must
    // still hold its default. For groups 0 and 10 that means no change at all.
    Rules expected;
    row.expect(expected);
    ExpectSameRules(actual, expected);
  }
}

TEST(RuleOptions, DeckCountAlwaysStaysWithinTheShoe) {
  for (int index = 0; index < 8; ++index) {
    Rules r;
    SetRuleVariables(r, kGroupDecks, index);
    EXPECT_EQ(r.NumDecks, index + 1);
  }
  // Index 8 is one past the last option and would give 9 decks by the index + 1 pattern. Only the
  // range is required here, not which deck count a bad index ends up with.
  for (const int bad : {-3, 8, 100}) {
    Rules r;
    SetRuleVariables(r, kGroupDecks, bad);
    EXPECT_GE(r.NumDecks, 1);
    EXPECT_LE(r.NumDecks, kMaxDecks);
  }
}

// Nothing of an earlier doubling choice survives a later one, whatever the order.
TEST(RuleOptions, DoubleDownChoiceReplacesThePreviousOneWhole) {
  // Covers all 16 ordered pairs, including a choice repeated; the second choice must give what it
  // gives on fresh rules.
  for (int from = 0; from < 4; ++from) {
    for (int to = 0; to < 4; ++to) {
      SCOPED_TRACE(::testing::Message() << from << " then " << to);
      Rules chained;
      SetRuleVariables(chained, kGroupDoubleDown, from);
      SetRuleVariables(chained, kGroupDoubleDown, to);
      Rules direct;
      SetRuleVariables(direct, kGroupDoubleDown, to);
      ExpectSameRules(chained, direct);
    }
  }
  // Option 3 turns DoubleAnyCards to 'Y', and option 2 must put it back to 'N' besides setting its
  // own minimum of 10.
  Rules r;
  SetRuleVariables(r, kGroupDoubleDown, 3);
  SetRuleVariables(r, kGroupDoubleDown, 2);
  EXPECT_EQ(r.DoubleAnyCards, 'N');
  EXPECT_EQ(r.DoubleAnyTotal, 'N');
  EXPECT_EQ(r.DoubleMinTotal, 10);
}

TEST(RulesSummary, MismatchNamesEachRuleThatDiffersTablesFirst) {
  struct Case {
    const char* name;
    void (*tables)(Rules&);
    const char* line;
  };
  const Case cases[] = {
      {"the same rules", [](Rules&) {}, ""},
      // The payout and surrender belong to the round, not to the tables.
      {"a round's rules",
       [](Rules& r) {
         r.BlackjackPays = 1.0f;
         r.LateSurrender = true;
       },
       ""},
      {"decks and soft 17",
       [](Rules& r) {
         r.NumDecks = 6;
         r.HitSoft17 = 'Y';
       },
       "Tables for other rules: 6 Deck(s), Hits Soft 17; in play: 1 Deck(s), Stands on Soft 17"},
      // A doubling rule the summary has no words for.
      {"no doubling words",
       [](Rules& r) {
         r.DoubleAnyTotal = 'N';
         r.DoubleMinTotal = 8;
         r.SplitAcesRule = 2;
       },
       "Tables for other rules: no doubling, Split Aces get any no of hits; in play: Any 1st 2 "
       "cards, Split Aces get only 1 card"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case edits only the tables' side; the rules in play stay at the defaults, which is why
    // they read 1 deck and standing on soft 17.
    Rules tables;
    c.tables(tables);
    EXPECT_EQ(RulesMismatchLine(tables, Rules{}), c.line);
  }
}

}  // namespace
}  // namespace bj
