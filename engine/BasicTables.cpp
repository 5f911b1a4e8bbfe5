// The basic-strategy tables: for each up-card, the draw/stand gains from a full shoe less the
// up-card, and the doubling and splitting gains with the hand's own cards taken out too.
#include "engine/BasicTables.h"

#include <algorithm>

namespace bj {

void CalcBasicTables(Engine& engine, const Rules& rules, StrategyTables& work, ProbTables& out) {
  Engine& e = engine;
  auto& rc = e.RankCount;
  e.SetRules(rules);

  e.SetFullShoe(rules.NumDecks);
  e.HitCard = 0;
  --e.CardsLeft;  // the up-card about to be taken out

  for (e.UpCard = 1; e.UpCard <= 10; ++e.UpCard) {
    const int u = e.UpCard;
    --rc[u];

    e.DealerOutcomes();
    e.BuildHardTable();
    for (int t = 8; t <= 21; ++t) work.HardStrategy[u][t] = e.HardDrawGain[t];

    // The soft table as seen with one ace in the hand; the dealer outcomes stay as they are.
    --rc[1];
    --e.CardsLeft;
    e.BuildSoftTable();
    ++rc[1];
    ++e.CardsLeft;
    for (int t = 12; t <= 21; ++t) work.SoftStrategy[u][t] = e.SoftDrawGain[t];

    // Hard doubling on 5,4 then 5,5 then 5,6. FirstCard and SecondCard stay 5 and 4, so
    // 5,5 is never taken for a pair.
    e.FirstCard = 5;
    e.SecondCard = 4;
    e.PlayerTotal = 9;
    --rc[4];
    --rc[5];
    e.CardsLeft = static_cast<int16_t>(e.CardsLeft - 2);
    for (int hand = 0; hand < 3; ++hand) {
      e.PlayerTotal = static_cast<int16_t>(9 + hand);
      e.SoftAces = 0;
      e.EvaluateHand();
      work.HardDoubleStrategy[u][e.PlayerTotal] = e.EvDouble - e.EvDraw;
      if (hand == 0) {  // 5,4 becomes 5,5
        ++rc[4];
        --rc[5];
      } else if (hand == 1) {  // 5,5 becomes 5,6
        ++rc[5];
        --rc[6];
      } else {  // 5,6 goes back
        ++rc[5];
        ++rc[6];
      }
    }

    // Soft doubling on A,2 .. A,7; CardsLeft is still two lower.
    --rc[1];
    e.FirstCard = 1;
    for (e.SecondCard = 2; e.SecondCard <= 7; ++e.SecondCard) {
      e.PlayerTotal = static_cast<int16_t>(1 + e.SecondCard);
      --rc[e.SecondCard];
      e.SoftAces = 1;
      e.EvaluateHand();
      work.SoftDoubleStrategy[u][e.PlayerTotal + 10] =
          e.EvDouble - (e.EvDraw > e.EvStand ? e.EvDraw : e.EvStand);
      ++rc[e.SecondCard];
    }
    ++rc[1];
    e.CardsLeft = static_cast<int16_t>(e.CardsLeft + 2);

    // A pair of aces: splitting against drawing only.
    e.FirstCard = 1;
    e.SecondCard = 1;
    e.SoftAces = 2;
    e.PlayerTotal = 2;
    rc[1] = static_cast<int16_t>(rc[1] - 2);
    e.CardsLeft = static_cast<int16_t>(e.CardsLeft - 2);
    e.EvaluateHand();
    work.PairSplitStrategy[u][1] = e.EvSplit - e.EvDraw;
    rc[1] = static_cast<int16_t>(rc[1] + 2);

    // The other pairs; CardsLeft is still two lower.
    e.SoftAces = 0;
    for (e.FirstCard = 2; e.FirstCard <= 10; ++e.FirstCard) {
      const int f = e.FirstCard;
      e.SecondCard = e.FirstCard;
      e.PlayerTotal = static_cast<int16_t>(2 * f);
      rc[f] = static_cast<int16_t>(rc[f] - 2);
      e.EvaluateHand();
      rc[f] = static_cast<int16_t>(rc[f] + 2);
      work.PairSplitStrategy[u][f] = e.EvSplit - std::max({e.EvDraw, e.EvStand, e.EvDouble});
    }

    e.CardsLeft = static_cast<int16_t>(e.CardsLeft + 2);
    ++rc[u];
  }
  ++e.CardsLeft;  // a full shoe again

  out.Tables = work;
  out.StoreRules(rules);
}

FileWriteResult CalcAndWriteBasicTables(Engine& engine, const Rules& rules, StrategyTables work,
                                        ProbTables& tables, const std::string& path) {
  CalcBasicTables(engine, rules, work, tables);
  return WriteProbTables(path, tables);
}

}  // namespace bj
