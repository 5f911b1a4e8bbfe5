#pragma once
// A decision of the player valued for the position as it stood, and a finished round as the
// history keeps it. The round fills these; the table shows the notes and the history stores
// them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/Play.h"
#include "rules/Money.h"
#include "rules/Rules.h"

namespace bj {

// Below this the values shown (three decimals) tie: a play this close to the best is right.
constexpr float kGradeTolerance = 0.0005f;

// The kind of position, for the statistics' breakdown.
enum class PositionKind : uint8_t { Hard, Soft, Pair, Insurance };

// Each decision is graded by every standard (engine/Play.h: Standard); the player picks the one
// his notes follow. `best`, `bestValue` and `chosenValue` are the perfect standard's; all values
// are those the advice shows (DecisionValues).
struct Decision {
  int upCard = 0;          // the dealer's up-card, rank 1..10
  std::vector<int> cards;  // ranks (1..10) of the hand's cards when the decision was taken
  int total = 0;           // the hand's total, an ace counted 11 where it fits
  PositionKind kind = PositionKind::Hard;
  Play chosen = Play::Stand;  // NoAnswer: the insurance question closed unanswered
  float chosenValue = 0;
  Play best = Play::Stand;
  float bestValue = 0;
  Play chartPlay = Play::Stand;  // the basic-strategy chart's play, and its value
  float chartValue = 0;
  Play countPlay = Play::Stand;  // the chart with the index plays at `trueCount`, and its value
  float countValue = 0;
  int trueCount = 0;    // the true count shown when the decision was taken
  Money stake = 0;      // the bet the values are per unit of (the hand's bet before the play)
  bool valued = false;  // false when the position could not be valued: then it is not graded
  // False for a decision kept before the chart and count standards were graded: the perfect
  // verdict then stands in for theirs.
  bool standardsKnown = true;

  Play StandardPlay(Standard s) const {
    if (!standardsKnown) return best;
    return s == Standard::Chart ? chartPlay : s == Standard::Count ? countPlay : best;
  }
  float StandardValue(Standard s) const {
    if (!standardsKnown) return bestValue;
    return s == Standard::Chart ? chartValue : s == Standard::Count ? countValue : bestValue;
  }
  // What the chosen play gave away against the standard's, never below 0.
  float Cost(Standard s) const { return std::max(0.0f, StandardValue(s) - chosenValue); }
  // The chosen play differs from the standard's and their values do not tie. A player who beats
  // the chart still strays from it: graded by the chart, that is a mistake at no cost.
  bool Mistake(Standard s) const {
    if (s == Standard::Perfect || !standardsKnown) return Mistake();
    return valued && chosen != StandardPlay(s) &&
           std::abs(StandardValue(s) - chosenValue) > kGradeTolerance;
  }
  // The insurance question closed without an answer: graded as declining, told apart.
  bool Unanswered() const { return chosen == Play::NoAnswer; }

  // The perfect standard.
  float Cost() const { return bestValue - chosenValue; }
  bool Mistake() const { return valued && Cost() > kGradeTolerance; }
};

// A hand's result against the dealer.
enum class HandResult : uint8_t { Won, Lost, Pushed, Surrendered };

struct RoundSummary {
  int64_t endedAt = 0;  // seconds since 1970 (UTC) when the round ended (set by the caller)
  Rules rules;
  std::vector<int> dealerCards;         // ranks, the hole card first
  std::vector<std::vector<int>> hands;  // the player's hands (one, or two after a split), ranks
  std::vector<HandResult> results;      // one per hand
  std::vector<Decision> decisions;      // in the order taken, insurance first
  Money bet = 0;                        // the original bet
  Money won = 0;                        // the round's money result (+ won, - lost)
  bool blackjack = false;               // the player's natural
  int doubles = 0;
  bool split = false;
  bool surrendered = false;
  bool insuranceTaken = false;
};

}  // namespace bj
