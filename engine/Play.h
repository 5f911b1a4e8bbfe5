#pragma once
// The plays the player can make, and the best of the four the engine values.
#include <cstdint>

namespace bj {

// Stored by number in the history of the rounds: new plays go at the end. Surrender is weighed
// apart from the four (engine/HandValue.h: ValueChoices); insurance is its own question.
enum class Play : uint8_t { Draw, Stand, Double, Split, Surrender, Insurance, NoInsurance };

// The option shown in green, by strict comparisons: on equal values standing goes before
// drawing, doubling before both, and splitting before all. Always one of the four.
Play BestChoice(float draw, float stand, float dbl, float split);

}  // namespace bj
