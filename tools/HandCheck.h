#pragma once
// Whether a batch request's hand inputs describe a hand that can be dealt, as the command line's
// cards always do: the engine values whatever it is given, so an impossible hand would get an
// impossible answer.
#include <string>

#include "engine/HandValue.h"

namespace bj::cli {

// Why no hand has these inputs, in one line; empty when one has. Takes inputs already within
// their ranges (cards 1..10, hit card 0..10, total 2..21).
std::string HandInputsProblem(const HandInputs& hand);

}  // namespace bj::cli
