#pragma once
// The engine's front door: the rules, the unseen cards and a hand in; the hand's value out, or
// why it cannot be valued. Each caller owns the engine it passes, so nothing another caller
// evaluates can change its counts or its hand.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "engine/Engine.h"
#include "engine/Play.h"
#include "rules/Rules.h"
#include "rules/Shoe.h"

namespace bj {

// The hand as the engine takes it: aces counted 1 in the total, one soft ace for each ace,
// the ranks of the first two cards, and the rank of the last card drawn (0 while the hand
// holds only its first two cards).
struct HandInputs {
  int16_t UpCard = 0, PlayerTotal = 0, SoftAces = 0, FirstCard = 0, SecondCard = 0, HitCard = 0;
};

// Why a hand can't be valued, in the order the checks are made: an up-card outside 1..10, a
// total outside 1..21, fewer than Engine::kMinUnseen unseen cards, counts below zero or not
// adding up to CardsLeft, or unseen cards that could only give the dealer a blackjack.
enum class Unvalued { None, UpCard, Total, TooFewCards, BadCounts, OnlyNaturals };

struct HandValue {
  Unvalued why = Unvalued::None;
  bool valued() const { return why == Unvalued::None; }
  std::array<float, 31> DealerProb{};  // 1..30; 17..21 are read
  float DealerBust = 0;
  float Draw = 0, Stand = 0, Double = 0, Split = -2;  // the engine's values; -2 = not available
  bool mayDouble = false, maySplit = false;           // which the caller's rules/position allow
  Play best = Play::Stand;                            // the best of the allowed options
  int16_t SoftAces = 0;  // the engine's SoftAces after the evaluation: 0 once no ace can be 11
  // Set by ValueChoices where late surrender is live: surrender's value, and what it is weighed
  // against, the best of the other values less a natural the dealer may still hold.
  bool maySurrender = false;
  float Surrender = -2;
  float PlayOn = 0;
  // Set by DecisionValues where the dealer has not looked and may hold a natural: Draw, Stand,
  // Double and Split are then the values of playing on.
  bool playingOn = false;
};

// Late surrender gives back half the bet.
constexpr float kSurrenderValue = -0.5f;

// The chance that the hole card makes the dealer a natural (a ten under an ace, an ace under a
// ten), the hole card being one of the unseen cards; 0 under any other up-card.
double NaturalChance(const Composition& unseen, int upCard);

// A natural is never played: it pays the rules' payout unless the hole card gives the dealer
// a natural too (chance `pNatural`), a push.
double NaturalWorth(const Rules& rules, double pNatural);

// Playing on before the dealer has looked for a natural: a natural takes the bet, and
// otherwise the hand is worth `best`, valued knowing there is none.
double PlayOnValue(double best, double pNatural);

// Late surrender weighed against playing on, when the player decides. `best` is a play's
// value knowing the dealer holds no natural, `pNatural` the chance that the hole card makes
// one. Where the dealer peeks (`peeks`) a natural has already ended the hand, so playing on
// is worth `best`; otherwise the natural is still to come: PlayOnValue(best, pNatural).
// Surrender is taken only when worth strictly more. The advice, the grading, the simulator and
// the player's edge all weigh it here.
struct SurrenderWeighing {
  double playOn = 0;
  bool surrender = false;
};
SurrenderWeighing WeighSurrender(double best, double pNatural, bool peeks);

// Taking insurance, per unit of the original bet: half a bet paid 2 to 1 when the hole card is
// a ten, with the hole card among the unseen cards.
float InsuranceValue(const Composition& unseen);

// The value of play `c` in `v` (the engine's value, or Surrender's; an insurance answer is
// none of these and gives Stand's), and of the best one.
float ChoiceValue(const HandValue& v, Play c);
inline float BestValue(const HandValue& v) { return ChoiceValue(v, v.best); }

// The steps ValueChoices and DecisionValues add to a hand's values, the same for either method:
// late surrender weighed against playing on (sets maySurrender, Surrender, PlayOn and maybe
// best), and the values turned into those of playing on where the dealer has not looked
// (sets playingOn). Both leave a hand that was not valued as it is.
void AddSurrender(HandValue& v, const Rules& rules, const Composition& unseen, int upCard);
void AddPlayingOn(HandValue& v, const Rules& rules, const Composition& unseen, int upCard);

// ValueHand, and where late surrender is live (`maySurrender`), surrender weighed against
// playing on: against the best of the other values where the dealer has looked (or cannot
// hold a natural), otherwise against PlayOnValue of it. Surrender is best only when it is
// worth strictly more.
HandValue ValueChoices(Engine& engine, const Rules& rules, const Composition& unseen,
                       const HandInputs& hand, bool mayDouble, bool maySurrender);

// The values as the player weighs them when deciding, the one set the advice shows and the
// grading uses: ValueChoices, and where the dealer has not looked and may still hold a
// natural, each play's value is that of playing on (PlayOnValue) and `playingOn` is set.
// The best play is the same; surrender is then compared with numbers shown beside it.
HandValue DecisionValues(Engine& engine, const Rules& rules, const Composition& unseen,
                         const HandInputs& hand, bool mayDouble, bool maySurrender);

// Loads the rules, the composition and the hand into `engine`, runs EvaluateHand and reads
// its outputs; the engine keeps them. `mayDouble` says whether the caller's rules and the
// position let the player double; splitting is allowed on the first two cards of a pair.
// A hand that cannot be valued gives the engine's cleared outputs and the reason. `dealer`,
// when given, holds the dealer's outcomes for this composition from DealerOutcomesBatch.
HandValue ValueHand(Engine& engine, const Rules& rules, const Composition& unseen,
                    const HandInputs& hand, bool mayDouble, const DealerOutcome* dealer = nullptr);

// A full shoe of `decks` decks less the listed ranks (1..10), taken in order. A card of a rank
// none of which is left (or not a rank at all) is skipped; `missing`, when given, gets the
// index of the first one skipped, or ranks.size() when every card was taken.
Composition FullShoeLess(int decks, std::span<const int> ranks, std::size_t* missing = nullptr);
Composition FullShoeLess(int decks, std::initializer_list<int> ranks);

// The checks behind Unvalued, also the engine's own: the counts alone (TooFewCards,
// BadCounts); the unseen cards against an up-card (adds UpCard and OnlyNaturals); a whole hand
// (adds Total).
Unvalued CountsUnvalued(const Composition& unseen);
Unvalued UnseenUnvalued(const Composition& unseen, int upCard);
Unvalued HandUnvalued(const Composition& unseen, const HandInputs& hand);

// The reason in words, as the analyser reports it; empty for Unvalued::None.
std::string UnvaluedReason(Unvalued why, const Composition& unseen);

}  // namespace bj
