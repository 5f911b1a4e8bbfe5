// The exact edge against figures recorded from the straightforward solver before its speed work:
// the faster walks and memos must give the same values, not merely plausible ones.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ExactEdge.h"
#include "engine_test_support.h"

namespace bj {
namespace {

using test::kSanitized;

// One table's rules beside the edge expected for it. The char fields are copied unchanged into
// Rules, and name becomes the last part of the test's name.
struct Recorded {
  const char* name;
  int decks;
  char hitSoft17;
  char doubleAfterSplit;
  char doubleAnyCards;
  bool lateSurrender;
  char peek;
  double edge;  // a fraction of the bet
};

// Rules fields that Recorded has no column for, such as SplitAcesRule, keep their defaults, so the
// recorded figures also rest on those defaults.
Rules RulesOf(const Recorded& c) {
  Rules r;
  r.NumDecks = static_cast<int16_t>(c.decks);
  r.HitSoft17 = c.hitSoft17;
  r.DoubleAfterSplit = c.doubleAfterSplit;
  r.DoubleAnyCards = c.doubleAnyCards;
  r.LateSurrender = c.lateSurrender;
  r.PeekRule = c.peek;
  return r;
}

class ExactEdgeRecorded : public testing::TestWithParam<Recorded> {};

// Skipped in sanitized builds, where working out a whole edge for each table would take too long.
TEST_P(ExactEdgeRecorded, EqualsTheRecordedFigure) {
  const Recorded& c = GetParam();
  if (kSanitized) GTEST_SKIP() << "a full edge";
  const double edge = ComputeExactEdge(RulesOf(c)).edge;
  // The tolerance is relative: an edge of about 0.00153 may differ by only 1.5e-12. fabs keeps it
  // positive for the tables whose edge is negative.
  EXPECT_NEAR(edge, c.edge, 1e-9 * std::fabs(c.edge)) << std::to_string(edge);
}

// GoogleTest needs each generated name to be unique and made of letters, digits or underscores, so
// a new row's name cannot hold spaces or commas.
INSTANTIATE_TEST_SUITE_P(
    Tables, ExactEdgeRecorded,
    testing::Values(
        Recorded{"OneDeckS17Das", 1, 'N', 'Y', 'N', false, 'Y', 0.0015311999579408209},
        Recorded{"OneDeckH17AnyCardsSurrender", 1, 'Y', 'N', 'Y', true, 'Y', 0.0011097428985040805},
        Recorded{"TwoDecksH17NoPeek", 2, 'Y', 'Y', 'N', false, 'N', -0.0042443844663258706},
        Recorded{"TwoDecksS17AnyCardsDas", 2, 'N', 'Y', 'Y', false, 'Y', 0.00014685869236857885},
        Recorded{"SixDecksS17Surrender", 6, 'N', 'Y', 'N', true, 'Y', -0.0038428409851546178},
        Recorded{"SixDecksH17AnyCardsNoDas", 6, 'Y', 'N', 'Y', false, 'Y', -0.0056683859714759879},
        Recorded{"EightDecksS17Das", 8, 'N', 'Y', 'N', false, 'Y', -0.0048578035894725757},
        Recorded{"EightDecksS17AnyCardsDas", 8, 'N', 'Y', 'Y', false, 'Y', -0.0025613297258690604},
        Recorded{"EightDecksH17SurrenderNoPeek", 8, 'Y', 'Y', 'N', true, 'N',
                 0.00017356123413792696}),
    [](const testing::TestParamInfo<Recorded>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bj
