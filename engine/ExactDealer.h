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
  // + GroupCount() + SumCount() elements. Paths that would need more cards than there are end
  // without an outcome.
  void Walk(const RankCounts& counts, int cardsLeft, ExactDealerOutcome& out,
            std::span<double> scratch) const;

  // The same for up to kLanes compositions at once, lane by lane: out[i] for counts[i] and
  // cardsLeft[i]. `scratch` needs at least (StateCount() + GroupCount() + SumCount()) * kLanes
  // elements.
  static constexpr int kLanes = 8;
  void WalkLanes(std::span<const RankCounts* const> counts, std::span<const int> cardsLeft,
                 std::span<ExactDealerOutcome* const> out, std::span<double> scratch) const;

  int StateCount() const { return static_cast<int>(states_.size()); }
  // Scratch the walks need besides the states': the groups and their sums.
  int GroupCount() const { return static_cast<int>(groups_.size()); }
  int SumCount() const { return sumCount_; }
  // The scratch a walk of these hands needs, per lane, and the most any up-card and rule needs.
  int Scratch() const;
  static int MaxScratch();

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

  // The walk's view of the states. A state's moves to later states are followed one by one.
  // Its moves to outcomes depend only on its total and softness, so the states are grouped by
  // those: a state adds its probability to its group's, and for each rank that ends the hand
  // and that the state holds, that probability times the cards it holds; once the walk is done,
  // each group's outcomes are its probability times the counts, less those sums.
  struct Move {
    int16_t to = 0;  // a later state
    int8_t rank = 0;
    int8_t taken = 0;  // that rank's cards in the state
    int16_t less = 0;  // where the lanes keep that rank's count less `taken`
  };
  struct Held {
    int16_t sum = 0;  // which of the groups' sums
    int8_t taken = 0;
  };
  struct End {
    int16_t sum = -1;  // the group's sum for this rank; -1 where no state holds the rank
    int8_t rank = 0;
    int8_t slot = 0;  // the outcome
  };
  // Nothing is cleared before a walk: the first move to a later state, the first state of a
  // group and the first state to add to a sum set them, and the others add to them. So each
  // state's moves and sums come in two runs, [begin, add) setting and [add, end) adding.
  struct Span {
    int16_t cards = 0;
    int16_t group = 0;
    bool groupFirst = false;
    int32_t drawBegin = 0, drawAdd = 0, drawEnd = 0;
    int32_t heldBegin = 0, heldAdd = 0, heldEnd = 0;
  };
  struct Group {
    int32_t endBegin = 0, endEnd = 0;
  };

  std::vector<State> states_;  // parents before children
  std::vector<Span> spans_;
  std::vector<Move> draws_;
  std::vector<Held> held_;
  std::vector<Group> groups_;
  std::vector<End> ends_;  // by group
  int sumCount_ = 0;
  int mostCards_ = 0;                // the most cards a drawing state holds
  std::array<int, 11> mostTaken_{};  // by rank, the most cards of it a drawing state holds
  std::array<int, 11> lessAt_{};     // by rank, where its counts less cards taken begin
};

// The dealer's outcomes for `unseen` (the hole card among them; the up-card already removed).
// `conditioned`: given that the dealer holds no natural, as after a peek; otherwise a natural is
// its own outcome. With no unseen card, or only naturals left when conditioned, every outcome is 0.
ExactDealerOutcome ExactDealerProbs(const Composition& unseen, int upCard, char hitSoft17,
                                    bool conditioned);

}  // namespace bj
