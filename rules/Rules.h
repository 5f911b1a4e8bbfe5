#pragma once
// The casino rules in force and the nine option groups that set them.
#include <cstdint>

#include "rules/Timings.h"

namespace bj {

// The rules a strategy table is computed for: the rules, the engine's inputs and the
// "BJprob.dat" record each hold them as this one struct, and ForEachTableRule lists them, so a
// rule added here reaches all three. Flags are one-letter codes compared with 'Y', 'A' and 'N'.
struct TableRules {
  int16_t NumDecks = 1;
  char PeekRule = 'Y';
  char HitSoft17 = 'N';
  int16_t SplitAcesRule = 1;
  int16_t DoubleMinTotal = 7;
  char DoubleAnyCards = 'N';
  char DoubleAnyTotal = 'Y';
  char DoubleAfterSplit = 'Y';
  bool operator==(const TableRules&) const = default;
};

enum class TableRule {
  NumDecks,
  PeekRule,
  HitSoft17,
  SplitAcesRule,
  DoubleMinTotal,
  DoubleAnyCards,
  DoubleAnyTotal,
  DoubleAfterSplit,
};

// Calls visit(rule, member) for every rule of TableRules, `member` pointing to it (an int16_t
// or a char member); what stores or checks them one by one iterates this.
template <class Visit>
constexpr void ForEachTableRule(Visit&& visit) {
  visit(TableRule::NumDecks, &TableRules::NumDecks);
  visit(TableRule::PeekRule, &TableRules::PeekRule);
  visit(TableRule::HitSoft17, &TableRules::HitSoft17);
  visit(TableRule::SplitAcesRule, &TableRules::SplitAcesRule);
  visit(TableRule::DoubleMinTotal, &TableRules::DoubleMinTotal);
  visit(TableRule::DoubleAnyCards, &TableRules::DoubleAnyCards);
  visit(TableRule::DoubleAnyTotal, &TableRules::DoubleAnyTotal);
  visit(TableRule::DoubleAfterSplit, &TableRules::DoubleAfterSplit);
}

// Whether `value` is one the casino options can set for `rule`.
bool TableRuleValueValid(TableRule rule, int value);

// Every rule in force: those of the tables and those of the whole round.
struct Rules : TableRules {
  float BlackjackPays = 1.5f;
  char InsuranceOffered = 'Y';
  // Late surrender is offered exactly when the table shows its Surrender button.
  bool LateSurrender = false;
  int16_t AnimSteps = kDefaultAnimSteps;
  bool operator==(const Rules&) const = default;
};

// Groups are numbered as their element in the settings record.
enum OptionGroup : int {
  kGroupPeek = 1,
  kGroupStand = 2,
  kGroupSplitAces = 3,
  kGroupDecks = 4,
  kGroupDoubleDown = 5,
  kGroupDoubleAfterSplit = 6,
  kGroupBlackjackPays = 7,
  kGroupInsurance = 8,
  kGroupSurrender = 9,
};
constexpr int kGroupCount = 9;

// Number of options of a group (1..9); 0 for any other group number. The casino options
// screen gives each its caption.
int OptionCount(int group);

// Sets the group's rule variables for option `index` (step 1 of applying an option).
void SetRuleVariables(Rules& rules, int group, int index);

}  // namespace bj
