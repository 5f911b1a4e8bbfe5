#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/BasicTables.h"
#include "engine/HandValue.h"
#include "files/ProbTables.h"

namespace bj {
namespace {

constexpr float kUntouched = 9.0f;

// The cells a computation fills, by table and second index.
bool Filled(const TotalTable& table, const StrategyTables& t, int row) {
  if (&table == &t.HardStrategy) return row >= 8;
  if (&table == &t.SoftStrategy) return row >= 12;
  if (&table == &t.HardDoubleStrategy) return row >= 9 && row <= 11;
  return row >= 13 && row <= 18;  // SoftDoubleStrategy
}

StrategyTables Prefilled() {
  StrategyTables w;
  for (TotalTable* t :
       {&w.HardStrategy, &w.SoftStrategy, &w.HardDoubleStrategy, &w.SoftDoubleStrategy}) {
    for (auto& row : *t) row.fill(kUntouched);
  }
  for (auto& row : w.PairSplitStrategy) row.fill(kUntouched);
  return w;
}

struct Computed {
  Engine engine;
  StrategyTables work;
  ProbTables out;
};

Computed Compute(const Rules& rules, bool prefill = false) {
  Computed c;
  if (prefill) c.work = Prefilled();
  c.out.Reserved = 'r';
  // Leftovers from an earlier evaluation must not matter.
  c.engine.UpCard = 3;
  c.engine.HitCard = 4;
  c.engine.SoftAces = 1;
  CalcBasicTables(c.engine, rules, c.work);
  // The record as "Calc Basic Prob" and the analyser's --write make it.
  c.out.Tables = c.work;
  c.out.StoreRules(rules);
  return c;
}

TEST(CalcBasicTables, OneDeckStandsOnDoubleAndSplitsAsExpected) {
  Rules rules;  // one deck, S17, DAS
  const Computed c = Compute(rules);
  const StrategyTables& t = c.out.Tables;
  for (int u = 4; u <= 6; ++u) EXPECT_LT(t.HardStrategy[u][12], 0.0f) << "hard 12 vs " << u;
  for (int u = 1; u <= 10; ++u) {
    EXPECT_GT(t.PairSplitStrategy[u][8], 0.0f) << "8,8 vs " << u;
    EXPECT_LT(t.PairSplitStrategy[u][10], 0.0f) << "10,10 vs " << u;
    EXPECT_GT(t.HardDoubleStrategy[u][11], 0.0f) << "11 vs " << u;
    EXPECT_GT(t.PairSplitStrategy[u][1], 0.0f) << "A,A vs " << u;
    for (int total = 17; total <= 21; ++total) {
      EXPECT_LT(t.HardStrategy[u][total], 0.0f) << "hard " << total << " vs " << u;
    }
    for (int total = 8; total <= 11; ++total) {
      EXPECT_EQ(t.HardStrategy[u][total], 0.0f) << "hard " << total << " vs " << u;
    }
    EXPECT_GT(t.SoftStrategy[u][12], 0.0f) << "soft 12 vs " << u;
    EXPECT_LT(t.SoftStrategy[u][19], 0.0f) << "soft 19 vs " << u;
  }
  EXPECT_GT(t.HardStrategy[10][16], 0.0f);  // hit 16 against a ten (one deck, up-card only)
  EXPECT_GT(t.HardStrategy[7][12], 0.0f);
}

// Every filled cell comes from evaluations that had a usable composition (an unusable one
// gives exactly 0 or -2 differences), at one deck where the counts run lowest; every other
// cell passes through from the working tables.
TEST(CalcBasicTables, FillsExactlyItsCells) {
  const Computed c = Compute(Rules{}, /*prefill=*/true);
  const StrategyTables& t = c.out.Tables;
  EXPECT_EQ(t, c.work);
  for (const TotalTable* table :
       {&t.HardStrategy, &t.SoftStrategy, &t.HardDoubleStrategy, &t.SoftDoubleStrategy}) {
    for (int u = 0; u <= 10; ++u) {
      for (int row = 0; row <= 21; ++row) {
        const float v = (*table)[u][row];
        if (u >= 1 && row >= 1 && Filled(*table, t, row)) {
          EXPECT_NE(v, kUntouched) << u << " " << row;
          EXPECT_TRUE(std::isfinite(v));
          // Hard 8..11 are filled with 0; anything else exactly 0 means a failed evaluation.
          if (table != &t.HardStrategy || row >= 12) {
            EXPECT_NE(v, 0.0f) << u << " " << row;
          }
        } else {
          EXPECT_EQ(v, kUntouched) << u << " " << row;
        }
      }
    }
  }
  for (int u = 0; u <= 10; ++u) {
    for (int p = 0; p <= 10; ++p) {
      const float v = t.PairSplitStrategy[u][p];
      if (u >= 1 && p >= 1) {
        EXPECT_NE(v, kUntouched);
        EXPECT_NE(v, 0.0f);
        EXPECT_GT(v, -1.9f) << u << " " << p;  // an evaluation that failed leaves -2 - 0
      } else {
        EXPECT_EQ(v, kUntouched);
      }
    }
  }
}

// Whatever the engine held before (another computation under other rules, a hand valued from
// two decks), the tables are those of a fresh engine, and again on the same engine.
TEST(CalcBasicTables, AnEngineUsedBeforeGivesTheSameTables) {
  for (int decks : {1, 6}) {
    Rules rules;
    rules.NumDecks = static_cast<int16_t>(decks);
    const Computed fresh = Compute(rules);

    Engine used;
    Rules other;
    other.NumDecks = 8;
    other.HitSoft17 = 'Y';
    other.DoubleAfterSplit = 'N';
    StrategyTables discarded;
    CalcBasicTables(used, other, discarded);
    ValueHand(used, other, FullShoeLess(2, {1, 10, 6}), {1, 16, 0, 10, 6, 0}, true);

    StrategyTables again;
    CalcBasicTables(used, rules, again);
    EXPECT_EQ(again, fresh.work) << decks << " decks";
    CalcBasicTables(used, rules, again);
    EXPECT_EQ(again, fresh.work) << decks << " decks, twice";
  }
}

// The rules in force go into the record (the reserved character stays), and the doubling
// rows are computed whatever the doubling rule allows.
TEST(CalcBasicTables, StoresTheRulesAndComputesEveryDoublingRow) {
  Rules rules;
  rules.NumDecks = 2;
  rules.HitSoft17 = 'Y';
  rules.DoubleMinTotal = 10;
  rules.DoubleAnyCards = 'N';
  rules.DoubleAnyTotal = 'N';
  rules.DoubleAfterSplit = 'N';
  rules.SplitAcesRule = 2;
  rules.PeekRule = 'A';
  const Computed c = Compute(rules);
  EXPECT_EQ(c.out.NumDecks, 2);
  EXPECT_EQ(c.out.HitSoft17, 'Y');
  EXPECT_EQ(c.out.DoubleMinTotal, 10);
  EXPECT_EQ(c.out.DoubleAnyCards, 'N');
  EXPECT_EQ(c.out.DoubleAnyTotal, 'N');
  EXPECT_EQ(c.out.DoubleAfterSplit, 'N');
  EXPECT_EQ(c.out.SplitAcesRule, 2);
  EXPECT_EQ(c.out.PeekRule, 'A');
  EXPECT_EQ(c.out.Reserved, 'r');
  EXPECT_EQ(c.engine.HitSoft17, 'Y');
  for (int u = 1; u <= 10; ++u) {
    EXPECT_NE(c.out.Tables.HardDoubleStrategy[u][9], 0.0f) << u;
    for (int soft = 13; soft <= 18; ++soft) {
      EXPECT_NE(c.out.Tables.SoftDoubleStrategy[u][soft], 0.0f) << u << " " << soft;
    }
  }
  // Doubling soft 17 against a 6 pays even though the rules here do not allow it.
  EXPECT_GT(c.out.Tables.SoftDoubleStrategy[6][17], 0.0f);
}

// The tables are the differences of the values EvaluateHand gives for the same hands.
TEST(CalcBasicTables, CellsAreDifferencesOfEvaluations) {
  Rules rules;
  rules.NumDecks = 8;
  const Computed c = Compute(rules);
  const StrategyTables& t = c.out.Tables;
  for (int u : {1, 6, 10}) {
    // 5,6 with 5,6 and the up-card out.
    Engine e;
    e.SetRules(rules);
    e.SetFullShoe(8);
    e.RankCount[u]--;
    e.RankCount[5]--;
    e.RankCount[6]--;
    e.CardsLeft = static_cast<int16_t>(e.CardsLeft - 3);
    e.UpCard = static_cast<int16_t>(u);
    e.PlayerTotal = 11;
    e.FirstCard = 5;
    e.SecondCard = 4;
    ASSERT_TRUE(e.EvaluateHand());
    EXPECT_EQ(t.HardDoubleStrategy[u][11], e.EvDouble - e.EvDraw) << u;

    // 8,8
    e.SetFullShoe(8);
    e.RankCount[u]--;
    e.RankCount[8] = static_cast<int16_t>(e.RankCount[8] - 2);
    e.CardsLeft = static_cast<int16_t>(e.CardsLeft - 3);
    e.PlayerTotal = 16;
    e.FirstCard = e.SecondCard = 8;
    ASSERT_TRUE(e.EvaluateHand());
    EXPECT_EQ(t.PairSplitStrategy[u][8],
              e.EvSplit - std::max(std::max(e.EvDraw, e.EvStand), e.EvDouble))
        << u;
  }
}

}  // namespace
}  // namespace bj
