#pragma once
#include <cmath>

namespace bj {

// Nearest whole number, halves to the even neighbour.
inline int RoundHalfEven(double x) { return static_cast<int>(std::nearbyint(x)); }

}  // namespace bj
