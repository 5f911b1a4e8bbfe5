#pragma once
// The captions of the advice panel: a play's word and its value as "##.000".
#include <string>

namespace bj {

// "DRAW    .220", " SPLIT   .330" and the like; the spaces line the values up on the panel.
std::string DrawCaption(float ev);
std::string StandCaption(float ev);
std::string DoubleCaption(float ev);
std::string SplitCaption(float ev);
std::string SurrenderCaption(float ev);
std::string InsuranceCaption(float ev);
std::string NoInsuranceCaption(float ev);

}  // namespace bj
