/*
 * Knocks the options out in pairs: the better of drawing and standing meets doubling, and that
 * winner meets splitting.
 */
#include "engine/Play.h"

namespace bj {

Play BestChoice(float draw, float stand, float dbl, float split) {
  if (draw > stand) {
    if (draw > dbl) return draw > split ? Play::Draw : Play::Split;
    return dbl > split ? Play::Double : Play::Split;
  }
  if (stand > dbl) return stand > split ? Play::Stand : Play::Split;
  return dbl > split ? Play::Double : Play::Split;
}

}  // namespace bj
