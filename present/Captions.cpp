#include "present/Captions.h"

#include "present/Format.h"

namespace bj {

std::string DrawCaption(float ev) { return "DRAW    " + FormatNumber(ev, "##.000"); }
std::string StandCaption(float ev) { return "STAND   " + FormatNumber(ev, "##.000"); }
std::string DoubleCaption(float ev) { return "DOUBLE   " + FormatNumber(ev, "##.000"); }
std::string SplitCaption(float ev) { return " SPLIT   " + FormatNumber(ev, "##.000"); }
std::string SurrenderCaption(float ev) { return "SURRENDER " + FormatNumber(ev, "##.000"); }
std::string InsuranceCaption(float ev) { return "INSURANCE " + FormatNumber(ev, "##.000"); }
std::string NoInsuranceCaption(float ev) { return "NO INSURANCE " + FormatNumber(ev, "##.000"); }

}  // namespace bj
