#pragma once
// The plays the player can make, and the best of the four the engine values.
#include <cstdint>

namespace bj {

// Stored by number in the history of the rounds: new plays go at the end. Surrender is weighed
// apart from the four (engine/HandValue.h: ValueChoices); insurance is its own question, and
// NoAnswer is that question closing unanswered (played on as a "no").
enum class Play : uint8_t {
  Draw,
  Stand,
  Double,
  Split,
  Surrender,
  Insurance,
  NoInsurance,
  NoAnswer
};

// The standards a decision is graded by: the basic-strategy chart, the chart with the Hi-Lo
// index plays at the true count, and the best play for the cards unseen. Stored by number in
// the preferences: new standards go at the end.
enum class Standard : uint8_t { Chart, Count, Perfect };

// The option shown in green, by strict comparisons: on equal values standing goes before
// drawing, doubling before both, and splitting before all. Always one of the four.
Play BestChoice(float draw, float stand, float dbl, float split);

}  // namespace bj
