#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "present/Captions.h"
#include "present/Format.h"
#include "present/PlayWords.h"

namespace bj {
namespace {

struct NumberCase {
  double value;
  const char* pattern;
  const char* expected;
};

TEST(FormatNumber, Patterns) {
  const NumberCase cases[] = {
      // "##.000": no digit before the point below 1.
      {0.22, "##.000", ".220"},
      {-0.514, "##.000", "-.514"},
      {-2, "##.000", "-2.000"},
      {0.33, "##.000", ".330"},
      {1.5, "##.000", "1.500"},
      {12.3456, "##.000", "12.346"},
      {123.4, "##.000", "123.400"},  // more digits than the pattern: all are shown
      {0.9996, "##.000", "1.000"},   // rounding carries into the whole part
      {-0.9996, "##.000", "-1.000"},
      {0.0005, "##.000", ".001"},  // halves go away from zero, on the decimal value
      {-0.0005, "##.000", "-.001"},
      {0.0004, "##.000", ".000"},
      {-0.0004, "##.000", ".000"},  // rounds to zero: no sign
      {0, "##.000", ".000"},
      {2.675, "##.00", "2.68"},  // the double lies below 2.675; its decimal form does not
      {2.665, "##.00", "2.67"},
      {0.1245, "##.00", ".12"},
      {0.1255, "##.00", ".13"},
      // "#.0000": the dealer's probabilities.
      {0.1129, "#.0000", ".1129"},
      {0.11285, "#.0000", ".1129"},
      {0.11284999, "#.0000", ".1128"},
      {1, "#.0000", "1.0000"},
      {0, "#.0000", ".0000"},
      {0.00004, "#.0000", ".0000"},
      // "#0": at least one digit.
      {8, "#0", "8"},
      {10, "#0", "10"},
      {0, "#0", "0"},
      {0.5, "#0", "1"},
      {-0.4, "#0", "0"},
      {-3, "#0", "-3"},
      // "##": no required digit, so zero prints nothing.
      {21, "##", "21"},
      {5, "##", "5"},
      {0, "##", ""},
      {123, "##", "123"},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
  }
}

// Values the engine hands over are floats; their decimal form decides the rounding.
TEST(FormatNumber, SinglePrecisionValues) {
  EXPECT_EQ(FormatNumber(0.2225f, "##.000"), ".222");  // the float lies just below .2225
  EXPECT_EQ(FormatNumber(-0.3295f, "##.000"), "-.329");
  EXPECT_EQ(FormatNumber(1e30f, "#0").size(), 31u);
}

TEST(FormatMoney, DollarsAndCents) {
  struct Case {
    Money amount;
    const char* expected;
  };
  const Case cases[] = {
      {15 * kMoneyUnit, "$15.00"},
      {-125000, "-$12.50"},
      {0, "$0.00"},
      {37500, "$3.75"},
      {-25000, "-$2.50"},
      {1234567 * kMoneyUnit, "$1234567.00"},
      {49, "$0.00"},  // under half a cent
      {50, "$0.01"},  // half a cent rounds away from zero
      {-50, "-$0.01"},
      {-49, "$0.00"},  // rounds to zero: no sign
      {INT64_MIN, "-$922337203685477.58"},
      {INT64_MAX, "$922337203685477.58"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatMoney(c.amount), c.expected) << c.amount;
}

TEST(Advice, Captions) {
  EXPECT_EQ(DrawCaption(0.22f), "DRAW    .220");
  EXPECT_EQ(StandCaption(-0.514f), "STAND   -.514");
  EXPECT_EQ(DoubleCaption(-2.0f), "DOUBLE   -2.000");
  EXPECT_EQ(SplitCaption(0.33f), " SPLIT   .330");
  EXPECT_EQ(DrawCaption(1.0f), "DRAW    1.000");
  EXPECT_EQ(SurrenderCaption(-0.5f), "SURRENDER -.500");
  EXPECT_EQ(InsuranceCaption(0.038f), "INSURANCE .038");
  EXPECT_EQ(NoInsuranceCaption(0.0f), "NO INSURANCE .000");
}

// One table: the short word of the notes and the analyser's text, the statistics' long one
// (only doubling differs), and the analyser's JSON name.
TEST(PlayWords, EveryPlayInEveryForm) {
  struct Row {
    Play play;
    const char* word;
    const char* full;
    const char* lower;
  };
  const Row rows[] = {
      {Play::Draw, "DRAW", "DRAW", "draw"},
      {Play::Stand, "STAND", "STAND", "stand"},
      {Play::Double, "DOUBLE", "DOUBLE DOWN", "double"},
      {Play::Split, "SPLIT", "SPLIT", "split"},
      {Play::Surrender, "SURRENDER", "SURRENDER", "surrender"},
      {Play::Insurance, "INSURANCE", "INSURANCE", "insurance"},
      {Play::NoInsurance, "NO INSURANCE", "NO INSURANCE", "no insurance"},
      {Play::NoAnswer, "NO ANSWER", "NO ANSWER", "no_answer"},
  };
  for (const Row& r : rows) {
    EXPECT_STREQ(PlayWord(r.play), r.word);
    EXPECT_STREQ(WordsOf(r.play).full, r.full);
    EXPECT_STREQ(WordsOf(r.play).lower, r.lower);
  }
  // A number read back from elsewhere that names no play.
  EXPECT_STREQ(PlayWord(static_cast<Play>(8)), "");
  EXPECT_STREQ(WordsOf(static_cast<Play>(255)).full, "");
}

}  // namespace
}  // namespace bj
