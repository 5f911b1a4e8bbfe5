#pragma once
// What a round did in answer to one action, step by step, for a screen to play in order (with
// its glides and pauses) or for a program without a screen to ignore.
#include <array>
#include <cstdint>
#include <string>
#include <variant>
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

// What a Text step writes: a total, a word, or a total with the word of how that hand ended.
// The screen makes the captions.
enum class TotalOf : uint8_t { None, Player, Original, Dealer };
enum class Word : uint8_t {
  None,
  SplitCards,
  Busted,
  Blackjack,
  BlackjackPush,
  NoBlackjack,
  Win,
  Lose,
  Push,
  Surrender,
};
// How a label takes its new text: written in place (shown or hidden as it was), brought into
// view, or brought into view blinking.
enum class Show : uint8_t { InPlace, Shown, Blinking };

// The kinds of step, each with its own fields.
namespace step {

struct RoundCardsHidden {};  // the last round's cards taken off the table
struct ClearForDeal {};      // the cards, messages, note, insurance box and half chip cleared
struct HideAdvice {};        // the advice panel hidden
struct DirectHidden {};      // "Click on a chip to bet" and its pointer hidden
struct DirectShown {};       // ... shown, blinking
struct TotalsCleared {};     // both total labels emptied
struct Buttons {             // the controls' states
  Live live;
};
struct Card {  // a card dealt, face up unless `to` the hole
  int card = 0;
  CardTo to = CardTo::PlayerFirst;
  int index = 0;  // the card's number in the round (0 for the player's first)
  int hand = 0;   // 1 or 2 for a card drawn to a player's hand
  int drawn = 0;  // for a drawn card: the k-th drawn to that hand or the dealer (from 1)
};
struct CardBackHidden {};  // the card back over the hole card is taken away
struct HoleTurned {        // the hole card is seen
  int card = 0;
};
struct Counts {
  int running = 0;
  int trueCount = 0;
};
struct GaugeAtDeal {  // the gauge redrawn for the cards dealt from the shoe in play
  int cardsDealt = 0;
  int shoeSize = 0;
};
struct GaugeFull {};  // a new shoe: the gauge full
struct Text {         // writing on one of the round's labels
  Label label = Label::PlayerMsg;
  TotalOf total = TotalOf::None;
  int value = 0;  // the total, when there is one
  Word word = Word::None;
  Show show = Show::Shown;
};
struct LabelHidden {
  Label label = Label::PlayerMsg;
};
struct ChipGlide {  // the chip glides to the spot (and is shown)
  Chip chip = Chip::Bet1;
  Spot spot = Spot::PlayerStack;
};
struct ChipPlace {  // the chip is put at the spot at once
  Chip chip = Chip::Bet1;
  Spot spot = Spot::PlayerStack;
};
struct ChipHidden {
  Chip chip = Chip::Bet1;
};
struct ChipShown {
  Chip chip = Chip::Bet1;
};
struct MovingChipsHidden {};  // the bet and double chips hidden
struct PayingGlide {};        // the dealer's paying chip glides to the player, back on the rack
struct Won {                  // the total won over the run
  Money total = 0;
};
struct Pause {
  int seconds = 0;
};
struct Beep {};
struct Advice {  // the values of a position
  AdvicePoint at;
};
struct Graded {          // a decision was graded
  std::string note;      // the note (game/Grader.h: GradeNote); empty when there is nothing to say
  bool mistake = false;  // by the standard the player chose; otherwise the note only informs
};
struct InsuranceAsked {};  // the question opens; the round waits for AnswerInsurance
struct InsuranceClosed {   // the answer is taken: the options take no more clicks
  bool yes = false;
};
struct InsuranceLocked {};   // the box keeps the answer until the next deal
struct ShuffleAnnounced {};  // "Time to shuffle up"
struct SpreadShown {};       // the end-of-shoe spread of the 52 faces
struct SpreadGathered {};    // ... gathered into the shoe again
struct HandSplit {};         // the pair is now two hands, each with its own bet
// After a split, the hand now played, told as it takes its first card there; every round ends
// its player's turn with 0, at the dealer's turn.
struct HandInPlay {
  int hand = 0;
};
struct RoundEnded {  // the round is over
  Money result = 0;
};

}  // namespace step

using Step =
    std::variant<step::RoundCardsHidden, step::ClearForDeal, step::HideAdvice, step::DirectHidden,
                 step::DirectShown, step::TotalsCleared, step::Buttons, step::Card,
                 step::CardBackHidden, step::HoleTurned, step::Counts, step::GaugeAtDeal,
                 step::GaugeFull, step::Text, step::LabelHidden, step::ChipGlide, step::ChipPlace,
                 step::ChipHidden, step::ChipShown, step::MovingChipsHidden, step::PayingGlide,
                 step::Won, step::Pause, step::Beep, step::Advice, step::Graded,
                 step::InsuranceAsked, step::InsuranceClosed, step::InsuranceLocked,
                 step::ShuffleAnnounced, step::SpreadShown, step::SpreadGathered, step::HandSplit,
                 step::HandInPlay, step::RoundEnded>;

using RoundRecord = std::vector<Step>;

}  // namespace bj
