// Bet ramps: what the reader takes and refuses, and the bet a ramp gives at each count.
#include <gtest/gtest.h>

#include "game/BetRamp.h"

namespace bj {
namespace {

// Counts from -20 to 20 and bets up to 1000 are accepted, both ends included. Bets may fall as the
// count rises, as in "-20:1000,20:1". Writing back drops plus signs and leading zeros, so "007:03"
// becomes "7:3".
TEST(BetRamp, ReadsGoodRampsAndWritesThemBack) {
  struct Case {
    const char* text;
    BetRamp ramp;
    const char* written;
  };
  const Case cases[] = {
      {"0:1", {{0, 1}}, "0:1"},
      {"0:1,2:2,3:5,5:20", {{0, 1}, {2, 2}, {3, 5}, {5, 20}}, "0:1,2:2,3:5,5:20"},
      {"-2:1,+1:4", {{-2, 1}, {1, 4}}, "-2:1,1:4"},
      {"-20:1000,20:1", {{-20, 1000}, {20, 1}}, "-20:1000,20:1"},
      {"007:03", {{7, 3}}, "7:3"},
  };
  for (const Case& c : cases) {
    std::string error;
    const std::optional<BetRamp> ramp = ParseRamp(c.text, error);
    ASSERT_TRUE(ramp) << c.text << ": " << error;
    EXPECT_EQ(*ramp, c.ramp) << c.text;
    EXPECT_EQ(RampText(*ramp), c.written) << c.text;
  }
  std::string error;
  EXPECT_EQ(ParseRamp(RampText(DefaultRamp()), error), DefaultRamp());
}

// The rows at 21, -21 and 1001 lie one past a limit, and the twenty nines overflow 64 bits. Steps
// are split at commas, so "0:1;2:2" is one step whose bet is "1;2:2". Equal counts are refused
// too: "2:2,2:3" does not rise.
TEST(BetRamp, RefusesBadRampsSayingWhy) {
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"", "TC:units"},
      {"0:1,", "TC:units"},
      {",0:1", "TC:units"},
      {"0", "TC:units"},
      {"0:1;2:2", "bet"},
      {"x:1", "true count"},
      {":1", "true count"},
      {"-:1", "true count"},
      {"21:1", "true count"},
      {"-21:1", "true count"},
      {"1.5:2", "true count"},
      {" 0:1", "true count"},
      {"0:", "bet"},
      {"0:0", "bet"},
      {"0:-1", "bet"},
      {"0:1001", "bet"},
      {"0:99999999999999999999", "bet"},
      {"0:1 ", "bet"},
      {"2:2,2:3", "rise"},
      {"3:1,2:2", "rise"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseRamp(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << ": " << error;
  }
}

TEST(BetRamp, BetsThoseOfTheHighestCountAtOrBelowAndTheLowestsBelowAll) {
  // Count 4 has no step of its own and takes the bet of 3, five units; 30 takes that of 5.
  const BetRamp ramp{{0, 1}, {2, 2}, {3, 5}, {5, 20}};
  const std::pair<int, int> bets[] = {{-10, 1}, {-1, 1}, {0, 1},  {1, 1},  {2, 2},
                                      {3, 5},   {4, 5},  {5, 20}, {30, 20}};
  for (const auto& [count, units] : bets) EXPECT_EQ(RampBet(ramp, count), units) << count;
  // The lowest bet above is 1, which a fixed minimum of one unit would also give; here it is 3.
  const BetRamp lowFirst{{2, 3}, {4, 6}};
  EXPECT_EQ(RampBet(lowFirst, -5), 3);
}

}  // namespace
}  // namespace bj
