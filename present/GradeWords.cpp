/*
 * Turns grading results into display text: captions come from a table, and sentences are put
 * together from a play's word and numbers that share one three-decimal format. The functions hold
 * no state and judge nothing themselves; the margins and costs arrive already worked out.
 */
#include "present/GradeWords.h"

#include <array>
#include <cstddef>

#include "present/Format.h"
#include "present/PlayWords.h"

namespace bj {

namespace {

// In the order of the enumeration.
constexpr std::array<const char*, 3> kCaptions{"Basic strategy", "Count (Hi-Lo)", "Perfect play"};
// Captions are found by position, so the table must end exactly at Perfect; a caption added or
// dropped alone stops the build.
static_assert(kCaptions.size() == static_cast<std::size_t>(Standard::Perfect) + 1);

std::string Three(double v) { return FormatNumber(v, "##.000"); }

// to_string supplies the minus itself and zero stays bare: 3 gives "+3", 0 gives "0", -2 gives
// "-2".
std::string Signed(int n) { return n > 0 ? "+" + std::to_string(n) : std::to_string(n); }

}  // namespace

const char* StandardCaption(Standard s) {
  const auto i = static_cast<std::size_t>(s);
  return i < kCaptions.size() ? kCaptions[i] : "";
}

std::string StandardSays(Standard s, Play play, int trueCount, bool verdict) {
  const std::string word = PlayWord(play);
  switch (s) {
    case Standard::Chart:
      return (verdict ? "Chart: " : "The chart says ") + word + ".";
    case Standard::Count:
      return "At true count " + Signed(trueCount) + " the index says " + word + ".";
    case Standard::Perfect:
      break;
  }
  // Perfect and any number outside the enumeration both end here, so every input yields a
  // sentence.
  return word + " was best.";
}

std::string PerfectSays(Play play, float margin) {
  return "These cards favour " + std::string(PlayWord(play)) + " by " + Three(margin) + ".";
}

std::string CostSays(Play chosen, float cost) {
  return std::string(PlayWord(chosen)) + " cost " + Three(cost) + " of the bet.";
}

std::string BestWas(Play best, float bestValue, Play chosen, float chosenValue, float cost) {
  return std::string(PlayWord(best)) + " was best: " + Three(bestValue) + "; " + PlayWord(chosen) +
         " " + Three(chosenValue) + " cost " + Three(cost) + " of the bet";
}

}  // namespace bj
