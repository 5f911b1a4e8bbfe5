#include <gtest/gtest.h>

#include "engine/Advice.h"

namespace bj {
namespace {

TEST(Advice, Captions) {
  EXPECT_EQ(DrawCaption(0.22f), "DRAW    .220");
  EXPECT_EQ(StandCaption(-0.514f), "STAND   -.514");
  EXPECT_EQ(DoubleCaption(-2.0f), "DOUBLE   -2.000");
  EXPECT_EQ(SplitCaption(0.33f), " SPLIT   .330");
  EXPECT_EQ(DrawCaption(1.0f), "DRAW    1.000");
}

struct BestCase {
  float draw, stand, dbl, split;
  Choice best;
};

TEST(Advice, BestChoiceByStrictComparisons) {
  const BestCase cases[] = {
      // clear winners
      {0.3f, 0.1f, 0.2f, -2.0f, Choice::Draw},
      {0.1f, 0.3f, 0.2f, -2.0f, Choice::Stand},
      {0.1f, 0.2f, 0.3f, -2.0f, Choice::Double},
      {0.1f, 0.2f, 0.3f, 0.4f, Choice::Split},
      // ties: standing before drawing, doubling before both, splitting before all
      {0.2f, 0.2f, -2.0f, -2.0f, Choice::Stand},
      {0.2f, 0.1f, 0.2f, -2.0f, Choice::Double},
      {0.1f, 0.2f, 0.2f, -2.0f, Choice::Double},
      {0.2f, 0.2f, 0.2f, -2.0f, Choice::Double},
      {0.2f, 0.1f, -2.0f, 0.2f, Choice::Split},
      {0.1f, 0.2f, -2.0f, 0.2f, Choice::Split},
      {0.1f, 0.1f, 0.2f, 0.2f, Choice::Split},
      {0.2f, 0.2f, 0.2f, 0.2f, Choice::Split},
      // the sentinels never win against real values
      {-1.0f, -1.0f, -2.0f, -2.0f, Choice::Stand},
      {-0.399f, -0.178f, -0.799f, 0.330f, Choice::Split},
      // a disabled double (-2) loses even where doubling would have been best
      {0.220f, -0.514f, -2.0f, -2.0f, Choice::Draw},
  };
  for (const BestCase& c : cases) {
    EXPECT_EQ(BestChoice(c.draw, c.stand, c.dbl, c.split), c.best)
        << c.draw << " " << c.stand << " " << c.dbl << " " << c.split;
  }
}

TEST(Advice, ChoiceNames) {
  EXPECT_STREQ(ChoiceName(Choice::Draw), "draw");
  EXPECT_STREQ(ChoiceName(Choice::Stand), "stand");
  EXPECT_STREQ(ChoiceName(Choice::Double), "double");
  EXPECT_STREQ(ChoiceName(Choice::Split), "split");
}

}  // namespace
}  // namespace bj
