#pragma once
// The casino rules in force and the nine option groups that set them.
#include <cstdint>

#include "rules/Timings.h"

namespace bj {

// Flags are one-letter codes compared with 'Y', 'A' and 'N'.
struct Rules {
  int16_t NumDecks = 1;
  char PeekRule = 'Y';
  char HitSoft17 = 'N';
  int16_t SplitAcesRule = 1;
  int16_t DoubleMinTotal = 7;
  char DoubleAnyCards = 'N';
  char DoubleAnyTotal = 'Y';
  char DoubleAfterSplit = 'Y';
  float BlackjackPays = 1.5f;
  char InsuranceOffered = 'Y';
  // Late surrender is offered exactly when the table shows its Surrender button.
  bool LateSurrender = false;
  int16_t AnimSteps = kDefaultAnimSteps;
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
