#pragma once
// The dealer's final totals with no approximation: every card is removed from the unseen cards
// as it is dealt, and the dealer draws until the rule says stand, however many cards that takes.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "rules/Shoe.h"

namespace bj {

// The dealer's outcomes for one up-card, by final total.
struct ExactDealerOutcome {
  std::array<double, 5> Total{};  // final totals 17..21 (Total[0] is 17)
  double Bust = 0;
  double Natural = 0;  // a two-card 21; 0 when the outcomes are conditioned on none
  double Sum() const;
};

// The unseen cards by rank as the dealer's walk reads them.
using RankCounts = std::array<int16_t, 11>;

// The dealer's hands of one up-card and soft-17 rule, worked out once: every hand on which the
// dealer still draws, with the number of ways of ordering its cards, so that a composition is
// valued by one pass over them.
class DealerHands {
 public:
  // The tables of an up-card 1..10 and the rule, built at first use and kept.
  static const DealerHands& For(int upCard, bool hitSoft17);

  // The outcomes for the unseen cards `counts` (ranks 1..10, `cardsLeft` in all), the hole card
  // among them, with a natural as its own outcome. `scratch` needs at least StateCount()
  // elements. Paths that would need more cards than there are end without an outcome.
  void Walk(const RankCounts& counts, int cardsLeft, ExactDealerOutcome& out,
            std::span<double> scratch) const;

  // The same for up to kLanes compositions at once, lane by lane: out[i] for counts[i] and
  // cardsLeft[i]. `scratch` needs at least StateCount() * kLanes elements.
  static constexpr int kLanes = 8;
  void WalkLanes(std::span<const RankCounts* const> counts, std::span<const int> cardsLeft,
                 std::span<ExactDealerOutcome* const> out, std::span<double> scratch) const;

  int StateCount() const { return static_cast<int>(states_.size()); }
  // The most states of any up-card and rule: enough scratch for every Walk.
  static int MaxStateCount();

  // A hand the dealer draws to: the cards taken after the up-card, by rank, and where each
  // further card leads: a later state (>= 0) or an outcome (-1 - slot; slots 0..4 totals 17..21,
  // 5 bust, 6 natural).
  struct State {
    std::array<int8_t, 11> taken{};
    int16_t cards = 0;
    std::array<int16_t, 11> next{};
  };

 private:
  DealerHands(int upCard, bool hitSoft17);

  // The walk's view of the states: each state's cards, its moves to later states, and its moves
  // to outcomes, one for each run of ranks that lead to the same outcome, whose cards are counted
  // from running sums of the counts and multiplied once.
  struct Move {
    int16_t to = 0;  // a later state
    int8_t rank = 0;
    int8_t taken = 0;  // that rank's cards in the state
  };
  struct End {
    int8_t slot = 0;  // the outcome
    int8_t low = 0;   // the run of ranks low..high
    int8_t high = 0;
    int16_t taken = 0;  // their cards in the state
  };
  struct Span {
    int16_t cards = 0;
    int32_t drawBegin = 0, drawEnd = 0, endBegin = 0, endEnd = 0;
  };

  std::vector<State> states_;  // parents before children
  std::vector<Span> spans_;
  std::vector<Move> draws_;
  std::vector<End> ends_;
  int mostCards_ = 0;  // the most cards a drawing state holds
};

// The dealer's outcomes for `unseen` (the hole card among them; the up-card already removed).
// `conditioned`: given that the dealer holds no natural, as after a peek; otherwise a natural is
// its own outcome. With no unseen card, or only naturals left when conditioned, every outcome is 0.
ExactDealerOutcome ExactDealerProbs(const Composition& unseen, int upCard, char hitSoft17,
                                    bool conditioned);

}  // namespace bj
