#pragma once
// The part of the advice panel that needs no screen: captions and the best choice.
#include <string>

namespace bj {

// Surrender is weighed apart from the four (engine/HandValue.h: ValueChoices).
enum class Choice { Draw, Stand, Double, Split, Surrender };

// "DRAW    " + "##.000" and the like.
std::string DrawCaption(float ev);
std::string StandCaption(float ev);
std::string DoubleCaption(float ev);
std::string SplitCaption(float ev);
std::string SurrenderCaption(float ev);
std::string InsuranceCaption(float ev);
std::string NoInsuranceCaption(float ev);

// The option to show in green, by strict comparisons: on equal values standing goes before
// drawing, doubling before both, and splitting before all.
Choice BestChoice(float draw, float stand, float dbl, float split);
const char* ChoiceName(Choice c);  // "draw", "stand", "double", "split", "surrender"

}  // namespace bj
