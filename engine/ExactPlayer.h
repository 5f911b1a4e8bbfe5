#pragma once
// The exact values of the player's options: each drawing decision is made for the cards actually
// in the hand, every card a hand takes is gone for the dealer, and the dealer draws without a
// cut-off. Values are per unit of the hand's bet, given that the dealer holds no natural, as the
// classic method gives them.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/ExactDealer.h"
#include "engine/ExactMemo.h"
#include "rules/Rules.h"
#include "rules/Shoe.h"

namespace bj {

// A hand of the player by rank (1..10, slot 0 unused).
struct ExactHand {
  RankCounts cards{};
  // One hand of a split pair: doubling follows the after-split rule, and it is not split again.
  bool afterSplit = false;
};

// The values of the options; -2 where the option is not open. Split is the value of both
// hands together, per unit of the bet on the pair, as the classic method gives it.
struct ExactValues {
  bool valued = false;
  double Stand = 0, Draw = 0, Double = -2, Split = -2;
  // The chance that the hole card makes the dealer a natural.
  double Natural = 0;
};

// What a split hand's drawing decisions are made for. The partner's first card is out of the
// shoe either way, and the values always count it out.
enum class SplitDecisions {
  OwnCards,      // the hand's own cards only, as for an unsplit hand holding them
  AllCardsSeen,  // the hand's cards and its partner's first card, as the table shows them
};

class ExactSolver {
 public:
  ExactSolver();

  // How the split hands are played in the split values from here on (OwnCards at first).
  void SetSplitDecisions(SplitDecisions d) {
    splitDecisions_ = d;
    playerMemo_.Clear();
  }

  // The values of `hand` against `upCard`, the unseen cards (hole card among them) being
  // `unseen`. `mayDouble` says whether the position lets the player double now; splitting is
  // open on a pair of two cards that is not itself a split hand. Not valued when the up-card is
  // outside 1..10, the hand is empty or over 21, the counts are below zero or do not add up, or
  // the unseen cards could only give the dealer a natural.
  ExactValues Value(const Rules& rules, const Composition& unseen, int upCard,
                    const ExactHand& hand, bool mayDouble);

  // For valuing many deals of one up-card: `reference` is the unseen cards before the player's
  // cards were taken out (a full shoe less the up-card for the edge); the memos live until the
  // next Begin. ValueDeal then values a two-card hand taken from it.
  void Begin(const Rules& rules, int upCard, const Composition& reference);
  ExactValues ValueDeal(int first, int second, bool mayDouble);
  // Between Gather(true) and Gather(false), ValueDeal only notes the compositions the dealer's
  // outcomes are wanted for; Gather(false) works them out several at a time and forgets the
  // values met meanwhile. The values that follow are the same as without gathering.
  void Gather(bool on);
  // Without valuing anything, gathers and works out the dealer's outcomes for every hand the
  // deals from the reference can come to, unsplit and split: cheaper than Gather around a first
  // pass over the deals. A hand it missed would only be worked out on its own when met.
  void GatherEveryHand();

  // The memos' sizes, and the dealer's compositions worked out one at a time when met instead
  // of gathered beforehand, since the last Begin: for tests and tuning.
  std::size_t DealerMemoSize() const { return dealerMemo_.Size(); }
  std::size_t LateWalks() const { return lateWalks_; }
  std::size_t PlayerMemoSize() const { return playerMemo_.Size(); }

 private:
  enum class Play : int8_t { Unknown = -1, Stand, Draw, Double };

  struct PlayerEntry {
    double stand = 0;
    double best = 0;
    bool hasStand = false;
    bool hasBest = false;
    // Where a split hand decides by its own cards: what those cards call for.
    Play own = Play::Unknown;
  };

  // The values of standing, drawing and doubling where the hand stands now.
  struct Options {
    double stand = 0, draw = 0, doubled = 0;
    bool mayDraw = false, mayDouble = false;
    double Best() const;
    // The best play; on equal values standing, then drawing.
    Play Chosen() const;
  };

  ExactValues ValueCurrent(bool mayDouble, bool maySplit);
  Options OptionsHere(bool mayDouble);
  // The value of one play where the hand stands now, the same bits as OptionsHere gives it.
  double PlayValue(Play play);
  // The value of the hand where it stands now, played as the rules of the hand allow.
  double Decided(bool mayDouble);
  void Take(int r);
  void Untake(int r);
  int Total() const;
  double NoNatural() const;
  const ExactDealerOutcome& Dealer();
  PlayerEntry* Entry();
  double Stand();
  // The best value of a hand that has drawn at least once since its first two cards.
  double Best();
  // The value of one hand of the split pair `pair` once it has its second card.
  double SplitHandTwoCards();
  bool MayDoubleLater() const;
  // The hands of `rank` and above added to the current one, up to `mostCards` cards and a hard
  // 21, holding the split card `pair` when not 0.
  void GatherHands(int rank, int cards, int mostCards, int pair);
  void WalkPending();

  // rules
  const DealerHands* hands_ = nullptr;
  TableRules rules_;
  int upCard_ = 0;
  int holeNatural_ = 0;  // the hole card's rank that makes a natural, 0 for none
  // position
  RankCounts reference_{};
  RankCounts shoe_{};
  int left_ = 0;
  RankCounts hand_{};
  int hard_ = 0;
  uint64_t handKey_ = 0;     // the hand's cards, packed
  uint64_t removedKey_ = 0;  // reference less shoe, packed: the key of the dealer's memo
  int context_ = 0;
  SplitDecisions splitDecisions_ =
      SplitDecisions::OwnCards;  // 0 an unsplit hand, 1..10 a hand of that split pair, 11 split
  ExactMemo<ExactDealerOutcome> dealerMemo_;
  ExactMemo<PlayerEntry> playerMemo_;
  struct Pending {
    ExactDealerOutcome* out = nullptr;
    RankCounts counts{};
    int left = 0;
  };
  bool gathering_ = false;
  std::size_t lateWalks_ = 0;
  std::vector<Pending> pending_;
  ExactDealerOutcome dealerSpare_;  // where the dealer is worked out when its memo is full
  std::vector<double> scratch_;     // for the walks of the dealer's hands since Begin
};

}  // namespace bj
