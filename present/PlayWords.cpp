/*
 * Finds a play's spellings in a constant table by its enumeration value and returns a reference to
 * static storage, so the result stays valid for the whole run.
 */
#include "present/PlayWords.h"

#include <array>
#include <cstddef>

namespace bj {

namespace {

// In the order of the enumeration.
constexpr std::array<PlayWords, 8> kWords{{
    {"DRAW", "DRAW", "draw"},
    {"STAND", "STAND", "stand"},
    {"DOUBLE", "DOUBLE DOWN", "double"},
    {"SPLIT", "SPLIT", "split"},
    {"SURRENDER", "SURRENDER", "surrender"},
    {"INSURANCE", "INSURANCE", "insurance"},
    {"NO INSURANCE", "NO INSURANCE", "no insurance"},
    {"NO ANSWER", "NO ANSWER", "no_answer"},
}};
// Checks only the number of rows; their order must be kept by hand.
static_assert(kWords.size() == static_cast<std::size_t>(Play::NoAnswer) + 1);

constexpr PlayWords kNone{"", "", ""};

}  // namespace

const PlayWords& WordsOf(Play p) {
  // A negative number becomes a huge size_t, so the upper bound alone rejects it.
  const auto i = static_cast<std::size_t>(p);
  return i < kWords.size() ? kWords[i] : kNone;
}

}  // namespace bj
