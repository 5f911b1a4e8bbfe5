#pragma once
// What the analyser checks after an evaluation, so that it never prints a number the engine
// could not really compute. Why a hand cannot be valued at all comes from the front door.
#include <cmath>

#include "engine/HandValue.h"

namespace bj::cli {

inline bool OutputsFinite(const HandValue& v) {
  bool finite = std::isfinite(v.Draw) && std::isfinite(v.Stand) && std::isfinite(v.Double) &&
                std::isfinite(v.Split) && std::isfinite(v.DealerBust);
  for (int t = 17; t <= 21; ++t) finite = finite && std::isfinite(v.DealerProb[t]);
  return finite;
}

}  // namespace bj::cli
