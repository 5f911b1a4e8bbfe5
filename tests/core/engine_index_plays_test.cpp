// The late-surrender chart, the tables from any composition, the shoes of a true count and the
// index plays computed from them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/BasicTables.h"
#include "engine/ChartPlay.h"
#include "engine/CountShoe.h"
#include "engine/ExactTables.h"
#include "engine/HandValue.h"
#include "engine/IndexPlays.h"
#include "rules/MayDouble.h"

namespace bj {
namespace {

Rules RulesOf(int decks, char hitSoft17 = 'N', char peek = 'Y') {
  Rules r;
  r.NumDecks = static_cast<int16_t>(decks);
  r.HitSoft17 = hitSoft17;
  r.PeekRule = peek;
  return r;
}

// A ten and the second card against `up`, as the surrender chart values it.
HandInputs TenAnd(int up, int total) {
  HandInputs h;
  h.UpCard = static_cast<int16_t>(up);
  h.FirstCard = 10;
  h.SecondCard = static_cast<int16_t>(total - 10);
  h.PlayerTotal = static_cast<int16_t>(total);
  return h;
}

TEST(SurrenderChart, KnownCellsUnderEachPeekRule) {
  struct Case {
    const char* name;
    Rules rules;
    int total, up;
    bool surrender;
  };
  const Case cases[] = {
      {"16 v 10", RulesOf(6), 16, 10, true},
      {"15 v 10", RulesOf(6), 15, 10, true},
      {"16 v 9", RulesOf(6), 16, 9, true},
      {"16 v A", RulesOf(6), 16, 1, true},
      {"14 v 10", RulesOf(6), 14, 10, false},
      {"17 v A, dealer stands on soft 17", RulesOf(6), 17, 1, false},
      {"16 v 6", RulesOf(6), 16, 6, false},
      // Without the peek a natural still takes the bet: more hands give up against an ace or a
      // ten.
      {"12 v A, no peek", RulesOf(6, 'N', 'N'), 12, 1, true},
      {"17 v A, no peek", RulesOf(6, 'N', 'N'), 17, 1, true},
      {"14 v 10, no peek", RulesOf(6, 'N', 'N'), 14, 10, true},
      {"12 v A, peek under aces only", RulesOf(6, 'N', 'A'), 12, 1, false},
      {"14 v 10, peek under aces only", RulesOf(6, 'N', 'A'), 14, 10, true},
  };
  Engine engine;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Charts charts = CalcCharts(engine, c.rules);
    EXPECT_EQ(ChartCells(charts).FirstBetter(Chart::Surrender, c.total, c.up), c.surrender);
  }
}

// Every cell says what ValueChoices, which the table and the grading use, decides for the hand.
TEST(SurrenderChart, AgreesWithTheTablesWeighingEverywhere) {
  Engine engine, other;
  for (const Rules& rules : {RulesOf(1, 'Y', 'N'), RulesOf(6), RulesOf(2, 'N', 'A')}) {
    const Charts charts = CalcCharts(engine, rules);
    for (int up = 1; up <= 10; ++up) {
      for (int total = kSurrenderLowest; total <= kSurrenderHighest; ++total) {
        SCOPED_TRACE(testing::Message() << rules.NumDecks << " decks, " << total << " v " << up);
        const Composition unseen = FullShoeLess(rules.NumDecks, {up, 10, total - 10});
        const HandValue v = ValueChoices(other, rules, unseen, TenAnd(up, total),
                                         MayDoubleOnTwo(rules, total), true);
        const float cell = charts.surrender[up][total];
        EXPECT_EQ(cell > 0, v.best == Play::Surrender);
        EXPECT_NEAR(cell, kSurrenderValue - v.PlayOn, 1e-6);
      }
    }
    EXPECT_FLOAT_EQ(charts.insurance, InsuranceValue(FullShoeLess(rules.NumDecks, {1})));
  }
}

// A shoe other than the full one: a cell reads that shoe less the up-card and the hand.
TEST(TablesFrom, ValueTheHandsOfTheShoeGiven) {
  Composition shoe;
  shoe.SetFullShoe(2);
  shoe.RankCount[10] = static_cast<int16_t>(shoe.RankCount[10] - 12);
  shoe.RankCount[5] = static_cast<int16_t>(shoe.RankCount[5] + 4);
  shoe.CardsLeft = static_cast<int16_t>(shoe.CardsLeft - 8);
  const Rules rules = RulesOf(2);
  Engine engine;
  StrategyTables tables;
  CalcTablesFrom(engine, rules, shoe, tables);

  Composition unseen = shoe;
  for (int r : {6, 5, 6}) {
    --unseen.RankCount[r];
    --unseen.CardsLeft;
  }
  HandInputs h;
  h.UpCard = 6;
  h.FirstCard = 5;
  h.SecondCard = 6;
  h.PlayerTotal = 11;
  const HandValue v = ValueHand(engine, rules, unseen, h, true);
  EXPECT_EQ(tables.HardDoubleStrategy[6][11], v.Double - v.Draw);
}

// The running count of the cards a count shoe leaves out of the full shoe, by Hi-Lo.
int RunningCount(const Composition& c, int decks) {
  Composition full;
  full.SetFullShoe(decks);
  int count = 0;
  for (int r = 1; r <= 10; ++r) {
    const int tag = r >= 2 && r <= 6 ? 1 : (r == 1 || r == 10 ? -1 : 0);
    count += tag * (full.RankCount[r] - c.RankCount[r]);
  }
  return count;
}

TEST(CountShoes, FullSizeTwoPointsASwapAndNeverBelowTheFloor) {
  struct Case {
    int decks, sign;
    std::size_t swaps;  // how many are reachable out of 100
  };
  // One deck: a card of each low rank leaves before they reach three; going down, thirteen tens
  // and an ace.
  const Case cases[] = {{1, +1, 5}, {1, -1, 14}, {2, +1, 25}, {8, -1, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.decks << " decks, sign " << c.sign);
    const std::vector<Composition> shoes = CountShoes(c.decks, c.sign, 100);
    ASSERT_EQ(shoes.size(), c.swaps + 1);
    Composition full;
    full.SetFullShoe(c.decks);
    EXPECT_EQ(shoes.front(), full);
    for (std::size_t k = 0; k < shoes.size(); ++k) {
      const Composition& s = shoes[k];
      int sum = 0;
      for (int r = 1; r <= 10; ++r) {
        EXPECT_GE(s.RankCount[r], kCountShoeFloor);
        sum += s.RankCount[r];
      }
      EXPECT_EQ(sum, 52 * c.decks);
      EXPECT_EQ(s.CardsLeft, 52 * c.decks);
      EXPECT_EQ(RunningCount(s, c.decks), 2 * c.sign * static_cast<int>(k));
    }
  }
}

TEST(IndexPlays, CountZeroIsTheChart) {
  Engine engine;
  Rules tenEleven = RulesOf(8);
  tenEleven.DoubleMinTotal = 10;
  tenEleven.DoubleAfterSplit = 'N';
  for (const Rules& rules : {RulesOf(1, 'Y', 'N'), RulesOf(6), tenEleven}) {
    SCOPED_TRACE(testing::Message() << rules.NumDecks << " decks");
    const IndexPlays p = ComputeIndexPlays(rules);
    ASSERT_EQ(p.charts, CalcCharts(engine, rules));
    ASSERT_EQ(p.cells.size(), 401u);
    const ChartCells chart(p.charts);
    for (const IndexCell& c : p.cells) {
      EXPECT_EQ(c.FirstAt(0), chart.FirstBetter(c.chart, c.row, c.upCard))
          << static_cast<int>(c.chart) << " " << int{c.row} << " v " << int{c.upCard};
    }
    // And so the plays of every two-card hand.
    for (int up = 1; up <= 10; ++up) {
      for (int a = 1; a <= 10; ++a) {
        for (int b = a; b <= 10; ++b) {
          ChartPosition at;
          at.upCard = up;
          at.soft = a == 1;
          at.total = a + b + (at.soft ? 10 : 0);
          at.pairRank = a == b ? a : 0;
          at.mayDouble = MayDoubleOnTwo(rules, at.total);
          at.maySurrender = true;
          EXPECT_EQ(CountPlay(p, at, 0), ChartPlay(p.charts, at));
        }
      }
    }
  }
}

// By the exact method too, count 0 is the full shoe: its tables are the exact tables.
TEST(IndexPlays, ByTheExactMethodCountZeroIsTheExactChart) {
  const Rules rules = RulesOf(1, 'Y', 'N');
  const IndexPlays p = ComputeIndexPlays(rules, Method::Exact, 2);
  StrategyTables exact;
  CalcExactTables(rules, exact, 2);
  EXPECT_EQ(p.charts.tables, exact);
  const ChartCells chart(p.charts);
  for (const IndexCell& c : p.cells) {
    EXPECT_EQ(c.FirstAt(0), chart.FirstBetter(c.chart, c.row, c.upCard))
        << static_cast<int>(c.chart) << " " << int{c.row} << " v " << int{c.upCard};
  }
  // Surrender 16 against a ten, and insurance at a high count, as by the classic method.
  EXPECT_TRUE(chart.FirstBetter(Chart::Surrender, 16, 10));
  EXPECT_TRUE(p.Find(Chart::Insurance, 0, 1)->FirstAt(kIndexHighest));
}

// The published Hi-Lo indices for six decks, dealer standing on soft 17, doubling after a split:
// ours come from other shoes than a simulation's, so within a count of them.
TEST(IndexPlays, NearThePublishedOnesForSixDecks) {
  struct Case {
    const char* name;
    Chart chart;
    int row, up;
    int published;
    bool firstAbove;  // the first-named play is the one at and above the index
  };
  const Case cases[] = {
      {"insurance", Chart::Insurance, 0, 1, 3, true},
      {"16 v 10 stands", Chart::Hard, 16, 10, 0, false},
      {"12 v 3 stands", Chart::Hard, 12, 3, 2, false},
      {"10,10 v 6 splits", Chart::Pairs, 10, 6, 4, true},
      {"10 v 10 doubles", Chart::HardDouble, 10, 10, 4, true},
      {"15 v 10 surrenders", Chart::Surrender, 15, 10, 0, true},
  };
  const IndexPlays p = ComputeIndexPlays(RulesOf(6));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const IndexCell* cell = p.Find(c.chart, c.row, c.up);
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->changes.size(), 1u);
    EXPECT_LE(std::abs(cell->changes.front() - c.published), 1);
    EXPECT_EQ(cell->FirstAt(cell->changes.front()), c.firstAbove);
  }
}

