#include "rules/Rules.h"

#include <array>

namespace bj {

namespace {

struct GroupInfo {
  const char* controlName;
  const char* frameCaption;
  std::array<const char*, 8> captions;
  int count;
};

// Index 0 of each group is the option a fresh installation starts with.
const std::array<GroupInfo, kGroupCount + 1> kGroups = {{
    {"", "", {}, 0},
    {"optPeek",
     "Dealer Peeks",
     {"Peeks under Aces and 10's", "Peeks under Aces only", "Doesn't Peek"},
     3},
    {"optStand", "Dealer Stands or Hits", {"Stands on Soft 17", "Hits Soft 17"}, 2},
    {"optSplitA",
     "Splitting Aces",
     {"Split Aces get Only 1 Card", "Split Aces get any no. of Hits"},
     2},
    {"optNdecks",
     "Number of Decks",
     {"1 Deck", "2 Decks", "3 Decks", "4 Decks", "5 Decks", "6 Decks", "7 Decks", "8 Decks"},
     8},
    {"optDblDwn",
     "Double Down On:",
     {"Any First 2 Cards", "First 2 Cards Total of 9-10-11", "First 2 Cards Total of 10-11",
      "Any No. of Cards, Any Total"},
     4},
    {"optDblSplt",
     "Doubling Down On Split",
     {"Double Down after splitting", "Cannot double Down after split"},
     2},
    {"optBJ_Pays", "Blackjack", {"Blackjack Pays 3 to 2", "Blackjack Pays 1 to 1"}, 2},
    {"optIns", "Insurance", {"Offered", "Not Offered"}, 2},
    {"optSurrender", "Surrender", {"Not Offered", "Late Surrrender"}, 2},
}};

bool ValidGroup(int group) { return group >= 1 && group <= kGroupCount; }

}  // namespace

int OptionCount(int group) { return ValidGroup(group) ? kGroups[group].count : 0; }

const char* OptionCaption(int group, int index) {
  if (!ValidGroup(group) || index < 0 || index >= kGroups[group].count) return "";
  return kGroups[group].captions[index];
}

const char* GroupControlName(int group) {
  return ValidGroup(group) ? kGroups[group].controlName : "";
}

const char* GroupFrameCaption(int group) {
  return ValidGroup(group) ? kGroups[group].frameCaption : "";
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
