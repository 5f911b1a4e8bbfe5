// Captions of the advice panel and the option it shows in green.
#include "engine/Advice.h"

#include "engine/Format.h"

namespace bj {

std::string DrawCaption(float ev) { return "DRAW    " + FormatNumber(ev, "##.000"); }
std::string StandCaption(float ev) { return "STAND   " + FormatNumber(ev, "##.000"); }
std::string DoubleCaption(float ev) { return "DOUBLE   " + FormatNumber(ev, "##.000"); }
std::string SplitCaption(float ev) { return " SPLIT   " + FormatNumber(ev, "##.000"); }
std::string SurrenderCaption(float ev) { return "SURRENDER " + FormatNumber(ev, "##.000"); }
std::string InsuranceCaption(float ev) { return "INSURANCE " + FormatNumber(ev, "##.000"); }
std::string NoInsuranceCaption(float ev) { return "NO INSURANCE " + FormatNumber(ev, "##.000"); }

// Compares draw with stand, the winner with dbl, and that winner with split. A tie fails the
// strict test and so goes to the option named second. With draw, stand and dbl all 0.1 and split
// -0.2, the first two tests fail and the last line finds 0.1 > -0.2, giving Double.
Choice BestChoice(float draw, float stand, float dbl, float split) {
  if (draw > stand) {
    if (draw > dbl) return draw > split ? Choice::Draw : Choice::Split;
    return dbl > split ? Choice::Double : Choice::Split;
  }
  if (stand > dbl) return stand > split ? Choice::Stand : Choice::Split;
  return dbl > split ? Choice::Double : Choice::Split;
}

const char* ChoiceName(Choice c) {
  switch (c) {
    case Choice::Draw:
      return "draw";
    case Choice::Stand:
      return "stand";
    case Choice::Double:
      return "double";
    case Choice::Split:
      return "split";
    case Choice::Surrender:
      return "surrender";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "";
}

}  // namespace bj
