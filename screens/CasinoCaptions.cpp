/*
 * Serves the fixed texts of the options screen from one constant table indexed by group number.
 * The lookups check their arguments first and answer "" rather than read outside the table.
 * EdgeCaption stands apart: it formats a number and uses no table.
 */
#include "screens/CasinoCaptions.h"

#include <array>
#include <cstdio>

#include "rules/Rules.h"

namespace bj {

namespace {

struct GroupInfo {
  const char* controlName;
  const char* frameCaption;
  // Slots past the captions listed for a group are null, so its OptionCount must not exceed that
  // list.
  std::array<const char*, 8> captions;
};

// Captions in option order; how many options a group has is the rules' OptionCount.
const std::array<GroupInfo, kGroupCount + 1> kGroups = {{
    {"", "", {}},
    {"optPeek",
     "Dealer Peeks",
     {"Peeks under Aces and 10's", "Peeks under Aces only", "Doesn't Peek"}},
    {"optStand", "Dealer Stands or Hits", {"Stands on Soft 17", "Hits Soft 17"}},
    {"optSplitA",
     "Splitting Aces",
     {"Split Aces get Only 1 Card", "Split Aces get any no. of Hits"}},
    {"optNdecks",
     "Number of Decks",
     {"1 Deck", "2 Decks", "3 Decks", "4 Decks", "5 Decks", "6 Decks", "7 Decks", "8 Decks"}},
    {"optDblDwn",
     "Double Down On:",
     {"Any First 2 Cards", "First 2 Cards Total of 9-10-11", "First 2 Cards Total of 10-11",
      "Any No. of Cards, Any Total"}},
    {"optDblSplt",
     "Doubling Down On Split",
     {"Double Down after splitting", "Cannot double Down after split"}},
    {"optBJ_Pays", "Blackjack", {"Blackjack Pays 3 to 2", "Blackjack Pays 1 to 1"}},
    {"optIns", "Insurance", {"Offered", "Not Offered"}},
    {"optSurrender", "Surrender", {"Not Offered", "Late Surrrender"}},
}};

// Slot 0 of kGroups is only a filler that lets groups count from 1, so 0 is refused too.
bool ValidGroup(int group) { return group >= 1 && group <= kGroupCount; }

}  // namespace

const char* OptionCaption(int group, int index) {
  // The group is tested first, so OptionCount is not asked about an invalid one.
  if (!ValidGroup(group) || index < 0 || index >= OptionCount(group)) return "";
  return kGroups[group].captions[index];
}

const char* GroupControlName(int group) {
  return ValidGroup(group) ? kGroups[group].controlName : "";
}

const char* GroupFrameCaption(int group) {
  return ValidGroup(group) ? kGroups[group].frameCaption : "";
}

std::string EdgeCaption(double edge) {
  char text[64];
  // The edge is a fraction: 0.005 becomes "+0.50 %", the plus sign being forced by the format.
  std::snprintf(text, sizeof text, "Player's edge with these rules: %+.2f %%", edge * 100);
  return text;
}

}  // namespace bj
