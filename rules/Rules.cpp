#include "rules/Rules.h"

#include <array>

namespace bj {

namespace {

// Options per group; index 0 of each group is the option a fresh installation starts with.
constexpr std::array<int, kGroupCount + 1> kOptionCounts = {0, 3, 2, 2, 8, 4, 2, 2, 2, 2};

bool ValidGroup(int group) { return group >= 1 && group <= kGroupCount; }

}  // namespace

int OptionCount(int group) { return ValidGroup(group) ? kOptionCounts[group] : 0; }

bool TableRuleValueValid(TableRule rule, int value) {
  auto yesNo = [value] { return value == 'Y' || value == 'N'; };
  switch (rule) {
    case TableRule::NumDecks:
      return value >= 1 && value <= 8;
    case TableRule::PeekRule:
      return value == 'Y' || value == 'A' || value == 'N';
    case TableRule::SplitAcesRule:
      return value == 1 || value == 2;
    case TableRule::DoubleMinTotal:
      return value == 7 || value == 9 || value == 10;
    case TableRule::HitSoft17:
    case TableRule::DoubleAnyCards:
    case TableRule::DoubleAnyTotal:
    case TableRule::DoubleAfterSplit:
      return yesNo();
  }
  return false;
}

void SetRuleVariables(Rules& rules, int group, int index) {
  const bool first = index == 0;
  switch (group) {
    case kGroupPeek:
      rules.PeekRule = first ? 'Y' : (index == 1 ? 'A' : 'N');
      break;
    case kGroupStand:
      rules.HitSoft17 = first ? 'N' : 'Y';
      break;
    case kGroupSplitAces:
      rules.SplitAcesRule = first ? 1 : 2;
      break;
    case kGroupDecks:
      // The engine's arrays hold at most eight decks; never leave the shoe empty or oversized.
      rules.NumDecks = static_cast<int16_t>(index < 0 ? 1 : (index > 7 ? 8 : index + 1));
      break;
    case kGroupDoubleDown:
      // Nothing of an earlier choice may survive: reset, then set what the row names.
      rules.DoubleAnyCards = 'N';
      rules.DoubleAnyTotal = 'N';
      rules.DoubleMinTotal = 7;
      if (index == 0) {
        rules.DoubleAnyTotal = 'Y';
      } else if (index == 1) {
        rules.DoubleMinTotal = 9;
      } else if (index == 2) {
        rules.DoubleMinTotal = 10;
      } else if (index == 3) {
        rules.DoubleAnyCards = 'Y';
        rules.DoubleAnyTotal = 'Y';
      }
      break;
    case kGroupDoubleAfterSplit:
      rules.DoubleAfterSplit = first ? 'Y' : 'N';
      break;
    case kGroupBlackjackPays:
      rules.BlackjackPays = first ? 1.5f : 1.0f;
      break;
    case kGroupInsurance:
      rules.InsuranceOffered = first ? 'Y' : 'N';
      break;
    case kGroupSurrender:
      rules.LateSurrender = !first;
      break;
    default:
      break;
  }
}

}  // namespace bj
