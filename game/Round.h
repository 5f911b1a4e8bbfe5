#pragma once
// A round of Blackjack as data: it takes the player's actions and the shoe, applies the rules of
// play, and answers each action with what happened (the steps of a RoundRecord). It knows
// nothing of screens; the table plays its records, and a program can play rounds without one.
#include <array>
#include <cstdint>
#include <memory>
#include <utility>

#include "game/Decision.h"
#include "game/Grader.h"
#include "game/Hand.h"
#include "game/IndexCache.h"
#include "game/RoundRecord.h"
#include "rules/Money.h"
#include "rules/Rules.h"
#include "rules/Shoe.h"

namespace bj {

enum class Phase {
  NoShoe,     // nothing is shuffled yet: only Shuffle is live
  Betting,    // between rounds: a bet starts the next one
  Insurance,  // the deal waits for the insurance answer
  Playing,    // the player's turn
};

// What the round remembers, under the names the rules of play use. Hands are numbered 1 and 2;
// slot 0 is unused.
struct RoundState {
  std::array<Money, 3> Stake{};
  int16_t BaseStake = 0;
  Money TotalWon = 0;  // over the whole run
  Money WonAtStart = 0;
  std::array<Hand, 3> Hands{};
  Hand Dealer;
  int16_t FirstCardValue = 0;
  int16_t DealtTotal = 0;
  bool SplitActive = false;
  bool OnHand2 = false;
  bool Hand1Busted = false;
  bool Hand2Busted = false;
  std::array<bool, 3> Doubled{};
  int16_t HitsTaken = 0;
  int16_t CardsOnTable = 0;
  int16_t DealerDraws = 0;

  // The engine's inputs for the hand in play: aces counted 1 in the total, one soft ace per ace.
  int16_t UpCard = 0;
  int16_t PlayerTotal = 0;
  int16_t SoftAces = 0;
  int16_t FirstCard = 0;
  int16_t SecondCard = 0;
  int16_t HitCard = 0;

  // "Yes" was answered this round, and whether that insurance still waits to be settled.
  bool InsuranceAsked = false;
  bool InsuranceTaken = false;
  bool InsurancePending = false;
  // The dealer's face-down card has not been turned and counted yet.
  bool HoleCovered = false;
  // Position in the shoe of the round's first card; the round's cards follow it in order.
  int16_t RoundStart = 0;

  // Each hand's result, set where the round settles it.
  std::array<HandResult, 3> Results{};

  int HandTotal(int hand) const { return Hands[static_cast<std::size_t>(hand)].Total(); }
  int DealerTotal() const { return Dealer.Total(); }
  int HoleCard() const { return Dealer.Count() > 0 ? FaceRank(CardFace(Dealer.Card(0))) : 0; }
};

class Round {
 public:
  // The rules are read as they stand at each step, as the table's menus may change them.
  Round(const Rules& rules, ShoeState& shoe) : rules_(rules), shoe_(shoe) {}

  bool SurrenderOffered() const { return rules_.LateSurrender; }

  // Each decision (an insurance answer, Draw, Stand, Double Down, Split, Surrender) is valued
  // for the position as it stood and kept in the summary, with a Graded step for its note.
  // A program that only plays (the simulator) turns it off: it costs an evaluation a decision.
  void SetGrading(bool on) { grading_ = on; }
  // The standard the notes follow, read at each decision: the player's choice in force.
  void GradeBy(const Standard& inForce) { standard_ = &inForce; }
  // The method the values are worked out by, read at each decision as the standard is.
  void ValueBy(const Method& inForce) { method_ = &inForce; }
  // Where the count standard's index plays come from: started at each deal, waited for at a
  // decision only while not done. Without one the count standard is the chart's.
  void UseIndexPlays(IndexCache* cache) { indexes_ = cache; }

  // The player's actions. Each answers with what happened; an action that is not live at the
  // moment changes nothing and answers with an empty record.
  const RoundRecord& Shuffle();
  const RoundRecord& Bet(int chipValue);
  const RoundRecord& AnswerInsurance(bool yes);
  // The insurance question closed with no answer: played on as a "no", recorded as NoAnswer.
  const RoundRecord& InsuranceUnanswered();
  const RoundRecord& Draw();
  const RoundRecord& Stand();
  const RoundRecord& DoubleDown();
  const RoundRecord& Split();
  const RoundRecord& Surrender();

  Phase phase() const { return phase_; }
  const Live& live() const { return live_; }
  const RoundState& state() const { return st_; }
  const ShoeState& shoe() const { return shoe_; }
  // The money result of the last round that ended.
  Money LastResult() const { return lastResult_; }
  // The round in play, or the last one once its record holds RoundEnded: its cards, results,
  // decisions and money. `endedAt` is left to the caller.
  const RoundSummary& LastSummary() const { return summary_; }

 private:
  const RoundRecord& Begin();
  void Add(Step step) { record_.push_back(std::move(step)); }
  void SetLive(const Live& live);
  void Text(Label label, Word word, Show show);
  void Total(Label label, TotalOf total, int value, Show show, Word word = Word::None);
  void ChipTo(Chip chip, Spot spot);
  void Counts();
  void CountCard(int rank);
  AdvicePoint Position() const;
  AdvicePoint InsurancePosition() const;
  void Advise();
  void Grade(Play chosen);
  ChartPosition ChartAt(const Hand& hand) const;
  const RoundRecord& CloseInsurance(Play answer);

  int DealNext();
  void ReshuffleMidRound();
  void TurnHoleCard();
  void DealHands();
  void FinishDeal();
  bool DealerBlackjack();
  // `handStarts`: the card is the first a split hand takes in play, which makes it the hand
  // in play.
  bool DrawCard(bool handStarts = false);
  void StandHand();
  void PlayerBusted();
  void SetHand2Inputs();
  void DealerTurn();
  void DealerPlay();
  void SettleInsurance(bool dealerNatural);
  void SettleHand(int hand);
  void EndOfRound();
  void FillSummary();
  void CheckShoe();
  void NewShoe(int decks);

  const Rules& rules_;
  ShoeState& shoe_;
  Phase phase_ = Phase::NoShoe;
  Live live_;
  RoundState st_;
  RoundRecord record_;
  Money lastResult_ = 0;
  RoundSummary summary_;
  // Where the deal stands while the insurance question is open.
  int dealtBeforeUp_ = 0;
  bool surrenderBeforeQuestion_ = false;
  bool grading_ = true;
  std::unique_ptr<Grader> grader_;  // made at the first decision graded
  static constexpr Standard kDefaultStandard = Standard::Chart;
  const Standard* standard_ = &kDefaultStandard;
  static constexpr Method kDefaultMethod = Method::Classic;
  const Method* method_ = &kDefaultMethod;
  IndexCache* indexes_ = nullptr;
};

}  // namespace bj
