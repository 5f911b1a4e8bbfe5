#pragma once
// What a round did in answer to one action, step by step, for a screen to play in order (with
// its glides and pauses) or for a program without a screen to ignore.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/HandValue.h"
#include "rules/Money.h"
#include "rules/Shoe.h"

namespace bj {

// The chips that move during a round: the bets of hands 1 and 2, their doubles, the dealer's
// paying chip and the half chip of insurance and surrender.
enum class Chip : uint8_t { Bet1, Bet2, Double1, Double2, Paying, Half };

// Where a chip goes.
enum class Spot : uint8_t {
  PlayerStack,  // back to the player: returned or won
  DealerRack,   // taken by the dealer
  BetSpot,
  BetSpot2,
  DoubleSpot1,
  DoubleSpot2,
  InsuranceSpot,
  SurrenderSpot,
  LostInsuranceSpot,
  HalfChipRest,  // off the table, hidden
};

// Where a card goes.
enum class CardTo : uint8_t { PlayerFirst, Hole, PlayerSecond, Up, PlayerHit, DealerHit };

// The table's labels a round writes.
enum class Label : uint8_t {
  PlayerTotal,
  DealerTotal,
  SplitRight,
  SplitLeft,
  PlayerMsg,
  DealerMsg
};

// The controls of play and whether each takes a click.
struct Live {
  bool stand = false;
  bool draw = false;
  bool doubleDown = false;
  bool split = false;
  bool splitShown = false;
  bool surrender = false;
  bool chips = false;
  bool shuffle = true;
  bool operator==(const Live&) const = default;
};

// A position the advice values: the engine's hand inputs, the unseen cards then, and whether
// Double Down and Surrender were live. For the insurance question (`insurance`) only the
// unseen cards count: the hole card among them, the up-card not.
struct AdvicePoint {
  HandInputs hand;
  Composition unseen;
  bool mayDouble = false;
  bool maySurrender = false;
  bool insurance = false;
};

enum class StepKind : uint8_t {
  RoundCardsHidden,  // the last round's cards taken off the table
  ClearForDeal,      // the round's cards, messages, insurance box and half chip cleared
  HideAdvice,        // the advice panel hidden
  DirectHidden,      // "Click on a chip to bet" and its pointer hidden
  DirectShown,       // ... shown, blinking
  TotalsCleared,     // both total labels emptied
  Buttons,           // `live` holds the controls' states
  Card,            // card `card`, the round's `index`-th, face up unless `to` the hole; `k`, `hand`
  CardBackHidden,  // the card back over the hole card is taken away
  HoleTurned,      // the hole card `card` is seen
  Counts,          // running count `a`, true count `b`
  GaugeAtDeal,     // the gauge redrawn for `a` cards of a shoe of `b`
  GaugeFull,       // a new shoe: the gauge full
  Text,            // `label` gets `text`; shown if `a` is 1, blinking if 2
  LabelHidden,     // `label` hidden
  ChipGlide,       // `chip` glides to `spot` (and is shown)
  ChipPlace,       // `chip` is put at `spot` at once
  ChipHidden,      // `chip` hidden
  ChipShown,       // `chip` shown
  MovingChipsHidden,  // the bet and double chips hidden
  PayingGlide,        // the dealer's paying chip glides to the player and is back on the rack
  Won,                // the total won is now `money`
  Pause,              // a pause of `a` seconds
  Beep,
  Advice,            // the values of the position `advice`
  Graded,            // a decision was graded: `text` is the note of a mistake, empty if right
  InsuranceAsked,    // the question opens; the round waits for AnswerInsurance
  InsuranceClosed,   // the answer is taken: the options take no more clicks
  InsuranceLocked,   // the box keeps the answer until the next deal
  ShuffleAnnounced,  // "Time to shuffle up"
  SpreadShown,       // the end-of-shoe spread of the 52 faces
  SpreadGathered,    // ... gathered into the shoe again
  RoundEnded,        // the round is over; `money` is its result
};

struct Step {
  StepKind kind = StepKind::Beep;
  int a = 0;
  int b = 0;
  int card = 0;
  CardTo to = CardTo::PlayerFirst;
  int k = 0;      // the k-th card drawn to the hand (from 1)
  int index = 0;  // the card's number in the round (0 for the player's first)
  int hand = 0;   // 1 or 2 for a card drawn to a player's hand
  Label label = Label::PlayerTotal;
  Chip chip = Chip::Bet1;
  Spot spot = Spot::PlayerStack;
  Money money = 0;
  std::string text;
  Live live;
  AdvicePoint advice;
};

using RoundRecord = std::vector<Step>;

}  // namespace bj
