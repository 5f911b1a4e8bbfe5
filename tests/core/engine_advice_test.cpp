#include <gtest/gtest.h>

#include "engine/Play.h"

namespace bj {
namespace {

struct BestCase {
  float draw, stand, dbl, split;
  Play best;
};

TEST(Advice, BestChoiceByStrictComparisons) {
  const BestCase cases[] = {
      // clear winners
      {0.3f, 0.1f, 0.2f, -2.0f, Play::Draw},
      {0.1f, 0.3f, 0.2f, -2.0f, Play::Stand},
      {0.1f, 0.2f, 0.3f, -2.0f, Play::Double},
      {0.1f, 0.2f, 0.3f, 0.4f, Play::Split},
      // ties: standing before drawing, doubling before both, splitting before all
      {0.2f, 0.2f, -2.0f, -2.0f, Play::Stand},
      {0.2f, 0.1f, 0.2f, -2.0f, Play::Double},
      {0.1f, 0.2f, 0.2f, -2.0f, Play::Double},
      {0.2f, 0.2f, 0.2f, -2.0f, Play::Double},
      {0.2f, 0.1f, -2.0f, 0.2f, Play::Split},
      {0.1f, 0.2f, -2.0f, 0.2f, Play::Split},
      {0.1f, 0.1f, 0.2f, 0.2f, Play::Split},
      {0.2f, 0.2f, 0.2f, 0.2f, Play::Split},
      // the sentinels never win against real values
      {-1.0f, -1.0f, -2.0f, -2.0f, Play::Stand},
      {-0.399f, -0.178f, -0.799f, 0.330f, Play::Split},
      // a disabled double (-2) loses even where doubling would have been best
      {0.220f, -0.514f, -2.0f, -2.0f, Play::Draw},
  };
  for (const BestCase& c : cases) {
    EXPECT_EQ(BestChoice(c.draw, c.stand, c.dbl, c.split), c.best)
        << c.draw << " " << c.stand << " " << c.dbl << " " << c.split;
  }
}

}  // namespace
}  // namespace bj
