#pragma once
// The probability engine: exact dealer outcomes and the values of the player's options.
// The screens and the analyser value a hand through the front door, ValueHand
// (engine/HandValue.h), which loads the rules, the composition of unseen cards and the hand,
// runs EvaluateHand and reads the outputs; the basic-table computation drives the passes
// itself. Every array is fixed; nothing is allocated during an evaluation.
#include <array>
#include <cstdint>
#include <span>

#include "rules/Rules.h"
#include "rules/Shoe.h"

namespace bj {

// The dealer's outcomes for one composition, as DealerOutcomes leaves them.
struct DealerOutcome {
  std::array<float, 31> Prob{};  // DealerProb
  float Bust = 0;                // DealerBust
};

// The most compositions DealerOutcomesBatch values in one enumeration: the 19 of one up-card
// in the basic tables fit.
inline constexpr int kDealerLanes = 20;

// DealerOutcomes for many compositions against one up-card: out[i] is bit for bit what
// DealerOutcomes gives for unseen[i], UpCard and HitSoft17. The compositions are walked
// kDealerLanes at a time, each lane doing the same single-precision operations in the same
// order as the one-composition form. out must be as long as unseen.
void DealerOutcomesBatch(int upCard, char hitSoft17, std::span<const Composition> unseen,
                         std::span<DealerOutcome> out);

// The rules are inputs too: the engine is its TableRules. It reads HitSoft17 and the doubling
// and splitting rules; the composition stands for NumDecks, DoubleMinTotal 7 for any total, and
// the peek is its callers' to weigh.
class Engine : public TableRules {
 public:
  // The engine asks for at least this many unseen cards (the dealer may draw five).
  static constexpr int kMinUnseen = 5;

  // ---- inputs ----
  int16_t UpCard = 0;       // 1 (ace) .. 10
  int16_t PlayerTotal = 0;  // aces counted 1
  int16_t SoftAces = 0;     // aces that may still count 11; cleared when that would bust
  int16_t FirstCard = 0;
  int16_t SecondCard = 0;
  int16_t HitCard = 0;                  // 0 while the hand holds only its first two cards
  std::array<int16_t, 11> RankCount{};  // unseen cards by rank 1..10
  int16_t CardsLeft = 0;

  void SetRules(const Rules& rules);  // the TableRules of `rules`
  void SetComposition(const Composition& c);
  Composition GetComposition() const;
  void SetFullShoe(int decks);  // FullShoeLess(decks, {})
  // At least kMinUnseen unseen cards, no negative count, and the counts add up
  // (CountsUnvalued in engine/HandValue.h says which fails).
  bool CompositionUsable() const;

  // ---- outputs ----
  float EvDraw = 0;
  float EvStand = 0;
  float EvDouble = 0;
  float EvSplit = -2;
  std::array<float, 31> DealerProb{};  // 1..30; 17..21 are read
  float DealerBust = 0;

  // ---- work tables, readable for tests and the basic-table computation ----
  std::array<float, 32> NextTotalProb{};  // 1..31
  std::array<bool, 32> NextTotalSoft{};
  float NextBustProb = 0;
  std::array<float, 22> HardDrawGain{};  // 1..21
  std::array<float, 22> HardBest{};
  std::array<float, 22> SoftDrawGain{};
  std::array<float, 22> SoftBest{};
  std::array<float, 22> StandMass{};

  // ---- procedures ----
  // With an unusable composition or an UpCard outside 1..10 it leaves every output 0.
  void DealerOutcomes();
  // Loads outcomes computed by DealerOutcomesBatch for this composition, UpCard and HitSoft17.
  void SetDealerOutcome(const DealerOutcome& dealer);
  void NextCardDist(int16_t total, int16_t soft);
  void StandValue(int16_t total);
  void OneCardValue(float& value);
  void DrawValueHigh(float& value);
  void BuildHardTable();
  void BuildSoftTable();
  void DrawValueLow(int16_t total, float& value, char AfterSplit);
  // Values the hand. When HandUnvalued (engine/HandValue.h) finds a reason not to (an UpCard
  // outside 1..10, a PlayerTotal outside 1..21, an unusable composition, or only dealer
  // blackjacks left) it evaluates nothing, sets every probability to 0, EvDraw, EvStand and
  // EvDouble to 0 and EvSplit to -2, and returns false.
  bool EvaluateHand();
  // The same with the dealer outcomes of this composition, UpCard and HitSoft17 already
  // computed (DealerOutcomesBatch) instead of running DealerOutcomes.
  bool EvaluateHand(const DealerOutcome& dealer);

 private:
  bool Evaluate(const DealerOutcome* dealer);
  // The ten quotients RankCount[r] / CardsLeft of NextCardDist, kept for the composition they
  // were computed for.
  std::array<float, 11> cardProb_{};
  std::array<int16_t, 11> cardProbCounts_{};
  int16_t cardProbLeft_ = -1;
};

}  // namespace bj
