#include "present/Captions.h"

#include <cstddef>
#include <string>

#include "present/Format.h"
#include "present/PlayWords.h"

namespace bj {

namespace {

// The play's word after `lead`, padded with spaces to `width` (one space at least), then the
// value.
std::string Caption(const char* lead, Play play, std::size_t width, float ev) {
  std::string text = std::string(lead) + PlayWord(play) + ' ';
  if (text.size() < width) text.resize(width, ' ');
  return text + FormatNumber(ev, "##.000");
}

}  // namespace

std::string DrawCaption(float ev) { return Caption("", Play::Draw, 8, ev); }
std::string StandCaption(float ev) { return Caption("", Play::Stand, 8, ev); }
std::string DoubleCaption(float ev) { return Caption("", Play::Double, 9, ev); }
std::string SplitCaption(float ev) { return Caption(" ", Play::Split, 9, ev); }
std::string SurrenderCaption(float ev) { return Caption("", Play::Surrender, 0, ev); }
std::string InsuranceCaption(float ev) { return Caption("", Play::Insurance, 0, ev); }
std::string NoInsuranceCaption(float ev) { return Caption("", Play::NoInsurance, 0, ev); }

}  // namespace bj
