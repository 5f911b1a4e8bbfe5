#pragma once
// What the casino options screen shows for the nine option groups of the rules: the caption
// of each option, the name of each group's option buttons and the caption of its frame.
#include <string>

namespace bj {

// Caption of option `index` of `group`, as on the casino options screen; "" outside the groups
// and their options.
const char* OptionCaption(int group, int index);
// Control name of the group's option-button array ("optPeek", ...).
const char* GroupControlName(int group);
// Caption of the frame that holds the group.
const char* GroupFrameCaption(int group);

// The line under the frames: "Player's edge with these rules: -0.48 %", the return per unit
// bet as a percentage with two decimals and its sign.
std::string EdgeCaption(double edge);

}  // namespace bj