TEST(IndexPlays, CountPlayTakesTheSideOfTheChange) {
  const IndexPlays p = ComputeIndexPlays(RulesOf(6));
  ChartPosition at;
  at.upCard = 10;
  at.total = 16;
  const IndexCell* stand = p.Find(Chart::Hard, 16, 10);
  ASSERT_TRUE(stand != nullptr && stand->changes.size() == 1);
  const int t = stand->changes.front();
  EXPECT_EQ(CountPlay(p, at, t - 1), Play::Draw);
  EXPECT_EQ(CountPlay(p, at, t), Play::Stand);
  EXPECT_EQ(CountPlay(p, at, 40), Play::Stand);  // beyond the counts examined: the last one's
  EXPECT_EQ(CountPlay(p, at, -40), Play::Draw);

  // Surrender comes first where it is live.
  at.total = 15;
  at.maySurrender = true;
  const IndexCell* give = p.Find(Chart::Surrender, 15, 10);
  ASSERT_TRUE(give != nullptr && give->changes.size() == 1);
  EXPECT_EQ(CountPlay(p, at, give->changes.front()), Play::Surrender);
  EXPECT_EQ(CountPlay(p, at, give->changes.front() - 1), Play::Draw);

  const IndexCell* insure = p.Find(Chart::Insurance, 0, 1);
  ASSERT_TRUE(insure != nullptr && insure->changes.size() == 1);
  EXPECT_TRUE(InsureByCells(CountCells(p, insure->changes.front())));
  EXPECT_FALSE(InsureByCells(CountCells(p, insure->changes.front() - 1)));
}

// One deck: odd counts lie halfway between two shoes; the threads change nothing.
TEST(IndexPlays, OddCountsOfOneDeckAreInterpolatedAndThreadsAgree) {
  const Rules rules = RulesOf(1, 'Y', 'N');
  const IndexPlays one = ComputeIndexPlays(rules, 1);
  const IndexPlays three = ComputeIndexPlays(rules, 3);
  ASSERT_EQ(one.cells.size(), three.cells.size());
  for (std::size_t i = 0; i < one.cells.size(); ++i) {
    const IndexCell& c = one.cells[i];
    EXPECT_EQ(c.valueAt, three.cells[i].valueAt);
    EXPECT_EQ(c.changes, three.cells[i].changes);
    for (std::size_t t = 1; t + 1 < c.valueAt.size(); t += 2) {
      EXPECT_NEAR(c.valueAt[t], (c.valueAt[t - 1] + c.valueAt[t + 1]) / 2, 1e-5);
    }
  }
}

}  // namespace
}  // namespace bj
